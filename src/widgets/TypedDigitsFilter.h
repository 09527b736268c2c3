#pragma once
// Lets only the digits 0 to 9 be typed into the text box it watches. Every other typed
// character is discarded, Backspace and pasting included; keys that type nothing (arrows,
// Delete, Home, End), Tab and Enter keep their usual work.

#include <QObject>

class TypedDigitsFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
