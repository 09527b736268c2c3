#pragma once
// The titles view's list: games that open on their versions (GameTreeModel). Right, '+' or a
// click on the arrow opens a game, Left or '-' closes it; Enter or a double-click asks for the
// row to start (a game row starts its chosen version). Its context menu is asked for as the
// file-names list asks for its own (GameList.h).

#include <QTreeView>

class GameTree : public QTreeView
{
    Q_OBJECT
public:
    explicit GameTree(QWidget *parent = nullptr);

    // The file the selected row starts; empty when none is selected.
    QString selectedEntry() const;
    // Selects the row that starts `entry`, opening its game; false when no row does.
    bool selectEntry(const QString &entry);

Q_SIGNALS:
    void startRequested();
    void contextMenuWanted(const QPoint &globalPos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};
