// What the main window shows of the games the software list knows: the line under the list,
// the rows' tooltips, the titles view and its order, and what stays as it was (choosing and
// starting a game by its file).

#include "games/GameCatalog.h"
#include "games/GamesTestSupport.h"
#include "launcher/LaunchRig.h"
#include "launcher/OwnSoftwareList.h"
#include "launcher/TitlesView.h"
#include "support/ScopedEnvironment.h"

#include <QAction>
#include <QLineEdit>
#include <QHelpEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolTip>

using namespace launchtest;

namespace gamelisttest {

using gamestest::ListedGame;

const QByteArray kZaxxon = romBytes(4096, 31);
const QByteArray kAsteroids = romBytes(8192, 32);
const QByteArray kMoonPatrol = romBytes(8192, 33);
const QByteArray kStranger = romBytes(4096, 34);

const QList<ListedGame> kGames = {
    {"Zaxxon", "Coleco", "1983", "", kZaxxon},
    {"Asteroids (PAL)", "Atari", "1981", "", kAsteroids},
    {"Moon Patrol", "Atari", "1983", "", kMoonPatrol},
};

// The window once its games have been identified.
std::unique_ptr<frmPri> identified(std::unique_ptr<frmPri> window)
{
    auto *catalog = window->findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
    EXPECT_TRUE(catalog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return catalog && !catalog->isBusy(); }, 30000));
    return window;
}

std::unique_ptr<frmPri> openIdentified(LaunchRig &rig, const QByteArray &more = {})
{
    return identified(rig.open(more));
}

QListWidget *gameList(const frmPri &window)
{
    return child<QListWidget>(&window, "lstGames");
}

// What each row shows, top to bottom, in the view shown.
QStringList shownRows(const frmPri &window)
{
    if (titlesview::isShown(window))
        return titlesview::rows(window);
    QListWidget *list = gameList(window);
    auto *delegate = qobject_cast<QStyledItemDelegate *>(list->itemDelegate());
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << delegate->displayText(list->item(row)->text(), QLocale());
    return rows;
}

QStringList rowEntries(const frmPri &window)
{
    if (titlesview::isShown(window))
        return titlesview::entries(window);
    QStringList rows;
    for (int row = 0; row < gameList(window)->count(); ++row)
        rows << gameList(window)->item(row)->text();
    return rows;
}

// The file of the row picked in the view shown.
QString pickedEntry(const frmPri &window)
{
    if (titlesview::isShown(window))
        return titlesview::picked(window);
    const auto selected = gameList(window)->selectedItems();
    return selected.size() == 1 ? selected.first()->text() : QStringLiteral("(%1 picked)").arg(selected.size());
}

void select(const frmPri &window, const QString &entry)
{
    if (titlesview::isShown(window)) {
        ASSERT_TRUE(titlesview::gameTree(window)->selectEntry(entry)) << entry.toStdString();
        return;
    }
    const auto found = gameList(window)->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry.toStdString();
    gameList(window)->setCurrentItem(found.first(), QItemSelectionModel::ClearAndSelect);
}

QString toolTipOf(const frmPri &window, const QString &entry)
{
    QListWidget *list = gameList(window);
    const auto found = list->findItems(entry, Qt::MatchExactly);
    if (found.isEmpty())
        return QStringLiteral("(no row)");
    const QPoint at = list->visualItemRect(found.first()).center();
    QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    return QToolTip::text();
}

void fillRoms(const LaunchRig &rig)
{
    rig.writeRom(QStringLiteral("ZAXXON.BIN"), kZaxxon);
    rig.makeZip(QStringLiteral("b.zip"), {{"readme.txt", "x"}, {"roms/Asteroids.bin", kAsteroids}});
    rig.writeRom(QStringLiteral("C.a26"), kStranger);
    rig.make7z(QStringLiteral("d.7z"), {{"MoonPtrl.bin", kMoonPatrol}});
}


TEST(GameListInfo, TheLineUnderTheListAndTheTooltipSayWhatIsKnown)
{
    OwnSoftwareList list(kGames);
    LaunchRig rig;
    fillRoms(rig);
    auto w = openIdentified(rig);
    auto *line = child<QLabel>(w.get(), "lblGameInfo");
    ASSERT_TRUE(line);
    // Under the list, starting where it starts; the count ends the row where the list ends.
    const QRect listPlace = gameList(*w)->geometry();
    auto *row = child<QWidget>(w.get(), "rowGameInfo");
    const QRect linePlace(row->mapTo(w->centralWidget(), line->geometry().topLeft()), line->size());
    auto *count = child<QLabel>(w.get(), "lblGameCount");
    const QRect countPlace(row->mapTo(w->centralWidget(), count->geometry().topLeft()), count->size());
    EXPECT_EQ(row->geometry().left(), listPlace.left());
    EXPECT_EQ(row->geometry().width(), listPlace.width());
    EXPECT_EQ(linePlace.left(), listPlace.left());
    EXPECT_EQ(countPlace.right(), listPlace.right());
    EXPECT_LT(linePlace.right(), countPlace.left());
    EXPECT_GE(countPlace.width(), count->fontMetrics().horizontalAdvance(count->text()));
    EXPECT_EQ(linePlace.top(), countPlace.top());
    EXPECT_GE(linePlace.top(), listPlace.bottom());
    EXPECT_LE(linePlace.bottom(), child<QWidget>(w.get(), "cboDificultyP1")->geometry().top());

    const struct
    {
        const char *entry;
        const char *line;
    } cases[] = {
        {"ZAXXON.BIN", "Zaxxon \u2014 Coleco, 1983 \u2014 NTSC \u2014 4 KB"},
        // The title says PAL: not said twice. An archive's size is its ROM's.
        {"b.zip", "Asteroids (PAL) \u2014 Atari, 1981 \u2014 8 KB"},
        {"d.7z", "Moon Patrol \u2014 Atari, 1983 \u2014 NTSC \u2014 8 KB"},
        {"C.a26", "C.a26 \u2014 4 KB"}, // unknown: the file name and its size
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        select(*w, QLatin1String(c.entry));
        EXPECT_EQ(line->text(), QString::fromUtf8(c.line));
        // The tooltip adds what was played of the game.
        EXPECT_EQ(toolTipOf(*w, QLatin1String(c.entry)), QString::fromUtf8(c.line) + QStringLiteral("\nNever played"));
    }
    gameList(*w)->clearSelection();
    EXPECT_EQ(line->text(), QString());
    // What was read is kept beside the settings file for the next start.
    EXPECT_TRUE(QFile::exists(rig.program.file(QStringLiteral("games.cache"))));
}

TEST(GameListInfo, TheTitlesViewShowsTitlesInTheirOrderAndStartsTheSameFiles)
{
    OwnSoftwareList list(kGames);
    LaunchRig rig;
    fillRoms(rig);
    auto w = openIdentified(rig);
    auto *titles = child<QAction>(w.get(), "mnuTitles");
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_FALSE(titles->isChecked());
    EXPECT_EQ(shownRows(*w), (QStringList{"b.zip", "C.a26", "d.7z", "ZAXXON.BIN"}));

    select(*w, QStringLiteral("d.7z"));
    titles->trigger();
    // Sorted by what is shown; the unknown game keeps its file name; the pick stays.
    EXPECT_EQ(shownRows(*w), (QStringList{"Asteroids (PAL)", "C.a26", "Moon Patrol", "Zaxxon"}));
    EXPECT_EQ(rowEntries(*w), (QStringList{"b.zip", "C.a26", "d.7z", "ZAXXON.BIN"}));
    EXPECT_EQ(pickedEntry(*w), QStringLiteral("d.7z"));

    // Typing finds what the rows show.
    QTest::keyClicks(titlesview::gameTree(*w), QStringLiteral("za"));
    EXPECT_EQ(pickedEntry(*w), QStringLiteral("ZAXXON.BIN"));

    // Starting a game is unchanged: the file of the row.
    LaunchRig::play(*w, QStringLiteral("ZAXXON.BIN"));
    EXPECT_EQ(rig.waitForLaunch().value(0), rig.romDir() + QStringLiteral("/ZAXXON.BIN"));
    LaunchRig::play(*w, QStringLiteral("b.zip"));
    EXPECT_EQ(rig.waitForLaunch().value(0), rig.extractionFolder() + QStringLiteral("/roms/Asteroids.bin"));

    // Saved at exit and shown from the start of the next run.
    w->close();
    w.reset();
    EXPECT_TRUE(rig.program.readSettings().contains("ShowTitles=1"));
    auto again = identified(rig.program.openMainWindow());
    EXPECT_TRUE(child<QAction>(again.get(), "mnuTitles")->isChecked());
    EXPECT_EQ(shownRows(*again), (QStringList{"Asteroids (PAL)", "C.a26", "Moon Patrol", "Zaxxon"}));
    EXPECT_EQ(pickedEntry(*again), QStringLiteral("b.zip"));

    // Back to file names, in their order.
    child<QAction>(again.get(), "mnuTitles")->trigger();
    EXPECT_EQ(shownRows(*again), (QStringList{"b.zip", "C.a26", "d.7z", "ZAXXON.BIN"}));
    again->close();
    EXPECT_TRUE(rig.program.readSettings().contains("ShowTitles=0"));
}

// A refresh (the Directories dialog) while titles are shown keeps the titles' order; a file
// identical to one there (A.bin, a copy of ZAXXON.BIN) joins its row, which starts it, a ROM
// first by name.
TEST(GameListInfo, ARefreshKeepsTheTitlesOrder)
{
    OwnSoftwareList list(kGames);
    LaunchRig rig;
    fillRoms(rig);
    auto w = openIdentified(rig, "ShowTitles=1\n");
    rig.writeRom(QStringLiteral("A.bin"), kZaxxon);
    w->AtualizaLista();
    ASSERT_TRUE(waitForGameList(*w));
    auto *catalog = w->findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog->isBusy(); }, 30000));
    EXPECT_EQ(shownRows(*w), (QStringList{"Asteroids (PAL)", "C.a26", "Moon Patrol", "Zaxxon"}));
    EXPECT_EQ(rowEntries(*w).last(), QStringLiteral("A.bin"));

    // A filter shows its games in the titles' order too (in name order A.bin would come first),
    // and so does the whole list again once the filter is erased.
    auto *filter = child<QLineEdit>(w.get(), "txtFilter");
    filter->setText(QStringLiteral("n"));
    EXPECT_EQ(rowEntries(*w), (QStringList{"d.7z", "A.bin"}));
    filter->setText(QStringLiteral("on"));
    EXPECT_EQ(rowEntries(*w), (QStringList{"d.7z", "A.bin"}));
    // The copy's own name finds its row.
    filter->setText(QStringLiteral("zaxxon.bin"));
    EXPECT_EQ(rowEntries(*w), (QStringList{"A.bin"}));
    filter->clear();
    EXPECT_EQ(shownRows(*w), (QStringList{"Asteroids (PAL)", "C.a26", "Moon Patrol", "Zaxxon"}));
    EXPECT_EQ(rowEntries(*w).last(), QStringLiteral("A.bin"));
}

} // namespace gamelisttest
