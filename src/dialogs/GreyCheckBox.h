#pragma once
// A check box that can show the grey third state. Only code puts it there (it is created
// grey and opening a dialog may set it grey); a click switches it between unticked and ticked.

#include <QCheckBox>

class GreyCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit GreyCheckBox(QWidget *parent = nullptr);

protected:
    void nextCheckState() override;
};
