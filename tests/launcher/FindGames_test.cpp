// Finding a game in a large collection: the filter box above the list, its keys, the count
// under the list, and the list's own keys among the games shown.

#include "launcher/FindRig.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

using namespace findtest;

TEST(FindGames, TypingNarrowsTheListToTheGamesWithEveryWord)
{
    const struct
    {
        const char *typed;
        QStringList shown;
    } cases[] = {
        {"raid", {"Air Raid.a26", "Raid on Moscow.bin", "River Raid (PAL).bin", "River Raid.bin"}},
        {"moscow raid", {"Raid on Moscow.bin"}},
        {"RAID river", {"River Raid (PAL).bin", "River Raid.bin"}},
        {"  pal   RIVER ", {"River Raid (PAL).bin"}},
        {"raid zip", {}},
        {".7z", {"Pitfall!.7z"}},
        {"", kCollection},
    };
    LaunchRig rig;
    auto w = openCollection(rig);
    ASSERT_EQ(shownGames(*w), kCollection);
    // The file names are files.
    EXPECT_EQ(gameCount(*w), QStringLiteral("7 files"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        filterBox(*w)->clear();
        QTest::keyClicks(filterBox(*w), QString::fromUtf8(c.typed));
        EXPECT_EQ(shownGames(*w), c.shown);
        EXPECT_EQ(gameCount(*w), c.shown.size() == 7 ? QStringLiteral("7 files")
                                                     : QStringLiteral("%1 of 7 files").arg(c.shown.size()));
    }
}

// Enter in the filter box starts the game picked, else the first one shown; with nothing
// shown it starts nothing and says nothing.
TEST(FindGames, EnterInTheFilterStartsThePickOrTheFirstGameShown)
{
    const struct
    {
        const char *what;
        const char *typed;
        const char *picked; // nullptr: nothing picked
        const char *started; // nullptr: nothing starts
    } cases[] = {
        {"picked and shown", "raid", "River Raid.bin", "River Raid.bin"},
        {"nothing picked", "moscow", nullptr, "Raid on Moscow.bin"},
        {"picked, then filtered out", "combat", "River Raid.bin", "Combat.bin"},
        {"nothing shown", "zzz", nullptr, nullptr},
        {"nothing shown, something picked before", "zzz", "River Raid.bin", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        auto w = openCollection(rig);
        if (c.picked)
            gameList(*w)->setCurrentItem(gameList(*w)->findItems(QLatin1String(c.picked), Qt::MatchExactly).value(0));
        QTest::keyClicks(filterBox(*w), QLatin1String(c.typed));
        QTest::keyClick(filterBox(*w), Qt::Key_Return);
        if (c.started) {
            EXPECT_EQ(startedGame(rig), QLatin1String(c.started));
            EXPECT_EQ(pickedGame(*w), c.picked && shownGames(*w).contains(QLatin1String(c.picked))
                                          ? QLatin1String(c.picked) : shownGames(*w).value(0));
        } else {
            EXPECT_TRUE(startedGame(rig, 500).isEmpty());
        }
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
    }
}

TEST(FindGames, KeysMoveBetweenTheFilterAndTheList)
{
    LaunchRig rig;
    auto w = openCollection(rig);
    showAndActivate(*w);
    QListWidget *list = gameList(*w);
    QLineEdit *filter = filterBox(*w);
    ASSERT_EQ(QApplication::focusWidget(), list);

    // Ctrl+F: into the filter, its text selected, so typing replaces it.
    filter->setText(QStringLiteral("old"));
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), filter);
    EXPECT_EQ(filter->selectedText(), QStringLiteral("old"));
    QTest::keyClicks(filter, QStringLiteral("raid"));
    EXPECT_EQ(filter->text(), QStringLiteral("raid"));

    // Down: into the list, on the first game shown.
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(pickedGame(*w), QStringLiteral("Air Raid.a26"));

    // The list's own keys move among the games shown only.
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(pickedGame(*w), QStringLiteral("River Raid.bin"));
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(pickedGame(*w), QStringLiteral("Air Raid.a26"));
    QTest::keyClicks(list, QStringLiteral("r"));
    EXPECT_EQ(pickedGame(*w), QStringLiteral("Raid on Moscow.bin"));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(startedGame(rig), QStringLiteral("Raid on Moscow.bin"));

    // Tab from the filter goes into the list too.
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(filter, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list);

    // Escape: the filter cleared, every game back, the list with the keyboard, the pick kept.
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(shownGames(*w), kCollection);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(pickedGame(*w), QStringLiteral("Raid on Moscow.bin"));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

// The filter box and "favourites only" come first; from the list on, the classic order; the
// site link last.
TEST(FindGames, TabOrderPutsTheFilterRowFirst)
{
    LaunchRig rig;
    auto w = openCollection(rig);
    showAndActivate(*w);
    auto *first = child<QWidget>(w.get(), "chkFavouritesOnly");
    first->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"chkFavouritesOnly", "txtFilter", "lstGames", "cboLang", "cboDificultyP1",
                                  "cboDificultyP2", "cmdPlay", "lblSite", "chkFavouritesOnly"}));
}

// The window's shortcuts work from the filter box (Ctrl+D is not "delete a character" there);
// the editing keys every text box has stay the box's.
TEST(FindGames, TheWindowsShortcutsReachThroughTheFilterBox)
{
    LaunchRig rig;
    auto w = openCollection(rig);
    showAndActivate(*w);
    QLineEdit *filter = filterBox(*w);
    filter->setFocus();
    QTest::keyClicks(filter, QStringLiteral("raid"));
    filter->setCursorPosition(0);

    bool sawDialog = false;
    QTimer::singleShot(0, w.get(), [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        sawDialog = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    QTest::keyClick(filter, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(sawDialog);
    // The dialog's refresh: the window takes keys again once the list is filled.
    ASSERT_TRUE(waitForGameList(*w));
    EXPECT_EQ(filter->text(), QStringLiteral("raid"));

    QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(filter, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(filter->text().isEmpty()) << "Ctrl+X cuts in the filter box";
    EXPECT_TRUE(w->isVisible());
}

TEST(FindGames, TheDirectoriesDialogsRefreshKeepsTheFilter)
{
    LaunchRig rig;
    auto w = openCollection(rig);
    QTest::keyClicks(filterBox(*w), QStringLiteral("raid"));
    rig.writeRom(QStringLiteral("Zombie Raid.bin"), "r");
    rig.writeRom(QStringLiteral("Zork.bin"), "r");
    QTimer::singleShot(0, w.get(), [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    child<QAction>(w.get(), "mnuDir")->trigger();
    ASSERT_TRUE(waitForGameList(*w));
    EXPECT_EQ(filterBox(*w)->text(), QStringLiteral("raid"));
    EXPECT_EQ(shownGames(*w), (QStringList{"Air Raid.a26", "Raid on Moscow.bin", "River Raid (PAL).bin",
                                           "River Raid.bin", "Zombie Raid.bin"}));
    EXPECT_EQ(gameCount(*w), QStringLiteral("5 of 9 files"));
}

TEST(FindGames, TheCountGroupsThousandsTheLanguagesWay)
{
    LaunchRig rig;
    for (int i = 0; i < 1234; ++i)
        rig.writeRom(QStringLiteral("Game %1.bin").arg(i, 4, 10, QLatin1Char('0')), "r");
    auto w = rig.open();
    EXPECT_EQ(gameCount(*w), QStringLiteral("1,234 files"));
    QTest::keyClicks(filterBox(*w), QStringLiteral("game 0999"));
    EXPECT_EQ(gameCount(*w), QStringLiteral("1 of 1,234 files"));
    auto *language = child<QComboBox>(w.get(), "cboLang");
    language->setCurrentIndex(language->findData(QStringLiteral("Portugues")));
    EXPECT_EQ(gameCount(*w), QStringLiteral("1 de 1.234 arquivos"));
    EXPECT_EQ(filterBox(*w)->placeholderText(), QStringLiteral("Digite para filtrar"));
}
