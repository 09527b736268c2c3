#pragma once
// A grey-capable check box that makes room for its caption, so no caption in any language is
// cut off: growToFitCaption() first widens the box up to the next control on its right (or
// its container's margin); a caption still too wide wraps at word boundaries, and the box
// grows down as far as its lines need. A box laid out two lines high wraps in place. A box
// that reaches under the next control (a caption there grew to the left) ends before it.

#include "dialogs/GreyCheckBox.h"

class FittingCheckBox : public GreyCheckBox
{
    Q_OBJECT
public:
    explicit FittingCheckBox(const QString &text, QWidget *parent = nullptr);

    // Call after the caption and the captions of the neighbours are set.
    void growToFitCaption();

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString wrappedCaption() const;
};
