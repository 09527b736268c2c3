#include "widgets/AccessibleNames.h"

#include <QComboBox>
#include <QLabel>

void AccessibleNames::setName(QWidget *control, const QString &name)
{
    if (!qobject_cast<QComboBox *>(control)) {
        control->setAccessibleName(name);
        return;
    }
    const QString labelName = control->objectName() + QStringLiteral("Name");
    QWidget *parent = control->parentWidget();
    auto *label = parent->findChild<QLabel *>(labelName, Qt::FindDirectChildrenOnly);
    if (!label) {
        label = new QLabel(parent);
        label->setObjectName(labelName);
        label->hide();
        // Where the box is, so code that looks for a control's neighbours sees nothing new.
        label->setGeometry(control->geometry());
        label->setBuddy(control);
    }
    // An "&" is shown as itself, never taken as an access key of a label nobody sees.
    label->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
}
