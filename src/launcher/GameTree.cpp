#include "launcher/GameTree.h"

#include "launcher/GameList.h"
#include "launcher/GameTreeModel.h"

#include <QContextMenuEvent>
#include <QStyledItemDelegate>
#include <QKeyEvent>

namespace {

// Marks the version a game row starts with a ▶ before its text, and a game with settings of its
// own with a ⚙ after it; the model says them in words for screen readers.
class MarkDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 0 && index.data(GameTreeModel::MarkedRole).toBool())
            option->text = QStringLiteral("\u25B6 ") + option->text;
        if (index.column() == 0 && index.data(GameTreeModel::OwnSettingsRole).toBool())
            option->text += GameTreeModel::ownSettingsMark();
    }
};

} // namespace

GameTree::GameTree(QWidget *parent)
    : QTreeView(parent)
{
    setItemDelegate(new MarkDelegate(this));
    setAllColumnsShowFocus(true);
    // Shown once columns after the first show (GameColumns.h).
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double-click starts a game; its arrow opens it.
    setExpandsOnDoubleClick(false);
}

QString GameTree::selectedEntry() const
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return selected.isEmpty() ? QString() : selected.first().data(GameTreeModel::EntryRole).toString();
}

bool GameTree::selectEntry(const QString &entry)
{
    const auto *games = qobject_cast<const GameTreeModel *>(model());
    const QModelIndex index = games ? games->indexOfEntry(entry) : QModelIndex();
    if (!index.isValid())
        return false;
    if (index.parent().isValid())
        expand(index.parent());
    setCurrentIndex(index);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
    return true;
}

void GameTree::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint(), Qt::ShiftModifier);
        contextMenuEvent(&menu);
        return;
    }
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Q_EMIT startRequested();
        return;
    // Qt's own '+' and '-' keep the keypad's; either key opens and closes here.
    case Qt::Key_Plus:
        if (current.isValid())
            expand(current.parent().isValid() ? current.parent() : current);
        event->accept();
        return;
    case Qt::Key_Minus:
        if (current.isValid()) {
            const QModelIndex game = current.parent().isValid() ? current.parent() : current;
            collapse(game);
            setCurrentIndex(game);
        }
        event->accept();
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // No current row yet: moves start from the first, and the row they land on is picked.
        if (!current.isValid() && model() && model()->rowCount() > 0)
            selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
        QTreeView::keyPressEvent(event);
        if (currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
        return;
    default:
        QTreeView::keyPressEvent(event);
    }
}

void GameTree::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse) {
        if (const QModelIndex at = indexAt(event->pos()); at.isValid())
            setCurrentIndex(at);
    }
    Q_EMIT contextMenuWanted(contextMenuPlace(*this, *event));
}
