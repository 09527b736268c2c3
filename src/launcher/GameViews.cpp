#include "launcher/GameViews.h"

#include "games/ChosenVersions.h"
#include "games/Favourites.h"
#include "launcher/DoubleClickWatch.h"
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
#include <QLabel>
#include <QMenu>
#include <QVarLengthArray>

#include <memory>
#include <utility>

GameViews::GameViews(QWidget &client, EdgeAnchors &anchors, QWidget &window, const GameCatalog::Sources &sources,
                     Favourites &favourites, ChosenVersions &chosen, const RecentGames &recent)
    : QObject(&window)
    , m_favourites(favourites)
    , m_chosenVersions(chosen)
{
    using Layout::add;
    // The line about the selected game takes the bottom of the list's classic place.
    lstGames = add<GameList>(&client, "lstGames", 1680, 480, 6135, 1035);
    lstGames->setUniformItemSizes(true);
    // The titles view: in the list's place, shown instead of it.
    treGames = add<GameTree>(&client, "treGames", 1680, 480, 6135, 1035);
    treGames->hide();
    new DoubleClickWatch(treGames->viewport(), [this] { Q_EMIT playRequested(); });
    connect(treGames, &GameTree::startRequested, this, &GameViews::startRequested);
    lblGameInfo = add<QLabel>(&client, "lblGameInfo", 1680, 1515, 6135, 225);
    m_gameInfo = new GameListInfo(*lstGames, *lblGameInfo, sources, this);
    // Also on empty space: Play then runs with an empty entry.
    new DoubleClickWatch(lstGames->viewport(), [this] { Q_EMIT playRequested(); });
    connect(lstGames, &GameList::startRequested, this, &GameViews::startRequested);
    anchors.anchor(lstGames, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors.anchor(treGames, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors.anchor(lblGameInfo, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    connect(lstGames, &QListWidget::itemSelectionChanged, this, &GameViews::selectionChanged);

    m_shown = new ShownGames(*lstGames, m_favourites, this);
    connect(m_shown, &ShownGames::changed, this, &GameViews::countsChanged);
    // Titles and publishers are found too, and the titles view keeps its order under a filter.
    m_shown->setOtherTexts([this](const QString &entry) { return m_gameInfo->catalog().matchTexts(entry); });
    connect(&m_gameInfo->catalog(), &GameCatalog::identified, m_shown, &ShownGames::otherTextsChanged);
    connect(m_shown, &ShownGames::changed, m_gameInfo, &GameListInfo::rowsChanged);

    m_grouped = new GroupedGames(*treGames, *lblGameInfo, m_gameInfo->catalog(), m_favourites, m_chosenVersions,
                                 recent, this);
    connect(m_grouped, &GroupedGames::rowsChanged, this, &GameViews::countsChanged);
    // A game row shows its chosen version, which a regrouping may change.
    connect(treGames->selectionModel(), &QItemSelectionModel::selectionChanged, this, &GameViews::selectionChanged);
    connect(m_grouped, &GroupedGames::rowsChanged, this, &GameViews::selectionChanged);
    treGames->setIconSize(lstGames->iconSize());
    m_grouped->model().setStar(ShownGames::starIcon(lstGames->iconSize().height()));

    // One order for both views; identification brings what it reads in batches.
    m_shown->setOrder([this](const QStringList &games) { return orderOfFiles(games); });
    m_grouped->model().setOrder([this](const QList<GameGroup> &games) { return orderOfGames(games); });
    m_reorderSoon.setSingleShot(true);
    m_reorderSoon.setInterval(250);
    connect(&m_reorderSoon, &QTimer::timeout, this, &GameViews::reorder);
    const auto reorderSoon = [this] {
        if (m_order != GameOrder::Key::Name && !m_reorderSoon.isActive())
            m_reorderSoon.start();
    };
    connect(&catalog(), &GameCatalog::identified, this, reorderSoon);
    connect(&catalog(), &GameCatalog::printsRead, this, [this, reorderSoon] {
        m_filePrints.clear();
        reorderSoon();
    });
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
    window.addAction(mnuFavourite);
    // triggered() toggles the check mark first; the game's state decides, not the mark.
    connect(mnuFavourite, &QAction::triggered, this, &GameViews::toggleFavourite);
    mnuFavouritesOnly = mnuGameList->addAction(QString());
    mnuFavouritesOnly->setObjectName(QStringLiteral("mnuFavouritesOnly"));
    mnuFavouritesOnly->setCheckable(true);
    mnuFavouritesOnly->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    window.addAction(mnuFavouritesOnly);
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
    connect(lstGames, &GameList::contextMenuWanted, this, &GameViews::showContextMenu);
    connect(treGames, &GameTree::contextMenuWanted, this, &GameViews::showContextMenu);
}

GameCatalog &GameViews::catalog() const
{
    return m_gameInfo->catalog();
}

void GameViews::setGames(const QString &folder, const QStringList &games, const QString &picked)
{
    m_filePrints.clear();
    // The list fills in steps; the folder's games are known at once.
    const auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_shown, &ShownGames::filled, this, [this, connection, folder, picked] {
        disconnect(*connection);
        m_gameInfo->listRefreshed(folder, m_shown->allGames());
        m_grouped->setGames(m_shown->allGames());
        selectGame(picked);
        Q_EMIT filled();
    });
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
    const QString picked = selectedGame();
    const bool focused = shownList()->hasFocus();
    m_grouped->setActive(on);
    if (!on && std::exchange(m_listOrderStale, false))
        m_shown->reorder();
    if (!on)
        m_shown->setFilter(m_filter);
    treGames->setVisible(on);
    lstGames->setVisible(!on);
    if (on)
        m_grouped->selectEntry(picked);
    else
        selectGame(picked);
    if (focused)
        shownList()->setFocus();
    Q_EMIT countsChanged();
    Q_EMIT selectionChanged();
}

bool GameViews::titlesShown() const
{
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
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void GameViews::selectGame(const QString &entry)
{
    if (entry.isEmpty())
        return;
    if (titlesShown()) {
        m_grouped->selectEntry(entry);
        return;
    }
    const QList<QListWidgetItem *> found = lstGames->findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return;
    lstGames->setCurrentItem(found.first());
    lstGames->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
}

bool GameViews::pickFirstIfNone()
{
    if (titlesShown())
        return m_grouped->selectFirstIfNone();
    if (lstGames->count() == 0)
        return false;
    if (lstGames->selectedItems().isEmpty())
        lstGames->setCurrentRow(0);
    return true;
}

int GameViews::shownCount() const
{
    return titlesShown() ? m_grouped->model().shownGameCount() : m_shown->shownCount();
}

int GameViews::allCount() const
{
    return titlesShown() ? int(m_grouped->model().games().size()) : m_shown->allCount();
}

void GameViews::followHistory(PlayHistory &history)
{
    m_history = &history;
    connect(&history, &PlayHistory::changed, this, [this] {
        if (GameOrder::readsPlays(m_order))
            reorder();
    });
    m_gameInfo->setPlayed([this](const QString &entry) {
        const std::optional<GamePrint> print = catalog().print(entry);
        return print ? playsLine(m_history->summary(*print)) : QString();
    });
    m_grouped->model().setPlayed([this](const GameGroup &game, int version) {
        const std::optional<PlaySummary> played = playedOf(game, version);
        return played ? playsLine(*played) : QString();
    });
}

void GameViews::setOrder(GameOrder::Key key)
{
    if (key == m_order)
        return;
    m_order = key;
    reorder();
    Q_EMIT orderChanged(key);
}

void GameViews::reorder()
{
    m_reorderSoon.stop();
    if (titlesShown()) {
        m_grouped->reorder();
        m_listOrderStale = true;
    } else {
        m_shown->reorder();
    }
}

QList<int> GameViews::orderOfFiles(const QStringList &games) const
{
    const bool plays = GameOrder::readsPlays(m_order);
    if (m_order == GameOrder::Key::Name || (plays && (!m_history || m_history->summaries().isEmpty())))
        return {};
    QList<GameOrder::Facts> facts(games.size());
    if (plays) {
        // Each file's print looked up once per folder and identification, not at every order.
        if (m_filePrints.size() != games.size()) {
            m_filePrints.clear();
            m_filePrints.reserve(games.size());
            for (const QString &entry : games)
                m_filePrints.append(catalog().print(entry).value_or(GamePrint{}));
        }
        const QHash<GamePrint, PlaySummary> &summaries = m_history->summaries();
        for (qsizetype i = 0; i < games.size(); ++i) {
            if (const auto found = summaries.constFind(m_filePrints.at(i)); found != summaries.cend())
                facts[i].setPlayed(*found);
        }
    } else {
        for (qsizetype i = 0; i < games.size(); ++i) {
            const GameInfo info = catalog().info(games.at(i));
            facts[i].year = info.year;
            facts[i].publisher = info.publisher;
        }
    }
    return GameOrder::order(m_order, facts);
}

QList<int> GameViews::orderOfGames(const QList<GameGroup> &games) const
{
    const bool plays = GameOrder::readsPlays(m_order);
    if (m_order == GameOrder::Key::Name || (plays && (!m_history || m_history->summaries().isEmpty())))
        return {};
    QList<GameOrder::Facts> facts(games.size());
    for (qsizetype i = 0; i < games.size(); ++i) {
        const GameGroup &game = games.at(i);
        if (plays) {
            facts[i].setPlayed(playedOf(game, -1).value_or(PlaySummary{}));
        } else {
            facts[i].year = game.year;
            facts[i].publisher = game.publisher;
        }
    }
    return GameOrder::order(m_order, facts);
}

// A version's print is in its facts (the catalogue puts an unknown file's there too); copies are
// the same ROM, and versions alike in print (copies shown) count once.
std::optional<PlaySummary> GameViews::playedOf(const GameGroup &game, int version) const
{
    if (!m_history)
        return std::nullopt;
    QVarLengthArray<GamePrint, 8> prints;
    const auto add = [&](const GameVersion &v) {
        const std::optional<GamePrint> print = v.info.romSize >= 0 ? GamePrint{v.info.romSize, v.info.romCrc}
                                                                   : catalog().print(v.entry);
        if (print && !prints.contains(*print))
            prints.append(*print);
    };
    if (version >= 0 && version < game.versions.size()) {
        add(game.versions.at(version));
    } else {
        for (const GameVersion &v : game.versions)
            add(v);
    }
    if (prints.isEmpty())
        return std::nullopt;
    const QHash<GamePrint, PlaySummary> &summaries = m_history->summaries();
    PlaySummary total;
    for (const GamePrint &print : prints) {
        const auto found = summaries.constFind(print);
        if (found == summaries.cend())
            continue;
        total.count += found->count;
        total.seconds += found->seconds;
        if (!total.lastStarted.isValid() || found->lastStarted > total.lastStarted)
            total.lastStarted = found->lastStarted;
    }
    return total;
}

QString GameViews::playsLine(const PlaySummary &played) const
{
    if (!m_history || !m_history->isKept() || !m_texts)
        return {};
    return playedText(played, *m_texts);
}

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
    if (!m_favourites.set(game, !m_favourites.contains(game), &error))
        Q_EMIT notSaved(NotSaved::Favourites, m_favourites.file(), error);
    m_shown->favouritesChanged();
    m_grouped->marksChanged();
}

void GameViews::playThisVersion()
{
    QString game, entry;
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
    mnuPlayThisVersion->setEnabled(titlesShown() && m_grouped->selectedVersion(&versionOf, &version));
    // A game not identified yet has no print to keep properties by.
    mnuGameProperties->setEnabled(!game.isEmpty() && catalog().info(game).romSize >= 0);
    mnuGameList->exec(globalPos);
    mnuFavourite->setEnabled(true); // Ctrl+B finds the selected game itself
    mnuPlayThisVersion->setEnabled(true);
}

void GameViews::retranslate(const LanguageTexts &texts)
{
    m_texts = &texts;
    // Names for screen readers where no caption says what a control is.
    AccessibleNames::setName(lstGames, texts.String80);
    AccessibleNames::setName(treGames, texts.String80);
    m_grouped->model().setTexts(texts.String180, texts.String183);
    mnuFavourite->setText(texts.String64);
    mnuFavouritesOnly->setText(texts.String65);
    mnuPlayThisVersion->setText(texts.String182);
    mnuGameProperties->setText(texts.String320);
}
