// Favourites: Ctrl+B or the list's context menu marks the selected game, which then shows a
// star; "favourites only" (its box or Ctrl+Shift+B) narrows the list, the filter working
// inside it. Both are kept across runs.

#include "games/Favourites.h"
#include "launcher/FindRig.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTimer>

using namespace findtest;

namespace {

void pick(const frmPri &w, const char *name)
{
    QListWidget *list = gameList(w);
    list->setCurrentItem(list->findItems(QLatin1String(name), Qt::MatchExactly).value(0));
    ASSERT_EQ(pickedGame(w), QLatin1String(name));
}

QString favouritesFile(const LaunchRig &rig) { return rig.program.file(QStringLiteral("favourites.txt")); }

// Opens the list's context menu the way `open` does, then clicks its "Favourite" entry.
// False when no menu came up.
bool favouriteFromContextMenu(frmPri &w, const std::function<void()> &open)
{
    bool opened = false;
    QTimer::singleShot(0, &w, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || menu->objectName() != QLatin1String("mnuGameList"))
            return;
        opened = true;
        auto *entry = menu->findChild<QAction *>(QStringLiteral("mnuFavourite"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    });
    open();
    return opened;
}

} // namespace

TEST(Favourites, CtrlBMarksAndUnmarksTheSelectedGameWithAStar)
{
    LaunchRig rig;
    {
        auto w = openCollection(rig);
        showAndActivate(*w);
        pick(*w, "River Raid.bin");
        QTest::keyClick(gameList(*w), Qt::Key_B, Qt::ControlModifier);
        pick(*w, "Combat.zip");
        QTest::keyClick(gameList(*w), Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(starredGames(*w), (QStringList{"Combat.zip", "River Raid.bin"}));
        // From the filter box too; again on a favourite unmarks it.
        filterBox(*w)->setFocus();
        QTest::keyClick(filterBox(*w), Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(starredGames(*w), QStringList{"River Raid.bin"});
        QTest::keyClick(filterBox(*w), Qt::Key_B, Qt::ControlModifier);
        // Nothing picked: nothing happens.
        gameList(*w)->clearSelection();
        QTest::keyClick(gameList(*w), Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(starredGames(*w), (QStringList{"Combat.zip", "River Raid.bin"}));
        w->close();
    }
    EXPECT_TRUE(Favourites(favouritesFile(rig)).contains(QStringLiteral("Combat.zip")));
    auto w = rig.program.openMainWindow();
    EXPECT_EQ(starredGames(*w), (QStringList{"Combat.zip", "River Raid.bin"}));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

TEST(Favourites, TheContextMenuComesByMouseMenuKeyAndShiftF10)
{
    const struct
    {
        const char *what;
        std::function<void(frmPri &)> open;
        const char *marked;
    } cases[] = {
        {"right mouse button on a game",
         [](frmPri &w) {
             QListWidget *list = gameList(w);
             const QPoint at = list->visualItemRect(list->item(3)).center();
             QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
             QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
             QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
             QApplication::sendEvent(list->viewport(), &event);
         },
         "Raid on Moscow.bin"},
        {"Menu key",
         [](frmPri &w) {
             // What the platform sends for the Menu key: a context menu event from the keyboard.
             QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
             QApplication::sendEvent(gameList(w), &event);
         },
         "River Raid.bin"},
        {"Shift+F10", [](frmPri &w) { QTest::keyClick(gameList(w), Qt::Key_F10, Qt::ShiftModifier); },
         "River Raid.bin"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        auto w = openCollection(rig);
        showAndActivate(*w);
        pick(*w, "River Raid.bin");
        EXPECT_TRUE(favouriteFromContextMenu(*w, [&] { c.open(*w); }));
        EXPECT_EQ(pickedGame(*w), QLatin1String(c.marked));
        EXPECT_EQ(starredGames(*w), QStringList{QLatin1String(c.marked)});
        // The entry shows the game's state, and unmarks it the second time.
        EXPECT_TRUE(favouriteFromContextMenu(*w, [&] { c.open(*w); }));
        EXPECT_TRUE(starredGames(*w).isEmpty());
    }
}

TEST(Favourites, FavouritesOnlyNarrowsTheListAndTheFilterWorksInside)
{
    LaunchRig rig;
    {
        Favourites marked(favouritesFile(rig));
        SaveFailure error;
        for (const char *name : {"River Raid.bin", "Raid on Moscow.bin", "Combat.zip"})
            ASSERT_TRUE(marked.set(QLatin1String(name), true, &error));
    }
    {
        auto w = openCollection(rig);
        showAndActivate(*w);
        auto *box = child<QCheckBox>(w.get(), "chkFavouritesOnly");
        EXPECT_FALSE(box->isChecked());
        QTest::keyClick(gameList(*w), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(shownGames(*w), (QStringList{"Combat.zip", "Raid on Moscow.bin", "River Raid.bin"}));
        EXPECT_EQ(gameCount(*w), QStringLiteral("3 of 7 files"));
        QTest::keyClicks(filterBox(*w), QStringLiteral("raid"));
        EXPECT_EQ(shownGames(*w), (QStringList{"Raid on Moscow.bin", "River Raid.bin"}));
        // A game unmarked leaves the list at once.
        pick(*w, "River Raid.bin");
        QTest::keyClick(gameList(*w), Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(shownGames(*w), QStringList{"Raid on Moscow.bin"});
        // The box does the same as the keys, both ways.
        box->click();
        EXPECT_EQ(shownGames(*w), (QStringList{"Air Raid.a26", "Raid on Moscow.bin", "River Raid (PAL).bin",
                                               "River Raid.bin"}));
        QTest::keyClick(gameList(*w), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(child<QAction>(w.get(), "mnuFavouritesOnly")->isChecked());
        w->close();
    }
    EXPECT_TRUE(rig.program.readSettings().contains("FavouritesOnly=1\n")) << rig.program.readSettings().toStdString();

    auto w = rig.program.openMainWindow();
    EXPECT_TRUE(child<QCheckBox>(w.get(), "chkFavouritesOnly")->isChecked());
    EXPECT_EQ(shownGames(*w), (QStringList{"Combat.zip", "Raid on Moscow.bin"}));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

// A favourite is a name: in another ROM folder it is a favourite only where that name is.
TEST(Favourites, FollowTheRomFolderOnlyWhereTheSameNameIsThere)
{
    LaunchRig rig;
    {
        Favourites marked(favouritesFile(rig));
        SaveFailure error;
        ASSERT_TRUE(marked.set(QStringLiteral("River Raid.bin"), true, &error));
    }
    QTemporaryDir other;
    rig.setRomDir(other.path());
    for (const char *name : {"River Raid.bin", "river raid.bin", "River Raid.a26"})
        rig.writeRom(QLatin1String(name), "r");
    auto w = rig.open();
    EXPECT_EQ(starredGames(*w), QStringList{QStringLiteral("River Raid.bin")});
}

// The file cannot be written: the user is told once, the star holds for the run.
TEST(Favourites, AFileThatCannotTakeThemIsToldOnce)
{
    LaunchRig rig;
    ASSERT_TRUE(QDir().mkdir(favouritesFile(rig))); // a folder in the file's place
    auto w = openCollection(rig);
    showAndActivate(*w);
    pick(*w, "Combat.zip");
    QTest::keyClick(gameList(*w), Qt::Key_B, Qt::ControlModifier);
    pick(*w, "Pitfall!.7z");
    QTest::keyClick(gameList(*w), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(starredGames(*w), (QStringList{"Combat.zip", "Pitfall!.7z"}));
    ASSERT_EQ(rig.program.prompts.calls().size(), 1);
    const PromptCall call = rig.program.prompts.calls().first();
    EXPECT_TRUE(call.text.startsWith(QStringLiteral("The favourites could not be saved to %1.").arg(favouritesFile(rig))))
        << call.text.toStdString();
    EXPECT_EQ(call.icon, PromptIcon::Exclamation);
}
