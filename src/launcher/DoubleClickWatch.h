#pragma once
// Runs an action on every double-click in a widget, on an item or not. Item views report
// double-clicks only on items; the game list's double-click must also work on empty space.

#include <QObject>

#include <functional>

class QWidget;

class DoubleClickWatch : public QObject
{
public:
    // Watches `target` (for an item view, its viewport); lives as long as it.
    DoubleClickWatch(QWidget *target, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_action;
};
