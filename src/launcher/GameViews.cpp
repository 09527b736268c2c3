/*
 * Builds two interchangeable views of a folder's games in one place: a flat list of file names and
 * a tree of titles grouped by game. It also builds the row of text under them and a shared context
 * menu, and it routes filter, favourites-only, selection and order requests to whichever view
 * applies. The views pull their extra columns, tooltips and sort order through callbacks set here,
 * and those callbacks read the current m_order and m_reversed. Per-file caches (m_fileFacts,
 * m_filePrints, m_versions) make sorting and version lookups cheap. They are dropped when setGames
 * brings a new folder or when identification reports new facts, and refilled on the next read.
 * followHistory is meant to be called once after construction, and selections given to setGames
 * are applied only once ShownGames reports it is filled.
 */
#include "launcher/GameViews.h"

#include "archive/Endings.h"
#include "games/ChosenVersions.h"
#include "games/Favourites.h"
#include "games/GameGroups.h"
#include "launcher/DoubleClickWatch.h"
#include "launcher/GameDetails.h"
#include "launcher/GameList.h"
#include "launcher/GameListInfo.h"
#include "launcher/GameTree.h"
#include "launcher/GroupedGames.h"
#include "launcher/PlayHistory.h"
#include "launcher/PlayedWords.h"
#include "launcher/ShownGames.h"
#include "localisation/LanguageTexts.h"
#include "widgets/AccessibleNames.h"
#include "widgets/EdgeAnchors.h"
#include "widgets/Layout.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSet>
#include <QVarLengthArray>

#include <memory>
#include <utility>

// The window owns this object as its parent. catalog() goes through m_gameInfo, so nothing that
// touches the catalogue may be wired before m_gameInfo is made.
GameViews::GameViews(QWidget &client, EdgeAnchors &anchors, QWidget &window, const LanguageTexts &texts,
                     const GameCatalog::Sources &sources, Favourites &favourites, ChosenVersions &chosen,
                     const RecentGames &recent)
    : QObject(&window)
    , m_texts(texts)
    , m_favourites(favourites)
    , m_chosenVersions(chosen)
{
    using Layout::add;
    // The line about the selected game takes the bottom of the list's classic place.
    lstGames = add<GameList>(&client, "lstGames", 1680, 480, 6135, 1035);
    // All rows share one height, so Qt can skip measuring each item in long folders.
    lstGames->setUniformItemSizes(true);
    // The titles view: in the list's place, shown instead of it.
    treGames = add<GameTree>(&client, "treGames", 1680, 480, 6135, 1035);
    treGames->hide();
    // A double-click in the titles view starts play just as one in the file list does.
    new DoubleClickWatch(treGames->viewport(), [this] { Q_EMIT playRequested(); });
    connect(treGames, &GameTree::startRequested, this, &GameViews::startRequested);
    // The line and the count share the row under the list, so they start and end with it.
    rowGameInfo = add<QWidget>(&client, "rowGameInfo", 1680, 1515, 6135, 225);
    m_infoRow = new QHBoxLayout(rowGameInfo);
    m_infoRow->setContentsMargins(0, 0, 0, 0);
    m_infoRow->setSpacing(Layout::px(120));
    lblGameInfo = new QLabel(rowGameInfo);
    lblGameInfo->setObjectName(QStringLiteral("lblGameInfo"));
    // Elided to the room the count leaves it.
    lblGameInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_infoRow->addWidget(lblGameInfo, 1);
    // Resizes of the row are caught in eventFilter so the label is cut to the room it has again.
    rowGameInfo->installEventFilter(this);
    m_gameInfo = new GameListInfo(*lstGames, *lblGameInfo, sources, this);
    // The line is worded from whatever the catalogue knows of the entry at the moment it is asked,
    // so it improves as identification proceeds.
    m_gameInfo->setDescribe([this](const QString &entry) { return describe(entry, catalog().info(entry)); });
    // Also on empty space: Play then runs with an empty entry.
    new DoubleClickWatch(lstGames->viewport(), [this] { Q_EMIT playRequested(); });
    connect(lstGames, &GameList::startRequested, this, &GameViews::startRequested);
    anchors.anchor(lstGames, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors.anchor(treGames, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors.anchor(rowGameInfo, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    connect(lstGames, &QListWidget::itemSelectionChanged, this, &GameViews::selectionChanged);

    m_shown = new ShownGames(*lstGames, m_favourites, this);
    connect(m_shown, &ShownGames::changed, this, &GameViews::countsChanged);
    // Titles and publishers are found too, and the titles view keeps its order under a filter.
    m_shown->setOtherTexts([this](const QString &entry) { return m_gameInfo->catalog().matchTexts(entry); });
    // Newly identified files gain titles and publishers to match against, so the file list filters
    // again.
    connect(&m_gameInfo->catalog(), &GameCatalog::identified, m_shown, &ShownGames::otherTextsChanged);
    connect(&m_gameInfo->catalog(), &GameCatalog::identified, this, &GameViews::versionsIdentified);
    // Rows added or removed by filling or filtering refresh the line under the list.
    connect(m_shown, &ShownGames::changed, m_gameInfo, &GameListInfo::rowsChanged);

    // Both the grouped view and GameListInfo are given the same label and the same describe
    // wording.
    m_grouped = new GroupedGames(*treGames, *lblGameInfo, m_gameInfo->catalog(), m_favourites, m_chosenVersions,
                                 recent, [this](const QString &entry, const GameInfo &info) { return describe(entry, info); },
                                 this);
    connect(m_grouped, &GroupedGames::rowsChanged, this, &GameViews::countsChanged);
    // A game row shows its chosen version, which a regrouping may change.
    connect(treGames->selectionModel(), &QItemSelectionModel::selectionChanged, this, &GameViews::selectionChanged);
    // A regrouping can leave a different version behind the selected game row, so the selection is
    // reported as changed.
    connect(m_grouped, &GroupedGames::rowsChanged, this, &GameViews::selectionChanged);
    treGames->setIconSize(lstGames->iconSize());
    // The star is sized to the list's icon height, so favourites look the same in both views.
    m_grouped->model().setStar(ShownGames::starIcon(lstGames->iconSize().height()));

    // The columns after the first show as the list grows wider than its classic place.
    const QList<GameColumn> fileColumns = GameColumns::of(false);
    const QList<GameColumn> titleColumns = GameColumns::of(true);
    lstGames->setHeadings(QStringList(fileColumns.size(), QString()));
    m_grouped->model().setHeadings(QStringList(titleColumns.size(), QString()));
    // Both column managers share one threshold, the list's inner width at construction; for
    // example a 400-pixel list with a 2-pixel frame gives 396.
    const int classicWidth = lstGames->width() - 2 * lstGames->frameWidth();
    m_listColumns = new ShownColumns(*lstGames, *lstGames->header(), fileColumns, classicWidth, this);
    m_titleColumns = new ShownColumns(*treGames, *treGames->header(), titleColumns, classicWidth, this);
    connect(m_listColumns, &ShownColumns::headerWanted, lstGames, &GameList::setHeaderShown);
    connect(m_titleColumns, &ShownColumns::headerWanted, treGames, [this](bool shown) { treGames->setHeaderHidden(!shown); });
    for (ShownColumns *columns : {m_listColumns, m_titleColumns}) {
        connect(columns, &ShownColumns::sortWanted, this, &GameViews::sortByColumn);
        // Both headers show the starting order (name, not reversed) before any sort is asked for.
        columns->showOrder(m_order, m_reversed);
    }
    // Views ask by logical column index; columnAt maps it to the GameColumn it currently stands
    // for.
    m_gameInfo->setCells([this](const QString &entry, int logical) {
        return fileCell(entry, m_listColumns->columnAt(logical));
    });
    m_grouped->model().setCells([this](const GameGroup &game, int version, bool gameRow, int column) {
        return gameCell(game, version, gameRow, m_titleColumns->columnAt(column));
    });

    // One order for both views; identification brings what it reads in batches.
    m_shown->setOrder([this](const QStringList &games) { return orderOfFiles(games); });
    m_grouped->model().setOrder([this](const QList<GameGroup> &games) { return orderOfGames(games); });
    // Single-shot timers of 250 ms gather a burst of identification batches into one pass.
    m_reorderSoon.setSingleShot(true);
    m_reorderSoon.setInterval(250);
    connect(&m_reorderSoon, &QTimer::timeout, this, &GameViews::reorder);
    m_markSoon.setSingleShot(true);
    m_markSoon.setInterval(250);
    connect(&m_markSoon, &QTimer::timeout, this, &GameViews::markOwnSettings);
    // An active timer is not restarted, so a steady stream of batches reorders once per 250 ms
    // instead of postponing the reorder forever. Name order never waits on identification.
    const auto reorderSoon = [this] {
        if (m_order != GameOrder::Key::Name && !m_reorderSoon.isActive())
            m_reorderSoon.start();
    };
    connect(&catalog(), &GameCatalog::identified, this, reorderSoon);
    // New prints invalidate the cached per-file prints that play orders read; the own-settings
    // marks follow prints, so they are redone too, but only when some games have own settings.
    connect(&catalog(), &GameCatalog::printsRead, this, [this, reorderSoon] {
        m_filePrints.clear();
        reorderSoon();
        if (!m_ownSettings.isEmpty() && !m_markSoon.isActive())
            m_markSoon.start();
    });
    // Once identification ends, the reorder runs at once; reorder also stops any pending timer.
    connect(&catalog(), &GameCatalog::finished, this, [this] {
        if (m_order != GameOrder::Key::Name)
            reorder();
    });

    mnuGameList = new QMenu(&window);
    mnuGameList->setObjectName(QStringLiteral("mnuGameList"));
    mnuFavourite = mnuGameList->addAction(QString());
    mnuFavourite->setObjectName(QStringLiteral("mnuFavourite"));
    mnuFavourite->setCheckable(true);
    mnuFavourite->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // Adding the action to the window lets its shortcut work while the menu is closed.
    window.addAction(mnuFavourite);
    // triggered() toggles the check mark first; the game's state decides, not the mark.
    connect(mnuFavourite, &QAction::triggered, this, &GameViews::toggleFavourite);
    mnuFavouritesOnly = mnuGameList->addAction(QString());
    mnuFavouritesOnly->setObjectName(QStringLiteral("mnuFavouritesOnly"));
    mnuFavouritesOnly->setCheckable(true);
    mnuFavouritesOnly->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    window.addAction(mnuFavouritesOnly);
    // The check state is passed on as it stands; the window decides what follows.
    connect(mnuFavouritesOnly, &QAction::triggered, this, &GameViews::favouritesOnlyWanted);
    mnuPlayThisVersion = mnuGameList->addAction(QString());
    mnuPlayThisVersion->setObjectName(QStringLiteral("mnuPlayThisVersion"));
    mnuPlayThisVersion->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    window.addAction(mnuPlayThisVersion);
    connect(mnuPlayThisVersion, &QAction::triggered, this, &GameViews::playThisVersion);
    mnuGameList->addSeparator();
    // Alt+Return is the File menu's entry; this one shares its words, not its shortcut.
    mnuGameProperties = mnuGameList->addAction(QString());
    mnuGameProperties->setObjectName(QStringLiteral("mnuGameProperties"));
    connect(mnuGameProperties, &QAction::triggered, this, &GameViews::propertiesWanted);
    // Both views share one handler, which reads the selection from whichever view is shown.
    connect(lstGames, &GameList::contextMenuWanted, this, &GameViews::showContextMenu);
    connect(treGames, &GameTree::contextMenuWanted, this, &GameViews::showContextMenu);
}

void GameViews::addToInfoRow(QWidget *control)
{
    m_infoRow->addWidget(control);
    // A new control takes room from the label, so the row is laid out again at once.
    fitInfoRow();
}

void GameViews::fitInfoRow()
{
    // Laid out here too while the window is hidden: the line is cut to the room it has.
    m_infoRow->invalidate();
    // Setting the geometry directly lays the row out even when no show or resize event will come.
    m_infoRow->setGeometry(rowGameInfo->rect());
}

bool GameViews::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == rowGameInfo && event->type() == QEvent::Resize)
        fitInfoRow();
    // The base filter returns false, so the resize still reaches the row itself.
    return QObject::eventFilter(watched, event);
}

GameCatalog &GameViews::catalog() const
{
    return m_gameInfo->catalog();
}

QString GameViews::describe(const QString &entry, const GameInfo &info) const
{
    QString line = describeEntry(entry, info);
    qint64 rom = info.romSize;
    // When the catalogue knows no ROM size, an entry that isRomName accepts is measured on disk;
    // other entries, such as archives, get no size.
    if (rom <= 0 && isRomName(entry))
        rom = QFileInfo(m_folder + QLatin1Char('/') + entry).size();
    if (rom > 0)
        line += QStringLiteral(" \u2014 ") + GameDetails::sizeText(m_texts, rom);
    return line;
}

// Every cache keyed by file place or file is dropped, because the new folder's games take other
// places.
void GameViews::setGames(const QString &folder, const QStringList &games, const QString &picked)
{
    m_folder = folder;
    m_versionsStale = true;
    m_filePrints.clear();
    m_fileFacts.clear();
    // The list fills in steps; the folder's games are known at once.
    const auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_shown, &ShownGames::filled, this, [this, connection, folder, picked] {
        disconnect(*connection);
        // Only after filling does allGames hold the whole folder, so the line and the grouped view
        // are given it here.
        m_gameInfo->listRefreshed(folder, m_shown->allGames());
        m_grouped->setGames(m_shown->allGames());
        selectGame(picked);
        Q_EMIT filled();
    });
    // The one-shot handler is connected before filling starts, so a filled signal sent during this
    // call is still caught.
    m_shown->setGames(games);
}

const QStringList &GameViews::allGames() const
{
    return m_shown->allGames();
}

void GameViews::setFilter(const QString &typed)
{
    m_filter = typed;
    // The hidden view catches up when it is shown again: filtering both would double a keystroke.
    if (!titlesShown())
        m_shown->setFilter(typed);
    // The grouped view is always filtered, shown or not.
    m_grouped->setFilter(typed);
}

void GameViews::setFavouritesOnly(bool on)
{
    m_shown->setFavouritesOnly(on);
    m_grouped->setFavouritesOnly(on);
    mnuFavouritesOnly->setChecked(on);
}

void GameViews::setTitlesShown(bool on)
{
    // The pick and the focus are read before switching, because selectedGame and shownList answer
    // for the view shown.
    const QString picked = selectedGame();
    const bool focused = shownList()->hasFocus();
    // setActive comes first, since titlesShown reads m_grouped's active state for everything
    // below.
    m_grouped->setActive(on);
    // The list is put in order only if the titles view was reordered while the list was hidden;
    // exchange also clears the flag.
    if (!on && std::exchange(m_listOrderStale, false))
        m_shown->reorder();
    if (!on)
        m_shown->setFilter(m_filter);
    treGames->setVisible(on);
    lstGames->setVisible(!on);
    // The same entry is selected in the view now shown, so the pick survives the switch.
    if (on)
        m_grouped->selectEntry(picked);
    else
        selectGame(picked);
    // Focus is handed over only if the old view had it, so a switch from a menu does not steal
    // focus from elsewhere.
    if (focused)
        shownList()->setFocus();
    Q_EMIT countsChanged();
    Q_EMIT selectionChanged();
}

bool GameViews::titlesShown() const
{
    // Reads false while m_grouped is still null during construction.
    return m_grouped && m_grouped->isActive();
}

void GameViews::setShowCopies(bool show)
{
    m_grouped->setShowCopies(show);
}

QAbstractItemView *GameViews::shownList() const
{
    return titlesShown() ? static_cast<QAbstractItemView *>(treGames) : lstGames;
}

QString GameViews::selectedGame() const
{
    if (titlesShown())
        return m_grouped->selectedEntry();
    const QList<QListWidgetItem *> selected = lstGames->selectedItems();
    // The first selected item's text is the entry name.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void GameViews::selectGame(const QString &entry)
{
    // An empty entry leaves the current selection as it is.
    if (entry.isEmpty())
        return;
    if (titlesShown()) {
        m_grouped->selectEntry(entry);
        return;
    }
    // Exact, case-sensitive matching keeps files whose names differ only in case apart.
    const QList<QListWidgetItem *> found = lstGames->findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return;
    lstGames->setCurrentItem(found.first());
    // The found game is centred so it stands clear of the view's edges.
    lstGames->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
}

bool GameViews::pickFirstIfNone()
{
    if (titlesShown())
        return m_grouped->selectFirstIfNone();
    if (lstGames->count() == 0)
        return false;
    // An existing selection is kept; only an empty one moves to row 0.
    if (lstGames->selectedItems().isEmpty())
        lstGames->setCurrentRow(0);
    return true;
}

// For example, if files a, b and c share one game key, otherVersions(b) gives a and c. An unknown
// file gives none without building the map.
QStringList GameViews::otherVersions(const QString &entry) const
{
    const GameInfo info = catalog().info(entry);
    if (!info.isKnown())
        return {};
    // The map is rebuilt from the whole folder only once per setGames; exchange reads the flag and
    // clears it in one step.
    if (std::exchange(m_versionsStale, false)) {
        m_versions.clear();
        m_gameKeyOf.clear();
        for (const QString &file : m_shown->allGames()) {
            const GameInfo known = catalog().info(file);
            if (!known.isKnown())
                continue;
            const QString key = GameGroups::keyOf(known);
            m_versions[key].append(file);
            m_gameKeyOf.insert(file, key);
        }
    }
    // The entry's own key is computed afresh rather than read from m_gameKeyOf.
    QStringList others = m_versions.value(GameGroups::keyOf(info));
    others.removeAll(entry);
    return others;
}

QStringList GameViews::selectedCopies() const
{
    if (!titlesShown())
        return {};
    const QModelIndexList selected = treGames->selectionModel()->selectedRows();
    return selected.isEmpty() ? QStringList() : selected.first().data(GameTreeModel::CopiesRole).toStringList();
}

void GameViews::setInfoLineShown(bool shown)
{
    lblGameInfo->setVisible(shown);
    fitInfoRow();
}

// Keeps m_versions current file by file instead of rebuilding it. The per-file facts are dropped
// because a version count may have changed.
void GameViews::versionsIdentified(const QStringList &entries)
{
    m_fileFacts.clear();
    // While the map is stale, the next otherVersions rebuilds it anyway, so there is nothing to
    // update.
    if (m_versionsStale)
        return;
    for (const QString &entry : entries) {
        const GameInfo info = catalog().info(entry);
        // An unknown file gets the empty key, which is never added to m_versions.
        const QString key = info.isKnown() ? GameGroups::keyOf(info) : QString();
        const QString before = m_gameKeyOf.value(entry);
        if (key == before)
            continue;
        // A file that moved, for example from unknown ("") to game K, or from K to L, leaves its
        // old list before joining the new one.
        if (!before.isEmpty())
            m_versions[before].removeAll(entry);
        if (!key.isEmpty())
            m_versions[key].append(entry);
        m_gameKeyOf.insert(entry, key);
    }
}

GameCounts GameViews::counts() const
{
    if (!titlesShown())
        return GameCounts{false, m_shown->shownCount(), m_shown->allCount(), 0, 0};
    const GameTreeModel &model = m_grouped->model();
    // Unknown files are rows of their own in the tree, so they are taken out of the game counts.
    // For example, 120 shown rows with 20 unknown give 100 games and 20 unknown files.
    return GameCounts{true, model.shownGameCount() - model.shownUnknownCount(),
                      int(model.games().size()) - model.unknownCount(), model.shownUnknownCount(),
                      model.unknownCount()};
}

void GameViews::followHistory(PlayHistory &history)
{
    // Kept as a pointer; every play-related method checks it for null first, so before this call
    // they show nothing.
    m_history = &history;
    // The rows in view show the plays in their columns.
    connect(&history, &PlayHistory::changed, lstGames->viewport(), qOverload<>(&QWidget::update));
    connect(&history, &PlayHistory::changed, treGames->viewport(), qOverload<>(&QWidget::update));
    // A play changes the order only when the current key sorts by plays.
    connect(&history, &PlayHistory::changed, this, [this] {
        if (GameOrder::readsPlays(m_order))
            reorder();
    });
    m_gameInfo->setPlayed([this](const QString &entry) {
        const std::optional<GamePrint> print = catalog().print(entry);
        // A file whose print is not known yet gets no plays line.
        return print ? playsLine(m_history->summary(*print)) : QString();
    });
    m_grouped->model().setPlayed([this](const GameGroup &game, int version) {
        const std::optional<PlaySummary> played = playedOf(game, version);
        return played ? playsLine(*played) : QString();
    });
}

void GameViews::setOwnSettings(const QSet<GamePrint> &prints, const QString &words)
{
    m_ownSettings = prints;
    m_ownSettingsWords = words;
    // Applied at once; later print changes re-mark through m_markSoon.
    markOwnSettings();
}

void GameViews::markOwnSettings()
{
    // With no own-settings prints, `has` stays an empty function and is handed on as such, so no
    // print is looked up per entry.
    std::function<bool(const QString &)> has;
    if (!m_ownSettings.isEmpty()) {
        has = [this](const QString &entry) {
            const std::optional<GamePrint> print = catalog().print(entry);
            return print && m_ownSettings.contains(*print);
        };
    }
    m_shown->setOwnSettings(has, m_ownSettingsWords);
    m_grouped->model().setOwnSettings(has, m_ownSettingsWords);
    // marksChanged makes the grouped view take up the new marks.
    m_grouped->marksChanged();
}

void GameViews::setOrder(GameOrder::Key key, bool reversed)
{
    // A repeated request neither reorders nor reports a change.
    if (key == m_order && reversed == m_reversed)
        return;
    m_order = key;
    m_reversed = reversed;
    reorder();
    for (ShownColumns *columns : {m_listColumns, m_titleColumns})
        columns->showOrder(key, reversed);
    Q_EMIT orderChanged(key, reversed);
}

void GameViews::sortByColumn(GameColumn column)
{
    const GameOrder::Key key = GameColumns::orderKey(column);
    // A second click on the same column flips the direction; a new column starts forward. For
    // example, Year, then Year again, gives Year reversed, and Publisher after that gives
    // Publisher forward.
    setOrder(key, key == m_order ? !m_reversed : false);
}

void GameViews::restoreColumns(const QString &list, const QString &titles)
{
    m_listColumns->restore(list);
    m_titleColumns->restore(titles);
}

QString GameViews::listColumns() const
{
    return m_listColumns->saved();
}

QString GameViews::titleColumns() const
{
    return m_titleColumns->saved();
}

bool GameViews::columnsChanged() const
{
    return m_listColumns->isChanged() || m_titleColumns->isChanged();
}

namespace {

// What a game row says of its game: its parent's, else (no parent at hand) its first version's.
const GameInfo &gameFacts(const GameGroup &game)
{
    // Falls back to version 0 when parent is negative, so a game must hold at least one version.
    return game.versions.at(game.parent >= 0 ? game.parent : 0).info;
}

} // namespace

QString GameViews::playedCell(const std::optional<PlaySummary> &played, GameColumn column) const
{
    // Nothing shows when no history is followed, none is kept, or the game was never started.
    if (!m_history || !m_history->isKept() || !played || played->count == 0)
        return {};
    if (column == GameColumn::TimePlayed)
        return playedTimeText(played->seconds, m_texts);
    // The texts' locale is used when given, else the system's default.
    const QLocale locale = m_texts.locale.isEmpty() ? QLocale() : QLocale(m_texts.locale);
    // The last start is shown as a short date in local time.
    return locale.toString(played->lastStarted.toLocalTime().date(), QLocale::ShortFormat);
}

QString GameViews::fileCell(const QString &entry, GameColumn column) const
{
    switch (column) {
    case GameColumn::Publisher: return catalog().info(entry).publisher;
    case GameColumn::Year: return catalog().info(entry).year;
    case GameColumn::TvSystem: return catalog().info(entry).tvSystem;
    case GameColumn::LastPlayed:
    case GameColumn::TimePlayed: {
        // The print is looked up only when there is a history to read it in.
        const std::optional<GamePrint> print = m_history ? catalog().print(entry) : std::nullopt;
        return print ? playedCell(m_history->summary(*print), column) : QString();
    }
    case GameColumn::Name:
    // These columns give no text for a file row.
    case GameColumn::Versions: break;
    }
    return {};
}

QString GameViews::gameCell(const GameGroup &game, int version, bool gameRow, GameColumn column) const
{
    // A game row of several versions speaks for the game; any other row for its version.
    const bool ofGame = gameRow && game.versions.size() > 1;
    const GameInfo &info = ofGame ? gameFacts(game) : game.versions.at(version).info;
    switch (column) {
    case GameColumn::Publisher: return info.publisher;
    case GameColumn::Year: return info.year;
    case GameColumn::TvSystem: return info.tvSystem;
    case GameColumn::Versions:
        // Only a known game's own row shows how many versions it has.
        return gameRow && game.isKnown() ? m_texts.number(game.versions.size()) : QString();
    case GameColumn::LastPlayed:
    // -1 asks playedOf for all of the game's versions together.
    case GameColumn::TimePlayed: return playedCell(playedOf(game, ofGame ? -1 : version), column);
    case GameColumn::Name: break;
    }
    return {};
}

void GameViews::reorder()
{
    // A pending timed reorder is stopped, so the same work is not done twice.
    m_reorderSoon.stop();
    if (titlesShown()) {
        m_grouped->reorder();
        // The hidden list is only flagged; setTitlesShown puts it in order when it is shown again.
        m_listOrderStale = true;
    } else {
        m_shown->reorder();
    }
}

QList<int> GameViews::orderOfFiles(const QStringList &games) const
{
    const bool plays = GameOrder::readsPlays(m_order);
    // An empty result asks for no reordering: name order forward, or a play order forward with no
    // plays to sort by.
    if ((m_order == GameOrder::Key::Name && !m_reversed)
        || (plays && (!m_history || m_history->summaries().isEmpty()) && !m_reversed))
        return {};
    if (m_order == GameOrder::Key::Name)
        return GameOrder::order(m_order, QList<GameOrder::Facts>(games.size()), m_reversed);
    if (!plays) {
        // Each file's facts read once per folder and identification, not at every order.
        if (m_fileFacts.size() != games.size()) {
            m_fileFacts.clear();
            m_fileFacts.reserve(games.size());
            // Alike texts share one copy: a sort then reads a few dozen texts, not 100,000
            // strewn over memory.
            QSet<QString> texts;
            // QSet::insert returns the stored element, so equal texts end up as one shared copy.
            const auto shared = [&texts](const QString &text) { return *texts.insert(text); };
            for (const QString &entry : games) {
                const GameInfo info = catalog().info(entry);
                GameOrder::Facts &facts = m_fileFacts.emplace_back();
                facts.year = shared(info.year);
                facts.publisher = shared(info.publisher);
                facts.tvSystem = shared(info.tvSystem);
                // A file counts the versions of its game at hand.
                if (info.isKnown())
                    facts.versions = int(otherVersions(entry).size()) + 1;
            }
        }
        return GameOrder::order(m_order, m_fileFacts, m_reversed);
    }
    // Each file's print looked up once per folder and identification, not at every order.
    if (m_filePrints.size() != games.size()) {
        m_filePrints.clear();
        m_filePrints.reserve(games.size());
        for (const QString &entry : games)
            m_filePrints.append(catalog().print(entry).value_or(GamePrint{}));
    }
    QList<GameOrder::Facts> facts(games.size());
    if (m_history) {
        const QHash<GamePrint, PlaySummary> &summaries = m_history->summaries();
        // Files with no summary keep default facts.
        for (qsizetype i = 0; i < games.size(); ++i) {
            if (const auto found = summaries.constFind(m_filePrints.at(i)); found != summaries.cend())
                facts[i].setPlayed(*found);
        }
    }
    return GameOrder::order(m_order, facts, m_reversed);
}

QList<int> GameViews::orderOfGames(const QList<GameGroup> &games) const
{
    const bool plays = GameOrder::readsPlays(m_order);
    if ((m_order == GameOrder::Key::Name && !m_reversed)
        || (plays && (!m_history || m_history->summaries().isEmpty()) && !m_reversed))
        return {};
    QList<GameOrder::Facts> facts(games.size());
    // Reversed name order again passes default facts.
    if (m_order != GameOrder::Key::Name) {
        for (qsizetype i = 0; i < games.size(); ++i) {
            const GameGroup &game = games.at(i);
            if (plays) {
                // A game never played sorts with an empty summary.
                facts[i].setPlayed(playedOf(game, -1).value_or(PlaySummary{}));
            } else if (game.isKnown()) {
                // As the game's row shows it.
                const GameInfo &info = gameFacts(game);
                facts[i].year = info.year;
                facts[i].publisher = info.publisher;
                facts[i].tvSystem = info.tvSystem;
                // Unknown games keep default facts.
                facts[i].versions = int(game.versions.size());
            }
        }
    }
    return GameOrder::order(m_order, facts, m_reversed);
}

// A version's print is in its facts (the catalogue puts an unknown file's there too); copies are
// the same ROM, and versions alike in print (copies shown) count once.
std::optional<PlaySummary> GameViews::playedOf(const GameGroup &game, int version) const
{
    // Without a history there is nothing to summarise.
    if (!m_history)
        return std::nullopt;
    QVarLengthArray<GamePrint, 8> prints;
    const auto add = [&](const GameVersion &v) {
        // A non-negative romSize means the facts hold the print; otherwise the catalogue is asked.
        const std::optional<GamePrint> print = v.info.romSize >= 0 ? GamePrint{v.info.romSize, v.info.romCrc}
                                                                   : catalog().print(v.entry);
        // Duplicate prints are dropped, so identical copies count once.
        if (print && !prints.contains(*print))
            prints.append(*print);
    };
    // Any index out of range, such as -1, takes every version.
    if (version >= 0 && version < game.versions.size()) {
        add(game.versions.at(version));
    } else {
        for (const GameVersion &v : game.versions)
            add(v);
    }
    if (prints.isEmpty())
        return std::nullopt;
    return m_history->summary(prints.constData(), prints.size());
}

QString GameViews::playsLine(const PlaySummary &played) const
{
    if (!m_history || !m_history->isKept())
        return {};
    return playedText(played, m_texts);
}

// The file list gives its single selected entry. A tree version row gives that version and its
// copies; a game row gives every version and copy. For example, versions v0 (copy c1) and v1 give
// v0, c1, v1.
QStringList GameViews::selectedEntries() const
{
    if (!titlesShown()) {
        const QString entry = selectedGame();
        return entry.isEmpty() ? QStringList() : QStringList{entry};
    }
    const QModelIndexList selected = treGames->selectionModel()->selectedRows();
    const GameGroup *game = selected.isEmpty() ? nullptr : m_grouped->model().gameAt(selected.first());
    if (!game)
        return {};
    // A negative version marks the game's own row.
    const int version = m_grouped->model().versionAt(selected.first());
    QStringList entries;
    for (int v = 0; v < game->versions.size(); ++v) {
        if (version < 0 || v == version)
            entries << game->versions.at(v).entry << game->versions.at(v).copies;
    }
    return entries;
}

void GameViews::marksChanged()
{
    m_grouped->marksChanged();
}

void GameViews::toggleFavourite()
{
    const QString game = selectedGame();
    if (game.isEmpty())
        return;
    SaveFailure error;
    // The favourite flips from its stored state. A failed save is reported with its file, and both
    // views refresh either way.
    if (!m_favourites.set(game, !m_favourites.contains(game), &error))
        Q_EMIT notSaved(NotSaved::Favourites, m_favourites.file(), error);
    m_shown->favouritesChanged();
    m_grouped->marksChanged();
}

void GameViews::playThisVersion()
{
    QString game, entry;
    // Only a version row picked in the titles view can become its game's chosen version.
    if (!titlesShown() || !m_grouped->selectedVersion(&game, &entry))
        return;
    SaveFailure error;
    if (!m_chosenVersions.set(game, entry, &error))
        Q_EMIT notSaved(NotSaved::ChosenVersions, m_chosenVersions.file(), error);
    m_grouped->marksChanged();
}

void GameViews::showContextMenu(const QPoint &globalPos)
{
    const QString game = selectedGame();
    mnuFavourite->setEnabled(!game.isEmpty());
    mnuFavourite->setChecked(m_favourites.contains(game));
    QString versionOf, version;
    mnuPlayThisVersion->setVisible(titlesShown());
    // The item is shown only for the titles view and enabled only when a version row is picked.
    mnuPlayThisVersion->setEnabled(titlesShown() && m_grouped->selectedVersion(&versionOf, &version));
    // A game not identified yet has no print to keep properties by.
    mnuGameProperties->setEnabled(!game.isEmpty() && catalog().info(game).romSize >= 0);
    // exec blocks until the menu closes, so the re-enabling below runs afterwards.
    mnuGameList->exec(globalPos);
    mnuFavourite->setEnabled(true); // Ctrl+B finds the selected game itself
    // Re-enabled so Ctrl+Shift+P works with the menu closed; playThisVersion checks the pick
    // itself.
    mnuPlayThisVersion->setEnabled(true);
}

void GameViews::retranslate(const LanguageTexts &texts)
{
    // Names for screen readers where no caption says what a control is.
    AccessibleNames::setName(lstGames, texts.String80);
    AccessibleNames::setName(treGames, texts.String80);
    // The grouped model is given its own texts from the same language.
    m_grouped->model().setTexts(texts.String180, texts.String183);
    mnuFavourite->setText(texts.String64);
    mnuFavouritesOnly->setText(texts.String65);
    mnuPlayThisVersion->setText(texts.String182);
    mnuGameProperties->setText(texts.String320);
    // The columns' headings, and the widths that follow them.
    QStringList list, titles;
    // Headings are built in each manager's column order, so they line up with the columns.
    for (GameColumn column : m_listColumns->columns())
        list << GameColumns::heading(column, false, texts);
    for (GameColumn column : m_titleColumns->columns())
        titles << GameColumns::heading(column, true, texts);
    lstGames->setHeadings(list);
    m_grouped->model().setHeadings(titles);
    m_grouped->model().setPlaysMark(texts.String405);
    // Widths follow the headings, so the managers are told only after both views have their new
    // headings.
    m_listColumns->headingsChanged();
    m_titleColumns->headingsChanged();
}
