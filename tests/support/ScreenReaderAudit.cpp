/*
 * Judges, through Qt's accessibility interfaces, whether each control a user works has a name a
 * screen reader would speak. controlsWithoutNames filters the window's widgets, keeps the roles
 * isWorkedByTheUser lists and asks spokenName for each; spokenName prefers label relations and
 * rejects the fallbacks that do not identify the control.
 */
#include "support/ScreenReaderAudit.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMetaEnum>
#include <QScrollBar>
#include <QWidget>

namespace {

// Roles a user operates directly; a control with any other role, such as a plain label or frame,
// is never reported as unnamed.
bool isWorkedByTheUser(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// A scroll area's own bars are parts of it, named with it.
bool isPartOfScrollArea(const QWidget *widget)
{
    // The search stops at the nearest scroll-area ancestor and returns whether the widget is one
    // of that area's two bars.
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(up))
            return area->verticalScrollBar() == widget || area->horizontalScrollBar() == widget;
    }
    return false;
}

// Reads a caption as it is shown: '&&' stays as one '&' and a lone '&' is dropped, so 'Save &&
// E&xit' becomes 'Save & Exit'.
QString withoutAccessKeys(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

} // namespace

QString spokenName(QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        return QString();
    QStringList labels;
    // Only QLabel partners count, and labels with empty text are dropped before joining, so a
    // control whose labels are all empty falls through to its own name.
    for (const auto &[other, relation] : iface->relations(QAccessible::Label)) {
        if (qobject_cast<QLabel *>(other->object()))
            labels << other->text(QAccessible::Name).trimmed();
    }
    labels.removeAll(QString());
    if (!labels.isEmpty())
        return labels.join(QLatin1Char(' '));
    if (iface->role() == QAccessible::ComboBox)
        return QString();
    const QString own = iface->text(QAccessible::Name).trimmed();
    auto *frame = qobject_cast<QGroupBox *>(control->parentWidget());
    // The frame check applies only when the direct parent is a group box and no accessible name
    // was set explicitly.
    if (frame && control->accessibleName().isEmpty() && own == withoutAccessKeys(frame->title()).trimmed())
        return QString();
    return own;
}

QStringList controlsWithoutNames(QWidget *window)
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    QStringList found;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() != window || !widget->isVisibleTo(window) || isPartOfScrollArea(widget))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        if (!iface || !isWorkedByTheUser(iface->role()) || !spokenName(widget).isEmpty())
            continue;
        // Gives, for example, 'okButton (PushButton)', with the role written as its enum key.
        found << widget->objectName() + QStringLiteral(" (") + QLatin1String(roles.valueToKey(iface->role()))
                     + QLatin1Char(')');
    }
    return found;
}
