#include "dialogs/GreyCheckBox.h"

GreyCheckBox::GreyCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    setTristate(true);
    setCheckState(Qt::PartiallyChecked);
}

void GreyCheckBox::nextCheckState()
{
    // Qt's own cycle would pass through grey; a click never does.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
