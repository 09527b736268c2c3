#pragma once
// What the file-names list shows of the games the software list knows (games/GameCatalog.h):
// the line under the list for the selected game, and each row's tooltip (the same text, and
// what was played of the game). The
// titles view is GroupedGames'. The window tells it when AtualizaLista ends: the files listed
// are then identified in the background.

#include "games/GameCatalog.h"

#include <QObject>

#include <functional>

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

    // `entries`: every game of the folder, shown or not (a filter may hide some).
    void listRefreshed(const QString &folder, const QStringList &entries);
    // The list took other rows (a new filter).
    void rowsChanged();

    // The line of `entry`: its tooltip and the line under the list (the game's line, else the
    // entry's name, until the window says how).
    QString describe(const QString &entry) const;
    using Describe = std::function<QString(const QString &entry)>;
    void setDescribe(Describe describe) { m_describe = std::move(describe); }
    // What was played of `entry`, the tooltip's second line; empty: nothing to say.
    void setPlayed(std::function<QString(const QString &entry)> played) { m_played = std::move(played); }
    QString toolTip(const QString &entry) const;
    // What the list shows of `entry` in its column `logical` (after the first), while it shows
    // columns.
    void setCells(std::function<QString(const QString &entry, int logical)> cells) { m_cells = std::move(cells); }
    bool hasCells() const { return bool(m_cells); }
    QString cell(const QString &entry, int logical) const { return m_cells(entry, logical); }

    GameCatalog &catalog() { return *m_catalog; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSelected();

    QListWidget &m_list;
    QLabel &m_line;
    GameCatalog *m_catalog;
    Describe m_describe;
    std::function<QString(const QString &entry)> m_played;
    std::function<QString(const QString &entry, int logical)> m_cells;
};
