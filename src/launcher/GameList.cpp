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

void GameList::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse) {
        Q_EMIT contextMenuWanted(event->globalPos());
        return;
    }
    // From the keyboard: under the current game, or at the list's top when there is none.
    QPoint at = viewport()->rect().topLeft();
    if (QListWidgetItem *item = currentItem())
        at = visualItemRect(item).bottomLeft();
    Q_EMIT contextMenuWanted(viewport()->mapToGlobal(at));
}
