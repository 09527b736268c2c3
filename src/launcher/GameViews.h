#pragma once
// The two views of the folder's games and the game picked in them: the file-names list
// (lstGames, ShownGames) and the titles view (treGames, GroupedGames), one shown at a time in
// the same place, with the line under them (lblGameInfo, GameListInfo) and the context menu
// (mnuGameList: favourite, Ctrl+B; favourites only, Ctrl+Shift+B; play this version,
// Ctrl+Shift+P). The hidden view keeps what it showed; the file-names list catches up with the
// filter when it is shown again.
//
// It fills both views with the folder's games it is given, narrows them as asked, and marks the
// favourites and the chosen versions (the files beside the settings the window keeps). A save
// that fails is said (notSaved), not worded: the window words it.
//
// Both views follow one order (setOrder, games/GameOrder.h), by what the catalogue and the play
// history (PlayHistory) know of each game: a game row by its versions' latest play and their
// total time. They are put in order again when the key changes, when the plays it reads
// change, and once identification settles (the years, publishers and prints it reads).

#include "games/GameCatalog.h"
#include "games/GameGroups.h"
#include "games/GameOrder.h"
#include "launcher/GameColumns.h"
#include "launcher/GameCounts.h"
#include "platform/SaveFailure.h"
#include "widgets/NotSaved.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <optional>

class ChosenVersions;
class EdgeAnchors;
class Favourites;
class GameList;
class GameListInfo;
class GameTree;
class GroupedGames;
class PlayHistory;
class QAbstractItemView;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPoint;
class QWidget;
class RecentGames;
class ShownGames;
struct LanguageTexts;

class GameViews : public QObject
{
    Q_OBJECT
public:
    // The views are made in `client` and follow its edges through `anchors`; the context menu's
    // shortcuts are actions of `window`.
    GameViews(QWidget &client, EdgeAnchors &anchors, QWidget &window, const LanguageTexts &texts,
              const GameCatalog::Sources &sources, Favourites &favourites, ChosenVersions &chosen,
              const RecentGames &recent);

    GameList *list() const { return lstGames; }
    GameTree *tree() const { return treGames; }
    GameCatalog &catalog() const;
    // `control` goes at the end of the row of the line under the list; fitInfoRow once it has
    // taken another text.
    void addToInfoRow(QWidget *control);
    void fitInfoRow();

    // The folder's games, in name order, in place of the ones before; `picked` is picked once
    // the views hold them (filled).
    void setGames(const QString &folder, const QStringList &games, const QString &picked);
    // Every game of the folder, shown or not.
    const QStringList &allGames() const;

    void setFilter(const QString &typed);
    void setFavouritesOnly(bool on);
    // The titles view (games opening on their versions) in place of the file names; the game
    // picked stays picked, and the view that had the keyboard hands it over.
    void setTitlesShown(bool on);
    bool titlesShown() const;
    void setShowCopies(bool show);

    QAbstractItemView *shownList() const;
    // The entry the shown view's pick starts (a game row: its chosen version); empty when none.
    QString selectedGame() const;
    void selectGame(const QString &entry);
    // Picks the first game shown when none is; false when none is shown.
    bool pickFirstIfNone();
    // What the view shown counts: files, or games and unknown files.
    GameCounts counts() const;
    // The folder's other files of `entry`'s game (its other versions and copies); none for an
    // unknown file.
    QStringList otherVersions(const QString &entry) const;
    // The files identical to the one the row picked starts (the titles view's copies).
    QStringList selectedCopies() const;
    // The line under the list shown or left out (the count stays).
    void setInfoLineShown(bool shown);

    // The plays the views sort by and their tooltips tell; set once, after the views are made.
    void followHistory(PlayHistory &history);
    // The prints of the games that keep settings of their own: both views mark them, and say
    // `words` of the mark to a screen reader.
    void setOwnSettings(const QSet<GamePrint> &prints, const QString &words);
    // Each game's print as the catalogue reads it may have changed.
    void markOwnSettings();
    // The order both views show their games in; the game picked stays picked.
    // `reversed`: the other way round (a second click on the column's heading).
    void setOrder(GameOrder::Key key, bool reversed = false);
    GameOrder::Key order() const { return m_order; }
    bool reversed() const { return m_reversed; }
    // A click on a column's heading: sorts by it, again the other way round.
    void sortByColumn(GameColumn column);
    // The columns' order and widths as the settings keep them (GameColumns.h), and whether the
    // player changed them in this run.
    void restoreColumns(const QString &list, const QString &titles);
    QString listColumns() const;
    QString titleColumns() const;
    bool columnsChanged() const;
    // The files whose plays the pick stands for: a game row's every version and copy, else the
    // file picked (with its copies in the titles view); empty when none is picked.
    QStringList selectedEntries() const;

    // The favourites, a chosen version or the recent games changed.
    void marksChanged();
    // Ctrl+B: the game picked becomes a favourite, or stops being one.
    void toggleFavourite();
    // The version picked becomes the one its game row starts.
    void playThisVersion();

    void retranslate(const LanguageTexts &texts);

Q_SIGNALS:
    // The views hold the games setGames gave them.
    void filled();
    // The game picked in the shown view may be another.
    void selectionChanged();
    void countsChanged();
    // Enter in a view: start the game picked, or say that none is.
    void startRequested();
    // A double-click, also on empty space: start the game picked, if any.
    void playRequested();
    // The context menu's "favourites only".
    void favouritesOnlyWanted(bool on);
    // The context menu's "Properties…": the game picked's own properties.
    void propertiesWanted();
    // The views show their games in `key`'s order now.
    void orderChanged(GameOrder::Key key, bool reversed);
    void notSaved(NotSaved what, const QString &file, const SaveFailure &error);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showContextMenu(const QPoint &globalPos);
    void versionsIdentified(const QStringList &entries);
    // The line under the list and a row's tooltip: what is known of the game, and its ROM's
    // size (an archive's ROM, not the archive).
    QString describe(const QString &entry, const GameInfo &info) const;
    // The places of the file-names list's games, and of the titles view's games, in the order.
    QList<int> orderOfFiles(const QStringList &games) const;
    QList<int> orderOfGames(const QList<GameGroup> &games) const;
    // What was played of a version (-1: of every version); nothing when no print is known.
    std::optional<PlaySummary> playedOf(const GameGroup &game, int version) const;
    // `played` worded; empty when nothing is kept.
    QString playsLine(const PlaySummary &played) const;
    // Both views in order again (the hidden list once it is shown).
    void reorder();
    // What a column after the first shows of a file of the list, or of a game or version of
    // the titles view (`gameRow`: the game's own row).
    QString fileCell(const QString &entry, GameColumn column) const;
    QString gameCell(const GameGroup &game, int version, bool gameRow, GameColumn column) const;
    QString playedCell(const std::optional<PlaySummary> &played, GameColumn column) const;

    const LanguageTexts &m_texts;
    Favourites &m_favourites;
    ChosenVersions &m_chosenVersions;
    QString m_folder;
    QString m_filter;
    PlayHistory *m_history = nullptr;
    GameOrder::Key m_order = GameOrder::Key::Name;
    bool m_reversed = false;
    ShownColumns *m_listColumns = nullptr;
    ShownColumns *m_titleColumns = nullptr;
    bool m_listOrderStale = false; // the hidden file-names list waits to be put in order
    QTimer m_reorderSoon;          // identification arrives in batches
    QTimer m_markSoon;             // and so do the prints the own-settings marks follow
    QSet<GamePrint> m_ownSettings;
    QString m_ownSettingsWords;
    mutable QList<GamePrint> m_filePrints; // the folder's files' prints, by place; empty: to be read
    mutable QList<GameOrder::Facts> m_fileFacts; // their year, publisher, TV system, versions; likewise
    GameListInfo *m_gameInfo = nullptr;
    ShownGames *m_shown = nullptr;
    GroupedGames *m_grouped = nullptr;

    GameList *lstGames = nullptr;
    GameTree *treGames = nullptr;
    QWidget *rowGameInfo = nullptr;
    QHBoxLayout *m_infoRow = nullptr;
    QLabel *lblGameInfo = nullptr;
    // The folder's files by their game's key, made when first asked for after a new list and
    // kept up to date as files are identified.
    mutable QHash<QString, QStringList> m_versions;
    mutable QHash<QString, QString> m_gameKeyOf;
    mutable bool m_versionsStale = true;
    QMenu *mnuGameList = nullptr;
    QAction *mnuFavourite = nullptr;
    QAction *mnuFavouritesOnly = nullptr;
    QAction *mnuPlayThisVersion = nullptr;
    QAction *mnuGameProperties = nullptr;
};
