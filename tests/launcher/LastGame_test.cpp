// The launcher reopens on the game played last: remembered once the emulator has started,
// written at exit as LastGame, selected at the next start.

#include "launcher/LaunchRig.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

using namespace launchtest;

namespace {

// Every game gets these same bytes, so only the path z26 receives shows which entry was started.
const QByteArray kLastGameRom = romBytes(4096, 7);

// Returns the text of the first selected row, or an empty string when nothing is selected.
QString selectedEntry(const frmPri &window)
{
    const auto selected = child<QListWidget>(&window, "lstGames")->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// The settings file's LastGame line, "" when there is none.
QByteArray lastGameLine(const LaunchRig &rig)
{
    // Returns the first line that begins with "LastGame". A CRLF file keeps its '\r', because
    // lines are split on '\n' only.
    for (const QByteArray &line : rig.program.readSettings().split('\n'))
        if (line.startsWith("LastGame"))
            return line;
    return {};
}

} // namespace

// Covers a plain ROM, a zip and a 7z. D.a26 is launched first, so the test proves that a later
// launch replaces what was remembered.
TEST(LastGame, TheGameLaunchedLastIsSelectedAtTheNextStart)
{
    for (const char *entry : {"A.bin", "B.zip", "C.7z"}) {
        SCOPED_TRACE(entry);
        LaunchRig rig;
        rig.writeRom(QStringLiteral("A.bin"), kLastGameRom);
        rig.makeZip(QStringLiteral("B.zip"), {{"B.bin", kLastGameRom}});
        rig.make7z(QStringLiteral("C.7z"), {{"C.bin", kLastGameRom}});
        rig.writeRom(QStringLiteral("D.a26"), kLastGameRom);
        {
            auto w = rig.open();
            LaunchRig::play(*w, QStringLiteral("D.a26"));
            ASSERT_FALSE(rig.waitForLaunch().isEmpty());
            LaunchRig::play(*w, QLatin1String(entry));
            ASSERT_FALSE(rig.waitForLaunch().isEmpty());
            w->close();
        }
        EXPECT_EQ(lastGameLine(rig), "LastGame=" + QByteArray(entry));

        // Reopened: the entry is picked and the list has the keyboard, so Enter starts it.
        auto w = rig.program.openMainWindow();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        EXPECT_EQ(selectedEntry(*w), QLatin1String(entry));
        auto *list = child<QListWidget>(w.get(), "lstGames");
        EXPECT_EQ(w->focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Return);
        const QStringList arguments = rig.waitForLaunch();
        ASSERT_FALSE(arguments.isEmpty());
        // The archives hold B.bin and C.bin, so the expected ending is built from the entry's
        // first letter. For example, "C.7z" gives "C", so the path must end in "/C.bin".
        // waitForLaunch has already turned the handed link into its target.
        EXPECT_TRUE(arguments.first().endsWith(QLatin1Char('/') + QLatin1String(entry).left(1) + QStringLiteral(".bin")))
            << arguments.first().toStdString();
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
    }
}

TEST(LastGame, IsScrolledIntoViewInALongList)
{
    LaunchRig rig;
    // The names are zero-padded to four digits, so "Game2500.bin" sorts at row 2500, far past the
    // first screenful.
    for (int i = 0; i < 3000; ++i)
        rig.writeRom(QStringLiteral("Game%1.bin").arg(i, 4, 10, QLatin1Char('0')), "r");
    auto w = rig.open("LastGame=Game2500.bin\n");
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto *list = child<QListWidget>(w.get(), "lstGames");
    ASSERT_EQ(list->count(), 3000);
    EXPECT_EQ(selectedEntry(*w), QStringLiteral("Game2500.bin"));
    const QRect shown = list->visualItemRect(list->selectedItems().value(0));
    // The selected row's whole rectangle must lie inside the viewport, not merely be selected
    // off-screen.
    EXPECT_TRUE(list->viewport()->rect().contains(shown)) << shown.y();
}

TEST(LastGame, NothingIsSelectedWithoutAGameToReopen)
{
    // The last case shows that matching is case-sensitive: "a.BIN" does not select "A.bin".
    const struct { const char *what; QByteArray general; } cases[] = {
        {"key missing", ""},
        {"key empty", "LastGame=\n"},
        {"file gone", "LastGame=Gone.bin\n"},
        {"another case", "LastGame=a.BIN\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        rig.writeRom(QStringLiteral("A.bin"), kLastGameRom);
        auto w = rig.open(c.general);
        EXPECT_TRUE(selectedEntry(*w).isEmpty());
    }
}

TEST(LastGame, AFailedLaunchLeavesItAsItWas)
{
    LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithoutEmulator);
    rig.writeRom(QStringLiteral("A.bin"), kLastGameRom);
    rig.writeRom(QStringLiteral("B.bin"), kLastGameRom);
    auto w = rig.open("LastGame=A.bin\n");
    LaunchRig::play(*w, QStringLiteral("B.bin"));
    ASSERT_EQ(rig.program.prompts.calls().size(), 1); // z26 was not found
    w->close();
    EXPECT_EQ(lastGameLine(rig), "LastGame=A.bin");
}

TEST(LastGame, ExitWritesItAfterTheOtherKeysAndKeepsEveryOtherByte)
{
    LaunchRig rig;
    rig.writeRom(QStringLiteral("A.bin"), kLastGameRom);
    // Written by hand: CRLF, a comment, odd spacing, another section after [General].
    const QByteArray before = "; my settings\r\n[General]\r\nRomDir=" + rig.romDir().toUtf8() + "\r\nZ26Dir = "
                              + rig.z26Dir().toUtf8() + "\r\nLanguage=English\r\nDificultyP1=0\r\n"
                              "DificultyP2=0\r\n\r\n[Video]\r\nFPS=60\r\n";
    rig.program.writeSettings(before);
    auto w = rig.program.openMainWindow();
    LaunchRig::play(*w, QStringLiteral("A.bin"));
    ASSERT_FALSE(rig.waitForLaunch().isEmpty());
    w->close();
    QByteArray expected = before;
    // LastGame and FavouritesOnly are inserted right after the last [General] key and use the
    // file's own CRLF endings. They go before the blank line and [Video], and every other byte
    // stays the same.
    expected.replace("DificultyP2=0\r\n", "DificultyP2=0\r\nLastGame=A.bin\r\nFavouritesOnly=0\r\n");
    EXPECT_EQ(rig.program.readSettings(), expected);
}

TEST(LastGame, TheDirectoriesDialogsRefreshKeepsTheSelection)
{
    LaunchRig rig;
    for (const char *name : {"A.bin", "B.bin", "C.bin"})
        rig.writeRom(QLatin1String(name), kLastGameRom);
    auto w = rig.open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto *list = child<QListWidget>(w.get(), "lstGames");
    list->setCurrentItem(list->findItems(QStringLiteral("B.bin"), Qt::MatchExactly).value(0));
    // AA.bin sorts between A.bin and B.bin, so B.bin moves from row 1 to row 2. The selection must
    // follow the name, not the row number.
    rig.writeRom(QStringLiteral("AA.bin"), kLastGameRom); // the refresh finds a new game before it

    bool sawDialog = false;
    // A zero-delay timer fires inside the modal loop that trigger() starts and rejects the dialog.
    // An ASSERT here returns only from the lambda, which is why sawDialog is checked afterwards.
    QTimer::singleShot(0, w.get(), [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        sawDialog = true;
        dialog->reject();
    });
    child<QAction>(w.get(), "mnuDir")->trigger();
    EXPECT_TRUE(sawDialog);
    ASSERT_TRUE(waitForGameList(*w));
    // The four rows prove the refresh read the folder again before the selection is compared.
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(selectedEntry(*w), QStringLiteral("B.bin"));
}
