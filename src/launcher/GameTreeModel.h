#pragma once
// The titles view's rows: a game (games/GameGroups.h) with several versions is a row that
// opens on them ("River Raid — 16 versions"; each version "River Raid (CCE) — RIVERR02.BIN"),
// a game with one version a plain row under its title. What a row shows is its text, so a
// screen reader reads what is painted; the file a row starts is its EntryRole.
//
// The filter box and "favourites only" narrow it: a game shows when its title or publisher
// matches (then with all its versions) or when some of its versions match by file name, title,
// publisher or a copy's name (then with those only, and openedByFilter says so).
//
// The games are shown in the order given (setOrder: by title unless told otherwise, see
// games/GameOrder.h). A row's tooltip ends with what was played of it (a game row: all its
// versions together); DescriptionRole is the tooltip without it.

#include "games/GameFilter.h"
#include "games/GameGroups.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>

class GameTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role {
        EntryRole = Qt::UserRole, // the file the row starts: a game row its chosen version's
        GameKeyRole,              // the game's key (GameGroup::key)
        DescriptionRole,          // what the tooltip says of the row, its plays left out
        CopiesRole,               // the files identical to the one the row starts
        MarkedRole,               // a version row: the version its game row starts
        // The row's game keeps settings of its own (a game row: any of its versions). The file
        // list's rows carry it too; both views draw it as a small mark after the name.
        OwnSettingsRole = Qt::UserRole + 16,
    };
    // The mark after the name of a game with settings of its own.
    static QString ownSettingsMark() { return QStringLiteral(" \u2699"); }

    struct Sources
    {
        std::function<bool(const QString &entry)> isFavourite;
        std::function<QString(const QString &gameKey)> marked; // "Play this version"
        std::function<QStringList()> recent;                   // entries, newest first
        std::function<QString(const QString &entry, const GameInfo &info)> describe;
    };

    // What was played of a version (`version` its place), or of all the game's versions (-1);
    // empty: nothing to say.
    using Played = std::function<QString(const GameGroup &game, int version)>;
    void setPlayed(Played played) { m_played = std::move(played); }

    // The order to show: given the games in title order, their places in the order to show
    // them in; empty places (or no order) keep title order.
    using Order = std::function<QList<int>(const QList<GameGroup> &games)>;
    void setOrder(Order order) { m_sort = std::move(order); }
    // What the order reads changed: the rows shown move to the new order (a layout change, the
    // persistent indexes following their rows); false when the order stayed as it was.
    bool reorder();

    explicit GameTreeModel(Sources sources, QObject *parent = nullptr);

    // The columns after the first (GameColumns.h): their headings, the first's included, and
    // what a row shows in each (`gameRow`: a game's own row, else one of its versions' rows;
    // `version`: the one the row starts).
    void setHeadings(const QStringList &headings);
    using Cells = std::function<QString(const GameGroup &game, int version, bool gameRow, int column)>;
    void setCells(Cells cells) { m_cells = std::move(cells); }
    // Which files keep settings of their own (none: no game does), and what a screen reader says
    // of the mark after the row's name; refreshMarks() shows a change.
    void setOwnSettings(std::function<bool(const QString &entry)> has, const QString &words)
    {
        m_hasOwnSettings = std::move(has);
        m_ownSettingsWords = words;
    }
    // What a screen reader says for the mark (▶) before the version a game row starts.
    void setPlaysMark(const QString &words) { m_plays = words; }

    // "%1 — %2 versions" for a game row, "also %1" for a version's copies.
    void setTexts(const QString &gameRow, const QString &copies);
    void setStar(const QIcon &star) { m_star = star; }

    void setGames(QList<GameGroup> games);
    const QList<GameGroup> &games() const { return m_games; }
    void setFilter(const QString &typed);
    void setFavouritesOnly(bool on);
    // The favourites, the marks or the recent games changed: stars and chosen versions. The
    // games' rows say so; the view draws its versions' rows again.
    void refreshMarks();

    // A game row shown because some of its versions matched the filter, not its own title.
    bool openedByFilter(const QModelIndex &index) const;
    // The game and version of a row (-1 for a game row of several versions).
    const GameGroup *gameAt(const QModelIndex &index) const;
    int versionAt(const QModelIndex &index) const;
    // The row that starts `entry`: its version's row (a copy counts), opened or not.
    QModelIndex indexOfEntry(const QString &entry) const;
    // The version a game row starts, by the chosen-version order.
    int chosenVersion(const GameGroup &game) const;

    // Rows shown (games and unknown files), and the unknown files among them and among all.
    int shownGameCount() const { return int(m_rows.size()); }
    int shownUnknownCount() const { return m_shownUnknown; }
    int unknownCount() const { return m_unknown; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct ShownGame
    {
        int game;
        int first;   // its versions shown: m_shownVersions[first, first + count)
        int count;
        bool opened; // shown for some of its versions only
    };
    int shownVersion(const ShownGame &shown, int at) const
    {
        return at >= 0 && at < shown.count ? m_shownVersions.at(shown.first + at) : -1;
    }
    void showAgain();
    void applyOrder();
    void moveRows();
    bool isTree(const ShownGame &shown) const;
    const ShownGame *shownAt(const QModelIndex &index) const;
    bool versionPasses(const GameVersion &version) const;
    bool favourite(const GameVersion &version) const;
    QString versionText(const GameVersion &version) const;
    QString tooltipOf(const GameVersion &version) const;

    Sources m_sources;
    Played m_played;
    Cells m_cells;
    QStringList m_headings;
    int m_columns = 1;
    QString m_plays = QStringLiteral("plays");
    std::function<bool(const QString &entry)> m_hasOwnSettings;
    QString m_ownSettingsWords;
    QString m_gameRow = QStringLiteral("%1 \u2014 %2 versions");
    QString m_copies = QStringLiteral("also %1");
    QIcon m_star;
    QList<GameGroup> m_games;
    Order m_sort;
    QList<int> m_order; // m_games' places in the order shown; empty: as they are
    QList<ShownGame> m_rows;
    QList<int> m_shownVersions; // one list for every game: no allocation per game
    GameFilter m_filter;
    bool m_favouritesOnly = false;
    int m_unknown = 0;
    int m_shownUnknown = 0;
};
