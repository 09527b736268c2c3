#pragma once
// Reading and working the titles view (the games that open on their versions) of a main window.

#include "launcher/GameTree.h"
#include "launcher/GameTreeModel.h"
#include "launcher/frmPri.h"

#include <QStringList>

namespace titlesview {

inline GameTree *gameTree(const frmPri &window)
{
    return window.findChild<GameTree *>(QStringLiteral("treGames"));
}

inline bool isShown(const frmPri &window)
{
    return gameTree(window) && !gameTree(window)->isHidden();
}

// What each row shows, top to bottom; the versions of an opened game follow it, indented.
inline QStringList rows(const frmPri &window, int role = Qt::DisplayRole)
{
    GameTree *tree = gameTree(window);
    QAbstractItemModel *model = tree->model();
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex game = model->index(row, 0);
        out << game.data(role).toString();
        if (!tree->isExpanded(game))
            continue;
        for (int v = 0; v < model->rowCount(game); ++v)
            out << QStringLiteral("  ") + model->index(v, 0, game).data(role).toString();
    }
    return out;
}

inline QStringList entries(const frmPri &window)
{
    return rows(window, GameTreeModel::EntryRole);
}

inline QString picked(const frmPri &window)
{
    return gameTree(window)->selectedEntry();
}

inline QModelIndex currentRow(const frmPri &window)
{
    return gameTree(window)->currentIndex();
}

} // namespace titlesview
