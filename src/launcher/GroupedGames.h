#pragma once
// The titles view: the folder's files grouped into games (games/GameGroups.h) in a GameTree,
// grouped again as the catalog identifies them and when "Show identical copies" changes. It
// keeps the row picked (and the games opened) over a new grouping and a new filter, opens the
// games a filter shows for some of their versions only and picks the first such version, and
// writes the line under the list for the row picked: its game, the file it starts and that
// file's copies.

#include "launcher/GameTreeModel.h"

#include <QObject>
#include <QTimer>

class ChosenVersions;
class Favourites;
class GameCatalog;
class GameTree;
class QLabel;
class RecentGames;

class GroupedGames : public QObject
{
    Q_OBJECT
public:
    // `describe`: a version's line, under the list and in its tooltip.
    GroupedGames(GameTree &tree, QLabel &line, GameCatalog &catalog, const Favourites &favourites,
                 const ChosenVersions &chosen, const RecentGames &recent,
                 std::function<QString(const QString &entry, const GameInfo &info)> describe,
                 QObject *parent = nullptr);

    GameTreeModel &model() { return *m_model; }

    // On while the titles view shows: the games are grouped only then.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    void setShowCopies(bool show);
    // The folder's files, in name order.
    void setGames(const QStringList &entries);
    void setFilter(const QString &typed);
    void setFavouritesOnly(bool on);
    // The order changed, or what it reads: the rows in the new order, the row picked and the
    // games opened kept.
    void reorder();
    // The favourites, a mark or the recent games changed.
    void marksChanged();

    // The file the row picked starts (a game row: its chosen version); empty when none.
    QString selectedEntry() const;
    // The version row picked, as its game's key and its file; false for a game row.
    bool selectedVersion(QString *gameKey, QString *entry) const;
    // Picks the first row when none is; false when no row is shown.
    bool selectFirstIfNone();
    bool selectEntry(const QString &entry);

Q_SIGNALS:
    void rowsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void regroup();
    void showSelected();
    // Puts back the row picked and the games opened after the rows were made anew.
    void restore(bool gameRow, const QString &entry, const QStringList &opened);
    // The row picked is a game row of several versions.
    bool pickedGameRow() const;
    QStringList openedGames() const;

    GameTree &m_tree;
    QLabel &m_line;
    GameCatalog &m_catalog;
    GameTreeModel *m_model;
    QStringList m_entries;
    bool m_active = false;
    bool m_showCopies = false;
    QTimer m_regroupSoon;
};
