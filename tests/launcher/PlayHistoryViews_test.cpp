// What was played, where the player looks: the details pane and each row's tooltip (a game row
// of the titles view adds up its versions), both views in the order chosen under Options >
// Sort by (kept as SortBy), the history forgotten from the pane's menu and exported as CSV.

#include "games/GameCatalog.h"
#include "games/GameStore.h"
#include "games/GamesTestSupport.h"
#include "launcher/LaunchRig.h"
#include "launcher/OwnSoftwareList.h"
#include "launcher/TitlesView.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace historyviewstest {

using gamestest::ListedGame;
using namespace launchtest;

// kHomebrew is written to the folder but is not in kList, so no software-list entry names it: it
// keeps its file name in both views and has an empty Title in the CSV export.
const QByteArray kRiver = romBytes(4096, 501);
const QByteArray kRiverPal = romBytes(4096, 502);
const QByteArray kFrogger = romBytes(2048, 503);
const QByteArray kCombat = romBytes(2048, 504);
const QByteArray kHomebrew = romBytes(4096, 505);

// The PAL entry carries an extra field holding riverrai, the first entry's short name, and the
// titles view shows the two as one game, "River Raid — 2 versions", whose history adds up both.
const QList<ListedGame> kList = {
    {"River Raid", "Activision", "1982", "", kRiver, {}, "riverrai"},
    {"River Raid (PAL)", "Activision", "1982", "", kRiverPal, {}, "riverraipal", "riverrai"},
    {"Frogger", "Parker Brothers", "1982", "", kFrogger, {}, "frogger"},
    {"Combat", "Atari", "1977", "", kCombat, {}, "combat"},
};

// fill never tells the store a file name, so plays reach a row only through this print of the
// ROM's size and CRC-32.
GamePrint printOf(const QByteArray &rom)
{
    return {rom.size(), gamestest::crc32(rom)};
}

// Noon UTC falls on the same calendar date in every zone less than twelve hours from UTC, so the
// dates in the expected texts do not depend on the machine's time zone.
QDateTime day(int year, int month, int date)
{
    return QDateTime(QDate(year, month, date), QTime(12, 0), Qt::UTC);
}

// The folder, and what a launcher before this one kept of it.
void fill(const LaunchRig &rig)
{
    rig.writeRom(QStringLiteral("RIVERRAI.BIN"), kRiver);
    rig.writeRom(QStringLiteral("RIVERPAL.BIN"), kRiverPal);
    rig.writeRom(QStringLiteral("FROGGER.BIN"), kFrogger);
    rig.writeRom(QStringLiteral("COMBAT.BIN"), kCombat);
    rig.writeRom(QStringLiteral("homebrew.bin"), kHomebrew);
    // The history is written into the program folder's database before any window opens, so the
    // window finds it as plays from an earlier run.
    GameStore store(rig.program.file(QStringLiteral("games.sqlite")));
    // Per file this gives RIVERRAI 2 plays, 600 + 1200 = 1800 s, last March 5, 2020; RIVERPAL 1
    // play, 3600 s; FROGGER 60 s; homebrew.bin 8400 s; COMBAT none.
    const struct
    {
        QByteArray rom;
        QDateTime started;
        qint64 seconds;
    } plays[] = {
        {kRiver, day(2020, 3, 1), 600},
        {kRiver, day(2020, 3, 5), 1200},
        {kRiverPal, day(2020, 1, 1), 3600},
        {kFrogger, day(2021, 6, 10), 60},
        {kHomebrew, day(2019, 1, 1), 8400},
    };
    for (const auto &play : plays) {
        // beginPlay's value is the new play's id, which finishPlay needs to record the length and
        // an Exited end with code 0.
        const qint64 id = store.beginPlay(printOf(play.rom), play.started).value;
        ASSERT_TRUE(store.finishPlay(id, play.seconds, {PlayEnd::Kind::Exited, 0}).ok());
    }
}

// The window once identification has ended and the history is read.
std::unique_ptr<frmPri> openKnown(LaunchRig &rig, const QByteArray &more = {})
{
    // ShowDetails=1 turns on the details pane that paneSays reads; because the prefix ends in a
    // newline, `more` starts on a line of its own.
    auto window = rig.open("ShowDetails=1\n" + more);
    auto *catalog = window->findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
    // Four known games are the four kList entries; homebrew.bin stays unidentified. Identification
    // may take up to 30 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !catalog->isBusy() && catalog->knownCount() == 4; }, 30000));
    auto *history = window->findChild<QObject *>(QStringLiteral("playHistory"));
    EXPECT_TRUE(history);
    // Five rows: the four known files plus homebrew.bin.
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QListWidget>(window.get(), "lstGames")->count() == 5; }));
    // The window is shown and exposed so that row rectangles and tooltip events in toolTipOf act
    // on a laid-out viewport.
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

QStringList listRows(const frmPri &window)
{
    QStringList rows;
    auto *list = child<QListWidget>(&window, "lstGames");
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

QString picked(const frmPri &window)
{
    const QList<QListWidgetItem *> selected = child<QListWidget>(&window, "lstGames")->selectedItems();
    // With nothing selected this gives an empty string, which no expected file name equals.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void pick(const frmPri &window, const QString &entry)
{
    auto *list = child<QListWidget>(&window, "lstGames");
    // The whole row text must match exactly one row; setCurrentItem then moves the selection,
    // which the details pane follows.
    const auto found = list->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry.toStdString();
    list->setCurrentItem(found.first());
}

QString toolTipOf(const frmPri &window, const QString &entry)
{
    auto *list = child<QListWidget>(&window, "lstGames");
    const auto found = list->findItems(entry, Qt::MatchExactly);
    // A missing row gives a text no expectation ends with, instead of using a null item.
    if (found.isEmpty())
        return QStringLiteral("(no row)");
    // A ToolTip help event at the row's centre, sent straight to the viewport, makes the list show
    // that row's tooltip, and QToolTip::text() reads it back.
    const QPoint at = list->visualItemRect(found.first()).center();
    QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    return QToolTip::text();
}

// The details pane's last line.
QString paneSays(const frmPri &window)
{
    // The pane's text is split on newlines, and its last line is the one that describes the plays.
    return child<QLabel>(&window, "lblDetails")->text().split(QLatin1Char('\n')).constLast();
}

// RIVERRAI alone: 2 plays, 1800 s = 30 min, last on March 5, 2020.
const QString kRiverPlayed = QStringLiteral("Played 2 times \u00b7 30 min \u00b7 last played March 5, 2020");

} // namespace historyviewstest

using namespace historyviewstest;

TEST(PlayHistoryViews, ThePaneAndTheTooltipsSayWhatWasPlayed)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fill(rig);
    auto w = openKnown(rig);
    const struct
    {
        const char *entry;
        QString played;
    } cases[] = {
        {"RIVERRAI.BIN", kRiverPlayed},
        {"RIVERPAL.BIN", QStringLiteral("Played once \u00b7 1 h \u00b7 last played January 1, 2020")},
        {"homebrew.bin", QStringLiteral("Played once \u00b7 2 h 20 min \u00b7 last played January 1, 2019")},
        {"COMBAT.BIN", QStringLiteral("Never played")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        pick(*w, QLatin1String(c.entry));
        // The pane is filled after the selection changes, so it is polled for up to 10 s. The
        // tooltip must end in the same line after a newline.
        EXPECT_TRUE(QTest::qWaitFor([&] { return paneSays(*w) == c.played; }, 10000)) << paneSays(*w).toStdString();
        EXPECT_TRUE(toolTipOf(*w, QLatin1String(c.entry)).endsWith(QLatin1Char('\n') + c.played))
            << toolTipOf(*w, QLatin1String(c.entry)).toStdString();
    }

    // The titles view: a game row adds up its versions, a version row says its own.
    child<QAction>(w.get(), "mnuTitles")->trigger();
    ASSERT_TRUE(titlesview::isShown(*w));
    // rows holds the tooltip role and shown holds the display text, so one index reaches the same
    // row in both.
    const QStringList rows = titlesview::rows(*w, Qt::ToolTipRole);
    const QStringList shown = titlesview::rows(*w);
    const qsizetype river = shown.indexOf(QStringLiteral("River Raid \u2014 2 versions"));
    // indexOf gives -1 when the grouped row is missing; the assertion stops the test before
    // rows.at(-1).
    ASSERT_GE(river, 0) << shown.join(u'|').toStdString();
    // Both versions: 2 + 1 = 3 plays, 1800 + 3600 = 5400 s = 1 h 30 min, last play the later of
    // March 5 and January 1, 2020.
    const QString total = QStringLiteral("Played 3 times \u00b7 1 h 30 min \u00b7 last played March 5, 2020");
    EXPECT_TRUE(rows.at(river).endsWith(QLatin1Char('\n') + total)) << rows.at(river).toStdString();
    // Selecting the game row in the tree puts the same total into the pane.
    titlesview::gameTree(*w)->setCurrentIndex(titlesview::gameTree(*w)->model()->index(int(river), 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return paneSays(*w) == total; })) << paneSays(*w).toStdString();
    // The line under the list stays one line, without the plays.
    EXPECT_FALSE(child<QLabel>(w.get(), "lblGameInfo")->text().contains(QStringLiteral("Played")));
}

TEST(PlayHistoryViews, BothViewsFollowTheOrderChosenAndKeepThePick)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fill(rig);
    auto w = openKnown(rig);
    // Name order ignores case (homebrew.bin falls between FROGGER and RIVERPAL). Never-played
    // Combat goes last by last played. Most played goes by seconds, not by count: RIVERPAL's 3600
    // s beats RIVERRAI's 1800 s from two plays, and homebrew's 8400 s beats the River Raid group's
    // 5400 s. Rows without year or publisher (homebrew.bin) go last.
    const struct
    {
        const char *entry;
        QStringList files;
        QStringList games;
    } orders[] = {
        {"mnuSortName",
         {"COMBAT.BIN", "FROGGER.BIN", "homebrew.bin", "RIVERPAL.BIN", "RIVERRAI.BIN"},
         {"Combat", "Frogger", "homebrew.bin", "River Raid \u2014 2 versions"}},
        {"mnuSortLastPlayed",
         {"FROGGER.BIN", "RIVERRAI.BIN", "RIVERPAL.BIN", "homebrew.bin", "COMBAT.BIN"},
         {"Frogger", "River Raid \u2014 2 versions", "homebrew.bin", "Combat"}},
        {"mnuSortMostPlayed",
         {"homebrew.bin", "RIVERPAL.BIN", "RIVERRAI.BIN", "FROGGER.BIN", "COMBAT.BIN"},
         {"homebrew.bin", "River Raid \u2014 2 versions", "Frogger", "Combat"}},
        {"mnuSortYear",
         {"COMBAT.BIN", "FROGGER.BIN", "RIVERPAL.BIN", "RIVERRAI.BIN", "homebrew.bin"},
         {"Combat", "Frogger", "River Raid \u2014 2 versions", "homebrew.bin"}},
        {"mnuSortPublisher",
         {"RIVERPAL.BIN", "RIVERRAI.BIN", "COMBAT.BIN", "FROGGER.BIN", "homebrew.bin"},
         {"River Raid \u2014 2 versions", "Combat", "Frogger", "homebrew.bin"}},
    };
    // Frogger is picked and starred before any sort, so each order can check that the selection
    // and the star stay on the same file.
    pick(*w, QStringLiteral("FROGGER.BIN"));
    child<QAction>(w.get(), "mnuFavourite")->trigger();
    const auto starred = [&] {
        QStringList rows;
        auto *list = child<QListWidget>(w.get(), "lstGames");
        for (int row = 0; row < list->count(); ++row) {
            // A row that has any decoration counts as starred.
            if (list->item(row)->data(Qt::DecorationRole).isValid())
                rows << list->item(row)->text();
        }
        return rows;
    };
    for (int i = 0; i < int(std::size(orders)); ++i) {
        const auto &o = orders[i];
        SCOPED_TRACE(o.entry);
        QAction *entry = child<QAction>(w.get(), o.entry);
        EXPECT_TRUE(entry->isCheckable());
        // The five sort actions take Ctrl+1 to Ctrl+5 in the table's order, i = 0 giving Ctrl+1.
        EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | (Qt::Key_1 + i)));
        entry->trigger();
        EXPECT_TRUE(entry->isChecked());
        EXPECT_EQ(listRows(*w), o.files);
        EXPECT_EQ(picked(*w), QStringLiteral("FROGGER.BIN"));
        // The favourite's star goes with it.
        EXPECT_EQ(starred(), QStringList{QStringLiteral("FROGGER.BIN")});
    }
    // The filter narrows the order it finds.
    child<QAction>(w.get(), "mnuSortMostPlayed")->trigger();
    // "er" matches RIVERPAL, RIVERRAI and FROGGER, which stay in most-played order: 3600, 1800,
    // then 60 s.
    child<QLineEdit>(w.get(), "txtFilter")->setText(QStringLiteral("er"));
    EXPECT_EQ(listRows(*w), (QStringList{"RIVERPAL.BIN", "RIVERRAI.BIN", "FROGGER.BIN"}));
    child<QLineEdit>(w.get(), "txtFilter")->clear();

    // The titles view the same, a game row by its versions together; the game picked stays.
    child<QAction>(w.get(), "mnuTitles")->trigger();
    // A game row sorts by its versions' combined values, such as 5400 s or the March 5 last play
    // for River Raid.
    for (const auto &o : orders) {
        SCOPED_TRACE(o.entry);
        child<QAction>(w.get(), o.entry)->trigger();
        EXPECT_EQ(titlesview::rows(*w), o.games);
        EXPECT_EQ(titlesview::picked(*w), QStringLiteral("FROGGER.BIN"));
    }
    // Back to the file names, which took the order meanwhile.
    child<QAction>(w.get(), "mnuTitles")->trigger();
    // orders[4] is the publisher order, the last one triggered in the titles view.
    EXPECT_EQ(listRows(*w), orders[4].files);

    // Kept for the next start, where both views come in that order.
    child<QAction>(w.get(), "mnuSortMostPlayed")->trigger();
    // The window is closed and destroyed before the settings are read, so that its exit writes
    // have run.
    w->close();
    w.reset();
    EXPECT_NE(rig.program.readSettings().indexOf("SortBy=MostPlayed\n"), -1);
    auto again = rig.program.openMainWindow();
    EXPECT_TRUE(child<QAction>(again.get(), "mnuSortMostPlayed")->isChecked());
    // orders[2] is the most-played file order, polled because the history is read after the window
    // opens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listRows(*again) == orders[2].files; }, 10000))
        << listRows(*again).join(u' ').toStdString();
}

TEST(PlayHistoryViews, ThePaneForgetsAGamesHistoryAndFileExportsIt)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fill(rig);
    auto w = openKnown(rig);

    // Exported first, the latest played first.
    const QString csv = rig.program.file(QStringLiteral("history.csv"));
    // The prompts answer the next save dialog with csv.
    rig.program.prompts.queueSaveFile(csv);
    child<QAction>(w.get(), "mnuExportPlays")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(csv); }, 10000));
    // The Print column is the size, a colon and the upper-case CRC text, for example 2048:<CRC>
    // for Frogger.
    const auto print = [](const QByteArray &rom) { return gamestest::crcText(rom).toUpper(); };
    // Rows are newest last-played first, with Seconds as each file's total (RIVERRAI 1800).
    // Combat, never played, has no row. Lines end in CRLF.
    EXPECT_EQ(QString::fromUtf8(readFile(csv)),
              QStringLiteral("Title,File,Print,Plays,Seconds,Last played\r\n"
                             "Frogger,FROGGER.BIN,2048:%1,1,60,2021-06-10T12:00:00Z\r\n"
                             "River Raid,RIVERRAI.BIN,4096:%2,2,1800,2020-03-05T12:00:00Z\r\n"
                             "River Raid (PAL),RIVERPAL.BIN,4096:%3,1,3600,2020-01-01T12:00:00Z\r\n"
                             ",homebrew.bin,4096:%4,1,8400,2019-01-01T12:00:00Z\r\n")
                  .arg(print(kFrogger), print(kRiver), print(kRiverPal), print(kHomebrew)));
    EXPECT_EQ(rig.program.prompts.saveTitles(), QStringList{QStringLiteral("Export play history\u2026")});

    // Forgotten from the pane, once the player says yes; the other version keeps its plays.
    pick(*w, QStringLiteral("RIVERRAI.BIN"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paneSays(*w) == kRiverPlayed; }, 10000));
    auto *forget = child<QAction>(w.get(), "mnuForgetPlays");
    ASSERT_TRUE(forget->isEnabled());
    // With ActionsContextMenu, the pane's right-click menu lists its actions, and the forget
    // action must be among them.
    auto *pane = child<QWidget>(w.get(), "GameDetails");
    EXPECT_EQ(pane->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(pane->actions().contains(forget));
    // The first trigger is answered No and must leave the history. The second, answered Yes,
    // forgets it, and both questions are recorded.
    rig.program.prompts.queueMessage(PromptAnswer::No);
    forget->trigger();
    rig.program.prompts.queueMessage(PromptAnswer::Yes);
    forget->trigger();
    ASSERT_EQ(rig.program.prompts.calls().size(), 2);
    EXPECT_EQ(rig.program.prompts.calls().first().text,
              QStringLiteral("Forget every play of River Raid? This cannot be undone."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return paneSays(*w) == QStringLiteral("Never played"); }, 10000));
    // Forgetting is enabled only while the picked file has plays.
    EXPECT_FALSE(forget->isEnabled());
    // The store is reopened to check the database itself: only the RIVERRAI print lost its plays.
    GameStore store(rig.program.file(QStringLiteral("games.sqlite")));
    EXPECT_TRUE(store.plays(printOf(kRiver)).value.isEmpty());
    EXPECT_EQ(store.plays(printOf(kRiverPal)).value.size(), 1);
}
