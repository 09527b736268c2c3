#pragma once
// Names that screen readers speak for controls (the accessibility tree that Orca reads through
// AT-SPI). A label shown before a control names it as the label's buddy (QLabel::setBuddy);
// setName is for the controls that no label names.

#include <QString>

class QWidget;

namespace AccessibleNames {

// Gives `control` the name `name`, and gives it again when called anew (a language change).
// Qt on Linux names a combo box by its current item and tells what the box is through the
// labels whose buddy it is, so a combo box gets such a label, never shown; other controls get
// the name as their accessible name.
void setName(QWidget *control, const QString &name);

} // namespace AccessibleNames
