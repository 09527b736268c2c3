// The titles view as a list of games: the versions of a game under one row that the keys open
// and close, the version a game row starts, identical files once, and the favourites, the
// recent games and the filter working on the files inside.

#include "games/ChosenVersions.h"
#include "games/Favourites.h"
#include "games/GameCatalog.h"
#include "launcher/LaunchRig.h"
#include "launcher/OwnSoftwareList.h"
#include "launcher/TitlesView.h"

#include "support/ScreenReaderAudit.h"

#include <QAccessible>
#include "dialogs/CollectionDialog.h"

#include <QAction>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace launchtest;

namespace titlesviewtest {

using gamestest::ListedGame;

const QByteArray kRiver = romBytes(4096, 301);
const QByteArray kRiverCce = romBytes(4096, 302);
const QByteArray kJagdflieger = romBytes(4096, 303);
const QByteArray kPitfallPal = romBytes(4096, 304);
const QByteArray kPitfallCce = romBytes(4096, 305);
const QByteArray kZaxxon = romBytes(4096, 306);
const QByteArray kStranger = romBytes(2048, 307);

const QList<ListedGame> kList = {
    {"River Raid", "Activision", "1982", "", kRiver, {}, "riverrai"},
    {"River Raid (CCE)", "CCE", "1983", "", kRiverCce, {}, "riverraicce", "riverrai"},
    {"River Raid - Jagdflieger (PAL)", "Activision", "1982", "", kJagdflieger, {}, "riverraijag", "riverrai"},
    {"Pitfall!", "Activision", "1982", "", romBytes(4096, 399), {}, "pitfall"},
    {"Pitfall! (PAL)", "Activision", "1982", "", kPitfallPal, {}, "pitfallpal", "pitfall"},
    {"Pitfall! (CCE)", "CCE", "1983", "", kPitfallCce, {}, "pitfallcce", "pitfall"},
    {"Zaxxon", "Coleco", "1983", "", kZaxxon, {}, "zaxxon"},
    // No file of it in the folder.
    {"Missile Command", "Atari", "1981", "", romBytes(4096, 398), {}, "missilec"},
};

const QString kRiverRow = QStringLiteral("River Raid \u2014 3 versions");

void fillRoms(const LaunchRig &rig)
{
    rig.writeRom(QStringLiteral("RIVERRAI.BIN"), kRiver);
    rig.makeZip(QStringLiteral("RIVERRAI.ZIP"), {{"RIVERRAI.BIN", kRiver}});
    rig.writeRom(QStringLiteral("RIVERR02.BIN"), kRiverCce);
    rig.writeRom(QStringLiteral("JAGD.BIN"), kJagdflieger);
    rig.writeRom(QStringLiteral("PITPAL.BIN"), kPitfallPal);
    rig.writeRom(QStringLiteral("PITCCE.BIN"), kPitfallCce);
    rig.writeRom(QStringLiteral("ZAXXON.BIN"), kZaxxon);
    rig.writeRom(QStringLiteral("STRANGE.BIN"), kStranger);
}

// The window with titles shown, once its games are identified.
std::unique_ptr<frmPri> openTitles(LaunchRig &rig, const QByteArray &more = {},
                                   const QByteArray &language = "English")
{
    auto window = rig.open("ShowTitles=1\n" + more, language);
    auto *catalog = window->findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !catalog->isBusy() && catalog->knownCount() > 0; }, 30000));
    EXPECT_TRUE(titlesview::isShown(*window));
    return window;
}

// Shown, active, and the titles view has the keyboard.
::testing::AssertionResult focusTree(frmPri &window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return ::testing::AssertionFailure() << "window not active";
    titlesview::gameTree(window)->setFocus();
    if (!QTest::qWaitFor([&] { return titlesview::gameTree(window)->hasFocus(); }))
        return ::testing::AssertionFailure() << "no focus";
    return ::testing::AssertionSuccess();
}

QModelIndex gameRow(const frmPri &window, const QString &shown)
{
    QAbstractItemModel *model = titlesview::gameTree(window)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == shown)
            return model->index(row, 0);
    }
    ADD_FAILURE() << "no row " << shown.toStdString();
    return {};
}

void pickRow(frmPri &window, const QModelIndex &row)
{
    titlesview::gameTree(window)->setCurrentIndex(row);
}

// The line under the list, whole even where the label shows it cut short.
QString lineUnderList(const frmPri &window)
{
    auto *line = child<QLabel>(&window, "lblGameInfo");
    return line->toolTip().isEmpty() ? line->text() : line->toolTip();
}

QString started(const LaunchRig &rig)
{
    return rig.waitForLaunch().value(0).section(QLatin1Char('/'), -1);
}

TEST(TitlesView, VersionsOfAGameAreOneRowThatKeysOpenAndClose)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fillRoms(rig);
    auto w = openTitles(rig);
    // A game of one version is a plain row; a clone without its parent is under its title;
    // an unknown file keeps its name, among the titles by it.
    EXPECT_EQ(titlesview::rows(*w), (QStringList{"Pitfall! \u2014 2 versions", kRiverRow, "STRANGE.BIN", "Zaxxon"}));
    // Games are counted, not files; a file the list does not know is counted apart.
    EXPECT_EQ(child<QLabel>(w.get(), "lblGameCount")->text(), QStringLiteral("3 games and 1 unknown file"));
    ASSERT_TRUE(focusTree(*w));
    GameTree *tree = titlesview::gameTree(*w);
    const QStringList opened{"Pitfall! \u2014 2 versions", kRiverRow,
                             "  River Raid \u2014 RIVERRAI.BIN", "  River Raid (CCE) \u2014 RIVERR02.BIN",
                             "  River Raid - Jagdflieger (PAL) \u2014 JAGD.BIN", "STRANGE.BIN", "Zaxxon"};
    const QStringList closed{"Pitfall! \u2014 2 versions", kRiverRow, "STRANGE.BIN", "Zaxxon"};
    const struct
    {
        Qt::Key open;
        Qt::Key close;
    } keys[] = {{Qt::Key_Right, Qt::Key_Left}, {Qt::Key_Plus, Qt::Key_Minus}};
    for (const auto &k : keys) {
        SCOPED_TRACE(k.open);
        pickRow(*w, gameRow(*w, kRiverRow));
        QTest::keyClick(tree, k.open);
        EXPECT_EQ(titlesview::rows(*w), opened);
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(titlesview::picked(*w), QStringLiteral("RIVERRAI.BIN"));
        // From a version: Left goes up to its game first, '-' closes the game at once.
        if (k.close == Qt::Key_Left)
            QTest::keyClick(tree, Qt::Key_Left);
        QTest::keyClick(tree, k.close);
        EXPECT_EQ(titlesview::rows(*w), closed);
        EXPECT_EQ(titlesview::currentRow(*w).data().toString(), kRiverRow);
    }

    // Enter on the game row starts its parent; the line under the list says which file.
    pickRow(*w, gameRow(*w, kRiverRow));
    EXPECT_TRUE(lineUnderList(*w).contains(QStringLiteral("RIVERRAI.BIN")));
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(started(rig), QStringLiteral("RIVERRAI.BIN"));
    // A version is started from its own row; the game row then starts the one started last.
    QTest::keyClick(tree, Qt::Key_Right);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(titlesview::picked(*w), QStringLiteral("RIVERR02.BIN"));
    QTest::keyClick(tree, Qt::Key_Enter);
    EXPECT_EQ(started(rig), QStringLiteral("RIVERR02.BIN"));
    pickRow(*w, gameRow(*w, kRiverRow));
    EXPECT_EQ(titlesview::picked(*w), QStringLiteral("RIVERR02.BIN"));
    child<QPushButton>(w.get(), "cmdPlay")->click();
    EXPECT_EQ(started(rig), QStringLiteral("RIVERR02.BIN"));

    // What is kept is the file: the game played last and the recent games.
    w->close();
    EXPECT_TRUE(rig.program.readSettings().contains("LastGame=RIVERR02.BIN"));
    EXPECT_EQ(RecentGames(rig.program.file(QStringLiteral("recent-games.txt"))).entries().value(0),
              QStringLiteral("RIVERR02.BIN"));
}

TEST(TitlesView, PlayThisVersionIsWhatTheGameRowStartsFromNowOn)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fillRoms(rig);
    {
        auto w = openTitles(rig);
        ASSERT_TRUE(focusTree(*w));
        GameTree *tree = titlesview::gameTree(*w);
        ASSERT_TRUE(tree->selectEntry(QStringLiteral("JAGD.BIN")));
        QTest::keyClick(tree, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(ChosenVersions(rig.program.file(QStringLiteral("chosen-versions.txt"))).entry(QStringLiteral("riverrai")),
                  QStringLiteral("JAGD.BIN"));
        // Starting another version leaves the mark where it is.
        LaunchRig::play(*w, QStringLiteral("RIVERR02.BIN"));
        EXPECT_EQ(started(rig), QStringLiteral("RIVERR02.BIN"));
        pickRow(*w, gameRow(*w, kRiverRow));
        EXPECT_EQ(titlesview::picked(*w), QStringLiteral("JAGD.BIN"));
        // On a game row there is no version to mark.
        QTest::keyClick(tree, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(ChosenVersions(rig.program.file(QStringLiteral("chosen-versions.txt"))).entry(QStringLiteral("riverrai")),
                  QStringLiteral("JAGD.BIN"));
    }
    auto again = openTitles(rig);
    pickRow(*again, gameRow(*again, kRiverRow));
    child<QPushButton>(again.get(), "cmdPlay")->click();
    EXPECT_EQ(started(rig), QStringLiteral("JAGD.BIN"));
}

TEST(TitlesView, IdenticalFilesAreOneVersionUnlessCopiesAreShown)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fillRoms(rig);
    auto w = openTitles(rig);
    GameTree *tree = titlesview::gameTree(*w);
    // The .bin is the row (nothing to unpack); the .zip is named in its tooltip and line.
    ASSERT_TRUE(tree->selectEntry(QStringLiteral("RIVERRAI.ZIP")));
    EXPECT_EQ(titlesview::picked(*w), QStringLiteral("RIVERRAI.BIN"));
    const QString tip = titlesview::currentRow(*w).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(QStringLiteral("also RIVERRAI.ZIP"))) << tip.toStdString();
    EXPECT_TRUE(lineUnderList(*w).contains(QStringLiteral("also RIVERRAI.ZIP")));

    auto *copies = child<QAction>(w.get(), "mnuShowCopies");
    EXPECT_FALSE(copies->isChecked());
    copies->trigger();
    EXPECT_EQ(titlesview::rows(*w).mid(1, 5),
              (QStringList{"River Raid \u2014 4 versions", "  River Raid \u2014 RIVERRAI.BIN",
                           "  River Raid \u2014 RIVERRAI.ZIP", "  River Raid (CCE) \u2014 RIVERR02.BIN",
                           "  River Raid - Jagdflieger (PAL) \u2014 JAGD.BIN"}));
    EXPECT_EQ(titlesview::picked(*w), QStringLiteral("RIVERRAI.BIN"));
    LaunchRig::play(*w, QStringLiteral("RIVERRAI.ZIP"));
    EXPECT_EQ(rig.waitForLaunch().value(0), rig.extractionFolder() + QStringLiteral("/RIVERRAI.BIN"));
    w->close();
    EXPECT_TRUE(rig.program.readSettings().contains("ShowCopies=1"));
}

TEST(TitlesView, AFavouriteVersionStarsItsGameAndFavouritesOnlyShowsIt)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fillRoms(rig);
    auto w = openTitles(rig);
    ASSERT_TRUE(focusTree(*w));
    GameTree *tree = titlesview::gameTree(*w);
    ASSERT_TRUE(tree->selectEntry(QStringLiteral("RIVERR02.BIN")));
    QTest::keyClick(tree, Qt::Key_B, Qt::ControlModifier);
    // The file is the favourite; its row and its game's row carry the star.
    EXPECT_TRUE(Favourites(rig.program.file(QStringLiteral("favourites.txt"))).contains(QStringLiteral("RIVERR02.BIN")));
    EXPECT_TRUE(titlesview::currentRow(*w).data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(gameRow(*w, kRiverRow).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(gameRow(*w, QStringLiteral("Zaxxon")).data(Qt::DecorationRole).isValid());

    child<QCheckBox>(w.get(), "chkFavouritesOnly")->setChecked(true);
    EXPECT_EQ(titlesview::rows(*w), (QStringList{kRiverRow, "  River Raid (CCE) \u2014 RIVERR02.BIN"}));
    child<QCheckBox>(w.get(), "chkFavouritesOnly")->setChecked(false);
    EXPECT_EQ(titlesview::rows(*w).size(), 7); // River Raid stays open
}

// A favourite is a file: an identical copy starred in the file-names list stars the version it
// is a copy of, and keeps that version under "Favourites only".
TEST(TitlesView, AFavouriteCopyStarsItsVersion)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fillRoms(rig);
    auto w = openTitles(rig);
    child<QAction>(w.get(), "mnuTitles")->trigger();
    auto *names = child<QListWidget>(w.get(), "lstGames");
    ASSERT_FALSE(names->isHidden());
    names->setCurrentItem(names->findItems(QStringLiteral("RIVERRAI.ZIP"), Qt::MatchExactly).value(0));
    child<QAction>(w.get(), "mnuFavourite")->trigger();
    ASSERT_TRUE(Favourites(rig.program.file(QStringLiteral("favourites.txt"))).contains(QStringLiteral("RIVERRAI.ZIP")));

    child<QAction>(w.get(), "mnuTitles")->trigger();
    ASSERT_TRUE(titlesview::isShown(*w));
    ASSERT_TRUE(titlesview::gameTree(*w)->selectEntry(QStringLiteral("RIVERRAI.ZIP")));
    EXPECT_EQ(titlesview::currentRow(*w).data().toString(), QStringLiteral("River Raid \u2014 RIVERRAI.BIN"));
    EXPECT_TRUE(titlesview::currentRow(*w).data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(gameRow(*w, kRiverRow).data(Qt::DecorationRole).isValid());
    child<QCheckBox>(w.get(), "chkFavouritesOnly")->setChecked(true);
    EXPECT_EQ(titlesview::rows(*w), (QStringList{kRiverRow, "  River Raid \u2014 RIVERRAI.BIN"}));
}

// A game shows when its title or publisher matches, with every version; when only some of its
// versions match, opened on those.
TEST(TitlesView, TheFilterLooksInsideGames)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fillRoms(rig);
    auto w = openTitles(rig);
    auto *filter = child<QLineEdit>(w.get(), "txtFilter");
    const struct
    {
        const char *typed;
        QStringList rows;
    } cases[] = {
        // The game's own title and publisher: its row, closed.
        {"river raid activision", {kRiverRow}},
        {"zaxx", {"Zaxxon"}},
        {"coleco", {"Zaxxon"}},
        {"strange", {"STRANGE.BIN"}},
        // A version's publisher.
        {"cce", {"Pitfall! \u2014 2 versions", "  Pitfall! (CCE) \u2014 PITCCE.BIN", kRiverRow,
                 "  River Raid (CCE) \u2014 RIVERR02.BIN"}},
        // A version's tag.
        {"(pal)", {"Pitfall! \u2014 2 versions", "  Pitfall! (PAL) \u2014 PITPAL.BIN", kRiverRow,
                   "  River Raid - Jagdflieger (PAL) \u2014 JAGD.BIN"}},
        // A copy's name.
        {"riverrai.zip", {kRiverRow, "  River Raid \u2014 RIVERRAI.BIN"}},
        {"nothing like it", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        filter->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(titlesview::rows(*w), c.rows);
    }
    // The count says what the filter leaves of each.
    const struct
    {
        const char *typed;
        const char *count;
    } counts[] = {
        {"cce", "2 of 3 games"},
        {"strange", "0 of 3 games and 1 unknown file"},
        {"", "3 games and 1 unknown file"},
    };
    for (const auto &c : counts) {
        filter->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(child<QLabel>(w.get(), "lblGameCount")->text(), QString::fromUtf8(c.count)) << c.typed;
    }
    filter->setText(QStringLiteral("cce"));

    ASSERT_TRUE(focusTree(*w));
    filter->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return filter->hasFocus(); }));
    // Enter in the box with no row picked: the first row shown, a game, starts its parent.
    filter->setText(QStringLiteral("river raid activision"));
    EXPECT_EQ(titlesview::picked(*w), QString());
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(started(rig), QStringLiteral("RIVERRAI.BIN"));

    // Words only a version holds: that version is picked, and Enter in the box starts it.
    filter->setText(QStringLiteral("jagdflieger"));
    EXPECT_EQ(titlesview::rows(*w), (QStringList{kRiverRow, "  River Raid - Jagdflieger (PAL) \u2014 JAGD.BIN"}));
    EXPECT_EQ(titlesview::picked(*w), QStringLiteral("JAGD.BIN"));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(started(rig), QStringLiteral("JAGD.BIN"));

    // The first row shown, a game: its chosen version, now the one started last.
    filter->setText(QStringLiteral("river raid activision"));
    titlesview::gameTree(*w)->clearSelection();
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(started(rig), QStringLiteral("JAGD.BIN"));
}

} // namespace titlesviewtest

namespace titlesviewtest {

// The rows a screen reader reads, top to bottom, with their state.
QStringList spokenRows(QAbstractItemView *view)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface *table = iface ? iface->tableInterface() : nullptr;
    if (!table)
        return {QStringLiteral("(no table)")};
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QAccessibleInterface *cell = table->cellAt(row, 0);
        if (!cell)
            continue;
        QString spoken = cell->text(QAccessible::Name);
        const QAccessible::State state = cell->state();
        if (state.expandable)
            spoken += state.expanded ? QStringLiteral(" [expanded]") : QStringLiteral(" [collapsed]");
        rows << spoken;
    }
    return rows;
}

TEST(TitlesView, AScreenReaderReadsWhatTheRowsShow)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fillRoms(rig);
    auto w = openTitles(rig);
    // A view lays its rows out for a screen reader once it is shown.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    GameTree *tree = titlesview::gameTree(*w);
    tree->expand(gameRow(*w, kRiverRow));
    // The version the game row starts is marked, and said so.
    EXPECT_EQ(spokenRows(tree), (QStringList{"Pitfall! \u2014 2 versions [collapsed]", kRiverRow + " [expanded]",
                                             "plays River Raid \u2014 RIVERRAI.BIN", "River Raid (CCE) \u2014 RIVERR02.BIN",
                                             "River Raid - Jagdflieger (PAL) \u2014 JAGD.BIN", "STRANGE.BIN",
                                             "Zaxxon"}));
    EXPECT_EQ(spokenName(tree), QStringLiteral("Games"));

    // The file-names view reads its file names, as it shows them.
    child<QAction>(w.get(), "mnuTitles")->trigger();
    auto *names = child<QListWidget>(w.get(), "lstGames");
    EXPECT_FALSE(names->isHidden());
    EXPECT_TRUE(tree->isHidden());
    EXPECT_EQ(spokenRows(names), (QStringList{"JAGD.BIN", "PITCCE.BIN", "PITPAL.BIN", "RIVERR02.BIN", "RIVERRAI.BIN",
                                              "RIVERRAI.ZIP", "STRANGE.BIN", "ZAXXON.BIN"}));
}

} // namespace titlesviewtest

namespace titlesviewtest {

// File > Collection: the figures, the three lists and their filters, a list saved as CSV, and
// the ROM folder as it was.
TEST(Collection, TheWindowSaysWhatTheFolderHoldsAndSavesAList)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fillRoms(rig);
    auto w = openTitles(rig);
    const QStringList before = QDir(rig.romDir()).entryList(QDir::Files, QDir::Name);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("copies.csv"));
    rig.program.prompts.queueSaveFile(csv);
    rig.program.prompts.queueSaveFile(out.filePath(QStringLiteral("no such folder/x.csv")));
    rig.program.prompts.queueMessage(PromptAnswer::Ok);
    bool seen = false;
    QTimer::singleShot(0, w.get(), [&] {
        auto *dialog = qobject_cast<CollectionDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        seen = true;
        // A plain figure and its bar first.
        EXPECT_EQ(child<QLabel>(dialog, "lblFigure")->text(), QStringLiteral("3 of 4 games \u2014 1 missing"));
        EXPECT_EQ(child<QProgressBar>(dialog, "barCollection")->value(), 3);
        EXPECT_EQ(child<QProgressBar>(dialog, "barCollection")->maximum(), 4);
        EXPECT_EQ(child<QLabel>(dialog, "lblFigures")->text(),
                  QStringLiteral("6 of the 8 entries of the software list; 3 of its 4 games, each game's versions "
                                 "counted once"));
        auto *tabs = child<QTabWidget>(dialog, "tabLists");
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Missing games (1)"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("Unknown files (1)"));
        EXPECT_EQ(tabs->tabText(2), QStringLiteral("Identical copies (1)"));
        using Rows = QList<QStringList>;
        EXPECT_EQ(dialog->shownRows(0), (Rows{{"Title", "Publisher", "Year"}, {"Missile Command", "Atari", "1981"}}));
        EXPECT_EQ(dialog->shownRows(1), (Rows{{"File"}, {"STRANGE.BIN"}}));
        const Rows copies{{"Title", "File", "Copies"}, {"River Raid", "RIVERRAI.BIN", "RIVERRAI.ZIP"}};
        EXPECT_EQ(dialog->shownRows(2), copies);
        // Each list has its filter, over every column.
        child<QLineEdit>(dialog, "txtFilterMissing")->setText(QStringLiteral("atari 1981"));
        EXPECT_EQ(dialog->shownRows(0).size(), 2);
        child<QLineEdit>(dialog, "txtFilterMissing")->setText(QStringLiteral("activision"));
        EXPECT_EQ(dialog->shownRows(0), (Rows{{"Title", "Publisher", "Year"}}));
        EXPECT_EQ(dialog->shownRows(2), copies);

        // The list in view, written as CSV; a file that cannot be written is said.
        tabs->setCurrentIndex(2);
        child<QPushButton>(dialog, "cmdSaveAs")->click();
        EXPECT_EQ(readFile(csv), QByteArray("Title,File,Copies\r\nRiver Raid,RIVERRAI.BIN,RIVERRAI.ZIP\r\n"));
        child<QPushButton>(dialog, "cmdSaveAs")->click();
        ASSERT_EQ(rig.program.prompts.calls().size(), 1);
        EXPECT_TRUE(rig.program.prompts.calls().first().text.contains(QStringLiteral("no such folder/x.csv")));
        dialog->reject();
    });
    QTest::keyClick(w.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QDir(rig.romDir()).entryList(QDir::Files, QDir::Name), before);
}

// A folder that holds every game of the list: said complete, its bar full, and the window opens
// on the first list that has rows (the file the list does not know), not on the empty missing
// games.
TEST(Collection, ACompleteSetIsSaidCompleteAndOpensOnAListWithRows)
{
    OwnSoftwareList list({kList.at(0), kList.at(1), kList.at(6)});
    LaunchRig rig;
    rig.writeRom(QStringLiteral("RIVERRAI.BIN"), kRiver);
    rig.writeRom(QStringLiteral("RIVERR02.BIN"), kRiverCce);
    rig.writeRom(QStringLiteral("ZAXXON.BIN"), kZaxxon);
    rig.writeRom(QStringLiteral("STRANGE.BIN"), kStranger);
    auto w = openTitles(rig);
    EXPECT_EQ(child<QLabel>(w.get(), "lblGameCount")->text(), QStringLiteral("2 games and 1 unknown file"));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    bool seen = false;
    QTimer::singleShot(0, w.get(), [&] {
        auto *dialog = qobject_cast<CollectionDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        seen = true;
        EXPECT_EQ(child<QLabel>(dialog, "lblFigure")->text(), QStringLiteral("2 of 2 games, complete"));
        auto *bar = child<QProgressBar>(dialog, "barCollection");
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_EQ(bar->accessibleName(), QStringLiteral("2 of 2 games, complete"));
        auto *tabs = child<QTabWidget>(dialog, "tabLists");
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Missing games (0)"));
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Unknown files (1)"));
        dialog->reject();
    });
    QTest::keyClick(w.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(seen);
}

} // namespace titlesviewtest

namespace titlesviewtest {

// The game played last, a game named on the command line and the recent games are files: in
// the titles view they pick and start their own version.
TEST(TitlesView, TheLastGameTheCommandLineAndTheRecentGamesNameFiles)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fillRoms(rig);
    auto w = openTitles(rig, "LastGame=JAGD.BIN\n");
    // Back on the version played last, its game opened.
    EXPECT_EQ(titlesview::picked(*w), QStringLiteral("JAGD.BIN"));
    EXPECT_TRUE(titlesview::currentRow(*w).parent().isValid());

    w->playFile(rig.romDir() + QStringLiteral("/RIVERR02.BIN"));
    EXPECT_EQ(started(rig), QStringLiteral("RIVERR02.BIN"));
    EXPECT_EQ(titlesview::picked(*w), QStringLiteral("RIVERR02.BIN"));
    w->playRecent(QStringLiteral("PITPAL.BIN"));
    EXPECT_EQ(started(rig), QStringLiteral("PITPAL.BIN"));
    EXPECT_EQ(RecentGames(rig.program.file(QStringLiteral("recent-games.txt"))).entries(),
              (QStringList{"PITPAL.BIN", "RIVERR02.BIN"}));
    // Pitfall!'s row now starts the version started last.
    ASSERT_TRUE(titlesview::gameTree(*w)->selectEntry(QStringLiteral("PITCCE.BIN")));
    titlesview::gameTree(*w)->setCurrentIndex(titlesview::currentRow(*w).parent());
    EXPECT_EQ(titlesview::picked(*w), QStringLiteral("PITPAL.BIN"));
}

} // namespace titlesviewtest

namespace titlesviewtest {

// A mark that cannot be written holds for this run and is told in the player's language.
TEST(TitlesView, AMarkThatCannotBeSavedIsToldInThePlayersLanguage)
{
    OwnSoftwareList list(kList);
    LaunchRig rig;
    fillRoms(rig);
    const QString file = rig.program.file(QStringLiteral("chosen-versions.txt"));
    const QByteArray before = "# versions to play\n";
    writeFile(file, before);
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    auto w = openTitles(rig, {}, "Portugues");
    ASSERT_TRUE(focusTree(*w));
    GameTree *tree = titlesview::gameTree(*w);
    ASSERT_TRUE(tree->selectEntry(QStringLiteral("JAGD.BIN")));
    QTest::keyClick(tree, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);

    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), before);
    ASSERT_EQ(rig.program.prompts.calls().size(), 1);
    EXPECT_EQ(rig.program.prompts.calls().first().text,
              QStringLiteral("N\u00e3o foi poss\u00edvel salvar as vers\u00f5es a jogar em %1. Elas continuam valendo at\u00e9 "
                             "o programa ser fechado.\n\no arquivo \u00e9 somente leitura")
                  .arg(file));
    // The mark holds for this run.
    pickRow(*w, gameRow(*w, QStringLiteral("River Raid \u2014 3 vers\u00f5es")));
    EXPECT_EQ(titlesview::picked(*w), QStringLiteral("JAGD.BIN"));
}

} // namespace titlesviewtest
