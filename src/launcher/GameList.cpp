#include "launcher/GameList.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

GameList::GameList(QWidget *parent)
    : QListWidget(parent)
{
}

void GameList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint(), Qt::ShiftModifier);
        contextMenuEvent(&menu);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Q_EMIT startRequested();
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Where the list has not had the focus yet there is no current row; moves then start
        // from the first, as they do once the list has been focused.
        if (!currentIndex().isValid() && count() > 0)
            setCurrentRow(0, QItemSelectionModel::NoUpdate);
        QListWidget::keyPressEvent(event);
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            if (QListWidgetItem *landed = currentItem(); landed && !landed->isSelected())
                landed->setSelected(true);
        }
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

QPoint contextMenuPlace(const QAbstractItemView &view, const QContextMenuEvent &event)
{
    if (event.reason() == QContextMenuEvent::Mouse)
        return event.globalPos();
    QPoint at = view.viewport()->rect().topLeft();
    if (view.currentIndex().isValid())
        at = view.visualRect(view.currentIndex()).bottomLeft();
    return view.viewport()->mapToGlobal(at);
}

void GameList::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    Q_EMIT contextMenuWanted(contextMenuPlace(*this, *event));
}
