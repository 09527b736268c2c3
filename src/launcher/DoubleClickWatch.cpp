/*
 * Runs the action on each left-button double-click that reaches the watched widget, then hands the
 * event on unchanged so the widget still gets it.
 */
#include "launcher/DoubleClickWatch.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

DoubleClickWatch::DoubleClickWatch(QWidget *target, std::function<void()> action)
    : QObject(target)
    , m_action(std::move(action))
{
    target->installEventFilter(this);
}

bool DoubleClickWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        m_action();
    return QObject::eventFilter(watched, event);
}
