#include "launcher/GameList.h"

#include <QKeyEvent>

GameList::GameList(QWidget *parent)
    : QListWidget(parent)
{
}

void GameList::keyPressEvent(QKeyEvent *event)
{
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
