// The game lists' columns: shown as the window grows, a click on a heading sorting by it (again:
// the other way round) as Options > Sort by does, ties by name and what is unknown last; the
// sort, the columns' order and widths kept for the next start; a version's own facts in its
// row, and the version a game row starts marked.

#include "games/GameCatalog.h"
#include "games/GameStore.h"
#include "games/GamesTestSupport.h"
#include "launcher/GameList.h"
#include "launcher/LaunchRig.h"
#include "launcher/OwnSoftwareList.h"
#include "launcher/TitlesView.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace columnstest {

using gamestest::ListedGame;
using namespace launchtest;

const QByteArray kRiver = romBytes(4096, 601);
const QByteArray kRiverPal = romBytes(4096, 602);
const QByteArray kFrogger = romBytes(2048, 603);
const QByteArray kCombat = romBytes(2048, 604);
const QByteArray kArk = romBytes(4096, 605);
const QByteArray kHomebrew = romBytes(4096, 606);

const QList<ListedGame> kList = {
    {"River Raid", "Activision", "1982", "", kRiver, {}, "riverrai"},
    {"River Raid (PAL)", "HES", "1990", "", kRiverPal, {}, "riverraipal", "riverrai"},
    {"Frogger", "Parker Brothers", "1982", "", kFrogger, {}, "frogger"},
    {"Combat", "Atari", "1977", "", kCombat, {}, "combat"},
    {"Cosmic Ark (SECAM)", "Imagic", "1982", "", kArk, {}, "cosmicark"},
};

QDateTime day(int year, int month, int date)
{
    return QDateTime(QDate(year, month, date), QTime(12, 0), Qt::UTC);
}

// The folder (one file the list does not know) and the plays a run before kept of it.
void fill(const LaunchRig &rig)
{
    rig.writeRom(QStringLiteral("RIVERRAI.BIN"), kRiver);
    rig.writeRom(QStringLiteral("RIVERPAL.BIN"), kRiverPal);
    rig.writeRom(QStringLiteral("FROGGER.BIN"), kFrogger);
    rig.writeRom(QStringLiteral("COMBAT.BIN"), kCombat);
    rig.writeRom(QStringLiteral("ARK.BIN"), kArk);
    rig.writeRom(QStringLiteral("homebrew.bin"), kHomebrew);
    GameStore store(rig.program.file(QStringLiteral("games.sqlite")));
    const struct
    {
        QByteArray rom;
        QDateTime started;
        qint64 seconds;
    } plays[] = {
        {kRiver, day(2020, 3, 1), 600},     {kRiver, day(2020, 3, 5), 1200}, {kRiverPal, day(2020, 1, 1), 3600},
        {kFrogger, day(2021, 6, 10), 60},   {kHomebrew, day(2019, 1, 1), 8400},
    };
    for (const auto &play : plays) {
        const qint64 id = store.beginPlay({play.rom.size(), gamestest::crc32(play.rom)}, play.started).value;
        ASSERT_TRUE(store.finishPlay(id, play.seconds, {PlayEnd::Kind::Exited, 0}).ok());
    }
}

// Shown once its games are identified; `window` as it was opened.
std::unique_ptr<frmPri> known(std::unique_ptr<frmPri> window)
{
    auto *catalog = window->findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !catalog->isBusy() && catalog->knownCount() == 5; }, 30000));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

std::unique_ptr<frmPri> openKnown(LaunchRig &rig, const QByteArray &more = {})
{
    // The pane turned off: the list has the window's width.
    return known(rig.open("ShowDetails=0\n" + more));
}

QHeaderView *header(const frmPri &window)
{
    if (titlesview::isShown(window))
        return titlesview::gameTree(window)->header();
    return child<GameList>(&window, "lstGames")->header();
}

// The headings shown, left to right; none while the header is hidden.
QStringList shownHeadings(const frmPri &window)
{
    QStringList headings;
    const QHeaderView *h = header(window);
    if (h->isHidden())
        return headings;
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (!h->isSectionHidden(logical))
            headings << h->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return headings;
}

// The rows shown: the file names, or the titles view's game rows.
QStringList rows(const frmPri &window)
{
    QStringList out;
    if (titlesview::isShown(window)) {
        const QAbstractItemModel *model = titlesview::gameTree(window)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, 0).data().toString();
        return out;
    }
    auto *list = child<QListWidget>(&window, "lstGames");
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}

// A click on the heading named `heading`, as the mouse gives it.
void clickHeading(const frmPri &window, const QString &heading)
{
    QHeaderView *h = header(window);
    for (int logical = 0; logical < h->count(); ++logical) {
        if (h->model()->headerData(logical, Qt::Horizontal).toString() != heading)
            continue;
        ASSERT_FALSE(h->isSectionHidden(logical)) << heading.toStdString();
        const QPoint at(h->sectionViewportPosition(logical) + h->sectionSize(logical) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        return;
    }
    FAIL() << "no heading " << heading.toStdString();
}

void widen(frmPri &window, int width)
{
    window.resize(width, window.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() == width; }));
}

// What the screen shows of `widget`: the window's drawing as last put there.
QImage onScreen(const QWidget &widget)
{
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What `widget` would draw now.
QImage drawnNow(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace columnstest

using namespace columnstest;

// At the classic size the list is as it always was; wider, more columns show, in order, as many
// as fit beside the first at its classic width; the header shows with them.
TEST(GameColumns, ColumnsShowAsTheWindowGrows)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fill(rig);
    auto w = openKnown(rig);
    const QStringList fileHeadings{"File name", "Publisher", "Year", "TV system", "Last played", "Time played"};
    const QStringList titleHeadings{"Title", "Publisher", "Year", "TV system", "Versions", "Last played", "Time played"};
    const int classic = w->width();
    for (bool titles : {false, true}) {
        SCOPED_TRACE(titles ? "titles" : "file names");
        child<QAction>(w.get(), "mnuTitles")->setChecked(titles);
        widen(*w, classic);
        EXPECT_TRUE(header(*w)->isHidden()) << "one column at the classic size";
        qsizetype before = 1;
        for (int grown : {100, 200, 300, 450, 700, 1100}) {
            SCOPED_TRACE(grown);
            widen(*w, classic + grown);
            const QStringList shown = shownHeadings(*w);
            const QStringList &all = titles ? titleHeadings : fileHeadings;
            EXPECT_EQ(shown, all.mid(0, shown.size())) << "in order";
            EXPECT_NE(shown.size(), 1) << "a header only over several columns";
            const qsizetype count = std::max<qsizetype>(shown.size(), 1);
            EXPECT_GE(count, before) << "never fewer as it grows";
            before = count;
            // The first keeps at least its classic width.
            if (!shown.isEmpty())
                EXPECT_GE(header(*w)->sectionSize(0), 390);
        }
        EXPECT_EQ(before, titles ? titleHeadings.size() : fileHeadings.size()) << "all at a wide window";
        widen(*w, classic);
        EXPECT_TRUE(header(*w)->isHidden());
    }
}

// A click on a heading sorts by its column, a second the other way round; ties by name, what is
// unknown (not in the list, never played) last either way. The same choice as Options > Sort by.
TEST(GameColumns, AClickOnAHeadingSortsByIt)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fill(rig);
    auto w = openKnown(rig);
    widen(*w, 1800);
    using Rows = QStringList;
    const Rows files{"ARK.BIN", "COMBAT.BIN", "FROGGER.BIN", "homebrew.bin", "RIVERPAL.BIN", "RIVERRAI.BIN"};
    const QString river = QStringLiteral("River Raid \u2014 2 versions");
    const struct
    {
        bool titles;
        const char *heading;
        Rows once;
        Rows twice;
        const char *menuEntry;
    } cases[] = {
        {false, "Publisher", {"RIVERRAI.BIN", "COMBAT.BIN", "RIVERPAL.BIN", "ARK.BIN", "FROGGER.BIN", "homebrew.bin"},
         {"FROGGER.BIN", "ARK.BIN", "RIVERPAL.BIN", "COMBAT.BIN", "RIVERRAI.BIN", "homebrew.bin"}, "mnuSortPublisher"},
        {false, "Year", {"COMBAT.BIN", "ARK.BIN", "FROGGER.BIN", "RIVERRAI.BIN", "RIVERPAL.BIN", "homebrew.bin"},
         {"RIVERPAL.BIN", "ARK.BIN", "FROGGER.BIN", "RIVERRAI.BIN", "COMBAT.BIN", "homebrew.bin"}, "mnuSortYear"},
        {false, "TV system", {"COMBAT.BIN", "FROGGER.BIN", "RIVERRAI.BIN", "RIVERPAL.BIN", "ARK.BIN", "homebrew.bin"},
         {"ARK.BIN", "RIVERPAL.BIN", "COMBAT.BIN", "FROGGER.BIN", "RIVERRAI.BIN", "homebrew.bin"}, "mnuSortTvSystem"},
        {false, "Last played", {"FROGGER.BIN", "RIVERRAI.BIN", "RIVERPAL.BIN", "homebrew.bin", "ARK.BIN", "COMBAT.BIN"},
         {"homebrew.bin", "RIVERPAL.BIN", "RIVERRAI.BIN", "FROGGER.BIN", "ARK.BIN", "COMBAT.BIN"}, "mnuSortLastPlayed"},
        {false, "Time played", {"homebrew.bin", "RIVERPAL.BIN", "RIVERRAI.BIN", "FROGGER.BIN", "ARK.BIN", "COMBAT.BIN"},
         {"FROGGER.BIN", "RIVERRAI.BIN", "RIVERPAL.BIN", "homebrew.bin", "ARK.BIN", "COMBAT.BIN"}, "mnuSortMostPlayed"},
        // Already in the order by name: a click turns it round, a second back.
        {false, "File name", {"RIVERRAI.BIN", "RIVERPAL.BIN", "homebrew.bin", "FROGGER.BIN", "COMBAT.BIN", "ARK.BIN"},
         files, "mnuSortName"},
        {true, "Title", {river, "homebrew.bin", "Frogger", "Cosmic Ark (SECAM)", "Combat"},
         {"Combat", "Cosmic Ark (SECAM)", "Frogger", "homebrew.bin", river}, "mnuSortName"},
        {true, "Publisher", {river, "Combat", "Cosmic Ark (SECAM)", "Frogger", "homebrew.bin"},
         {"Frogger", "Cosmic Ark (SECAM)", "Combat", river, "homebrew.bin"}, "mnuSortPublisher"},
        {true, "Year", {"Combat", "Cosmic Ark (SECAM)", "Frogger", river, "homebrew.bin"},
         {"Cosmic Ark (SECAM)", "Frogger", river, "Combat", "homebrew.bin"}, "mnuSortYear"},
        {true, "TV system", {"Combat", "Frogger", river, "Cosmic Ark (SECAM)", "homebrew.bin"},
         {"Cosmic Ark (SECAM)", "Combat", "Frogger", river, "homebrew.bin"}, "mnuSortTvSystem"},
        {true, "Versions", {river, "Combat", "Cosmic Ark (SECAM)", "Frogger", "homebrew.bin"},
         {"Combat", "Cosmic Ark (SECAM)", "Frogger", river, "homebrew.bin"}, "mnuSortVersions"},
        // A game row adds up its versions' plays.
        {true, "Last played", {"Frogger", river, "homebrew.bin", "Combat", "Cosmic Ark (SECAM)"},
         {"homebrew.bin", river, "Frogger", "Combat", "Cosmic Ark (SECAM)"}, "mnuSortLastPlayed"},
        {true, "Time played", {"homebrew.bin", river, "Frogger", "Combat", "Cosmic Ark (SECAM)"},
         {"Frogger", river, "homebrew.bin", "Combat", "Cosmic Ark (SECAM)"}, "mnuSortMostPlayed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.titles ? "titles, " : "file names, ") + c.heading);
        child<QAction>(w.get(), "mnuTitles")->setChecked(c.titles);
        // From the order by name each time, as Options > Sort by gives it.
        child<QAction>(w.get(), "mnuSortName")->trigger();
        clickHeading(*w, QLatin1String(c.heading));
        EXPECT_TRUE(QTest::qWaitFor([&] { return rows(*w) == c.once; }));
        EXPECT_EQ(rows(*w), c.once);
        EXPECT_TRUE(child<QAction>(w.get(), c.menuEntry)->isChecked()) << "the menu shows the same choice";
        clickHeading(*w, QLatin1String(c.heading));
        EXPECT_EQ(rows(*w), c.twice) << "the other way round";
        EXPECT_TRUE(child<QAction>(w.get(), c.menuEntry)->isChecked());
    }
    // The menu's choice shows on the heading it is.
    child<QAction>(w.get(), "mnuSortYear")->trigger();
    EXPECT_EQ(header(*w)->sortIndicatorSection(), 2);
    EXPECT_TRUE(header(*w)->isSortIndicatorShown());
}

// The sort, the columns' order and their widths come back at the next start.
TEST(GameColumns, TheSortAndTheColumnsAreKeptForTheNextStart)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fill(rig);
    auto w = openKnown(rig, "ShowTitles=1\n");
    widen(*w, 1800);
    clickHeading(*w, QStringLiteral("Year"));
    clickHeading(*w, QStringLiteral("Year"));
    const QStringList reversedByYear = rows(*w);
    QHeaderView *h = header(*w);
    h->moveSection(h->visualIndex(2), 1); // Year before Publisher
    h->resizeSection(1, 190);             // Publisher wider
    const QStringList headings = shownHeadings(*w);
    ASSERT_EQ(headings.mid(0, 3), (QStringList{"Title", "Year", "Publisher"}));
    w->close();
    w.reset();
    const QByteArray saved = rig.program.readSettings();
    for (const char *line : {"SortBy=Year\n", "SortReversed=1\n", "TitleColumns=Year:"})
        EXPECT_NE(saved.indexOf(line), -1) << line << "\n" << saved.constData();
    EXPECT_NE(saved.indexOf(",Publisher:190,"), -1) << saved.constData();

    auto again = known(rig.program.openMainWindow());
    widen(*again, 1800);
    EXPECT_EQ(rows(*again), reversedByYear);
    EXPECT_EQ(shownHeadings(*again), headings);
    EXPECT_EQ(header(*again)->sectionSize(1), 190);
    EXPECT_EQ(header(*again)->sortIndicatorSection(), 2);
    EXPECT_TRUE(child<QAction>(again.get(), "mnuSortYear")->isChecked());
}

// A version's row shows its own publisher, year and TV system; its game's row the game's, and
// how many versions; the version the game row starts is marked, and said to play.
TEST(GameColumns, VersionRowsShowTheirOwnFacts)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fill(rig);
    auto w = openKnown(rig, "ShowTitles=1\n");
    widen(*w, 1800);
    GameTree *tree = titlesview::gameTree(*w);
    const QAbstractItemModel *model = tree->model();
    QModelIndex river;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString().startsWith(QLatin1String("River Raid")))
            river = model->index(row, 0);
    }
    ASSERT_TRUE(river.isValid());
    auto cells = [&](const QModelIndex &row) {
        QStringList out;
        for (int column = 1; column <= 4; ++column)
            out << model->index(row.row(), column, row.parent()).data().toString();
        return out;
    };
    EXPECT_EQ(cells(river), (QStringList{"Activision", "1982", "NTSC", "2"}));
    EXPECT_EQ(cells(model->index(0, 0, river)), (QStringList{"Activision", "1982", "NTSC", ""}));
    EXPECT_EQ(cells(model->index(1, 0, river)), (QStringList{"HES", "1990", "PAL", ""}));
    // The parent is the version the game row starts.
    EXPECT_TRUE(model->index(0, 0, river).data(GameTreeModel::MarkedRole).toBool());
    EXPECT_FALSE(model->index(1, 0, river).data(GameTreeModel::MarkedRole).toBool());
    EXPECT_EQ(model->index(0, 0, river).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("plays River Raid \u2014 RIVERRAI.BIN"));
    // Played last: that version now starts the game row, and carries the mark.
    LaunchRig::play(*w, QStringLiteral("RIVERPAL.BIN"));
    EXPECT_FALSE(rig.waitForLaunch().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->index(1, 0, river).data(GameTreeModel::MarkedRole).toBool(); }));
    EXPECT_FALSE(model->index(0, 0, river).data(GameTreeModel::MarkedRole).toBool());
}

// A file identified again while the list shows: its row's columns on the screen say what is
// known now, without the row being picked or scrolled.
TEST(GameColumns, TheColumnsOnTheScreenFollowTheIdentification)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fill(rig);
    auto w = openKnown(rig);
    widen(*w, 1800);
    QWidget *rows = child<GameList>(w.get(), "lstGames")->viewport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen(*rows) == drawnNow(*rows); }));
    const QImage before = onScreen(*rows);

    // Combat (Atari, 1977) becomes River Raid (PAL) (HES, 1990) in the same file.
    rig.writeRom(QStringLiteral("COMBAT.BIN"), kRiverPal);
    auto *catalog = w->findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
    QSignalSpy ended(catalog, &GameCatalog::finished);
    catalog->identify(rig.romDir(), {"ARK.BIN", "COMBAT.BIN", "FROGGER.BIN", "homebrew.bin", "RIVERPAL.BIN",
                                     "RIVERRAI.BIN"});
    ASSERT_TRUE(ended.wait(30000));
    ASSERT_NE(drawnNow(*rows), before) << "the row has something new to show";
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(*rows) == drawnNow(*rows); }));
}

// A new order in the titles view moves the games' rows: the game opened stays open with its
// versions under it, the version picked stays picked, the ▶ stays on its version, and a filter
// that opened a game for some of its versions keeps showing just those.
TEST(GameColumns, ASortKeepsTheTitlesViewsOpenedGamesAndPick)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fill(rig);
    auto w = openKnown(rig, "ShowTitles=1\n");
    widen(*w, 1800);
    GameTree *tree = titlesview::gameTree(*w);
    const QString river = QStringLiteral("River Raid \u2014 2 versions");
    const QStringList versions{QStringLiteral("  River Raid \u2014 RIVERRAI.BIN"),
                               QStringLiteral("  River Raid (PAL) \u2014 RIVERPAL.BIN")};
    // The games in order, River Raid's versions after it.
    const auto opened = [&](QStringList games) {
        games.insert(games.indexOf(river) + 1, versions.at(1));
        games.insert(games.indexOf(river) + 1, versions.at(0));
        return games;
    };
    const auto marked = [&] {
        QStringList out;
        const QStringList entries = titlesview::entries(*w);
        const QStringList marks = titlesview::rows(*w, GameTreeModel::MarkedRole);
        for (int row = 0; row < marks.size(); ++row) {
            if (marks.at(row).trimmed() == QLatin1String("true"))
                out << entries.at(row).trimmed();
        }
        return out;
    };
    child<QAction>(w.get(), "mnuSortName")->trigger();
    ASSERT_TRUE(tree->selectEntry(QStringLiteral("RIVERPAL.BIN")));
    ASSERT_EQ(marked(), QStringList{QStringLiteral("RIVERRAI.BIN")});
    const struct
    {
        const char *menuEntry; // else the heading, clicked
        const char *heading;
        QStringList games;
    } steps[] = {
        {"mnuSortYear", nullptr, {"Combat", "Cosmic Ark (SECAM)", "Frogger", river, "homebrew.bin"}},
        {nullptr, "Year", {"Cosmic Ark (SECAM)", "Frogger", river, "Combat", "homebrew.bin"}},
        {"mnuSortPublisher", nullptr, {river, "Combat", "Cosmic Ark (SECAM)", "Frogger", "homebrew.bin"}},
        {"mnuSortLastPlayed", nullptr, {"Frogger", river, "homebrew.bin", "Combat", "Cosmic Ark (SECAM)"}},
        {nullptr, "Title", {"Combat", "Cosmic Ark (SECAM)", "Frogger", "homebrew.bin", river}},
        {nullptr, "Title", {river, "homebrew.bin", "Frogger", "Cosmic Ark (SECAM)", "Combat"}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.menuEntry ? step.menuEntry : step.heading);
        if (step.menuEntry)
            child<QAction>(w.get(), step.menuEntry)->trigger();
        else
            clickHeading(*w, QLatin1String(step.heading));
        EXPECT_TRUE(QTest::qWaitFor([&] { return titlesview::rows(*w) == opened(step.games); }))
            << titlesview::rows(*w).join(u'|').toStdString();
        EXPECT_EQ(titlesview::picked(*w), QStringLiteral("RIVERPAL.BIN"));
        EXPECT_EQ(titlesview::currentRow(*w).parent().data().toString(), river);
        EXPECT_EQ(marked(), QStringList{QStringLiteral("RIVERRAI.BIN")});
    }
    // Words only the PAL version holds: its game shows opened on it alone, in every order.
    child<QLineEdit>(w.get(), "txtFilter")->setText(QStringLiteral("HES"));
    const QStringList filtered{river, versions.at(1)};
    EXPECT_TRUE(QTest::qWaitFor([&] { return titlesview::rows(*w) == filtered; }))
        << titlesview::rows(*w).join(u'|').toStdString();
    for (const char *entry : {"mnuSortYear", "mnuSortMostPlayed", "mnuSortName"}) {
        SCOPED_TRACE(entry);
        child<QAction>(w.get(), entry)->trigger();
        EXPECT_EQ(titlesview::rows(*w), filtered);
        EXPECT_EQ(titlesview::picked(*w), QStringLiteral("RIVERPAL.BIN"));
    }
}

