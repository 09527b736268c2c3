#pragma once
// What the main window shows of the games the software list knows (games/GameCatalog.h): the
// line under the game list for the selected game, each row's tooltip (the same text), and,
// when titles are shown, each known game's title in place of its file name with the rows in
// the order of what they show. Unknown games keep their file names.
//
// Rows keep the file name as their text: choosing and starting a game, the selection kept over
// a refresh, and everything that finds a row by its entry work as before. Only the drawing
// (a delegate) and the rows' order change; typing in the list finds what the rows show.
// The window tells it when AtualizaLista begins and ends: rows stay in name order while the
// list is filled, and the files listed are then identified in the background.

#include "games/GameCatalog.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

class QLabel;
class QListWidget;
struct LauncherEnvironment;

class GameListInfo : public QObject
{
    Q_OBJECT
public:
    GameListInfo(QListWidget &list, QLabel &line, const GameCatalog::Sources &sources, QObject *parent = nullptr);

    // The window's: the software lists of the data folders, the cache beside the settings (none
    // without a settings file: the launcher then stores nothing), the 7-Zip a launch would use.
    static GameCatalog::Sources sourcesFor(const LauncherEnvironment &env);

    void setTitlesShown(bool shown);
    bool titlesShown() const { return m_titlesShown; }

    void listRefreshing();
    // `entries`: every game of the folder, shown or not (a filter may hide some).
    void listRefreshed(const QString &folder, const QStringList &entries);
    // The list took other rows (a new filter): they go in the order of the view.
    void rowsChanged();

    // What the row of `entry` shows, and its line (tooltip and the line under the list).
    QString shownText(const QString &entry) const;
    QString describe(const QString &entry) const;

    GameCatalog &catalog() { return *m_catalog; }
    // `entries` (file names in name order) put in the order their rows show: the titles' order
    // while titles are shown, so a filter fills the list in its final order at once.
    void putInShownOrder(QStringList &entries);

Q_SIGNALS:
    // The rows were put in another order (their texts moved; hidden rows stay where they were).
    void rowsReordered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSelected();
    void putInOrder();
    QList<int> titleOrder(const QStringList &entries);
    void searchShown(const QString &typed);

    QListWidget &m_list;
    QLabel &m_line;
    GameCatalog *m_catalog;
    bool m_titlesShown = false;
    bool m_titleOrder = false; // the rows may be in title order
    QHash<QString, int> m_ranks; // each entry's place when the rows were last sorted by title
    bool m_rowsInOrder = false;  // the list was just filled through putInShownOrder
    bool m_refreshing = false;
    QTimer m_orderSoon;
    QString m_search;
    QElapsedTimer m_lastKey;
};
