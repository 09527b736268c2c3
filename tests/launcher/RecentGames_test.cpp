// File > Recent games: the games started last, newest first, each once; choosing one starts it
// whatever the filter shows; one whose file is gone is shown disabled; File > Clear recent
// games empties the list. The list outlives the run.

#include "games/RecentGames.h"
#include "launcher/FindRig.h"

using namespace findtest;

namespace {

QMenu *recentMenu(const frmPri &w) { return child<QMenu>(&w, "mnuRecentGames"); }

QStringList recentTexts(const frmPri &w)
{
    QStringList texts;
    for (const QAction *entry : recentMenu(w)->actions())
        texts << entry->text();
    return texts;
}

QAction *recentEntry(const frmPri &w, const QString &name)
{
    for (QAction *entry : recentMenu(w)->actions()) {
        if (entry->data().toString() == name)
            return entry;
    }
    ADD_FAILURE() << "no recent entry " << name.toStdString();
    return nullptr;
}

// Opens the File menu as a user does, so its entries are looked at again.
void openFileMenu(const frmPri &w)
{
    auto *file = child<QMenu>(&w, "mnuArquivo");
    Q_EMIT file->aboutToShow();
}

} // namespace

TEST(RecentGames, TheGamesStartedLastNewestFirstEachOnce)
{
    LaunchRig rig;
    {
        auto w = openCollection(rig);
        EXPECT_TRUE(recentTexts(*w).isEmpty());
        EXPECT_FALSE(recentMenu(*w)->isEnabled());
        EXPECT_FALSE(child<QAction>(w.get(), "mnuClearRecentGames")->isEnabled());
        for (const char *name : {"River Raid.bin", "Combat.zip", "Pitfall!.7z", "River Raid.bin"}) {
            LaunchRig::play(*w, QLatin1String(name));
            ASSERT_FALSE(startedGame(rig).isEmpty()) << name;
        }
        EXPECT_EQ(recentTexts(*w), (QStringList{"River Raid.bin", "Pitfall!.7z", "Combat.zip"}));
        EXPECT_TRUE(recentMenu(*w)->isEnabled());
        w->close();
    }
    auto w = rig.program.openMainWindow();
    EXPECT_EQ(recentTexts(*w), (QStringList{"River Raid.bin", "Pitfall!.7z", "Combat.zip"}));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

TEST(RecentGames, AnEntryStartsItsGameWhateverTheFilterShows)
{
    LaunchRig rig;
    auto w = openCollection(rig);
    for (const char *name : {"Combat.zip", "River Raid.bin"}) {
        LaunchRig::play(*w, QLatin1String(name));
        ASSERT_FALSE(startedGame(rig).isEmpty());
    }
    QTest::keyClicks(filterBox(*w), QStringLiteral("zzz"));
    ASSERT_TRUE(shownGames(*w).isEmpty());
    openFileMenu(*w);
    recentEntry(*w, QStringLiteral("Combat.zip"))->trigger();
    EXPECT_EQ(startedGame(rig), QStringLiteral("Combat.bin"));
    EXPECT_EQ(recentTexts(*w), (QStringList{"Combat.zip", "River Raid.bin"}));
    EXPECT_TRUE(shownGames(*w).isEmpty()) << "the list stays as the filter has it";
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

TEST(RecentGames, AnEntryWhoseFileIsGoneIsDisabled)
{
    LaunchRig rig;
    auto w = openCollection(rig);
    for (const char *name : {"Combat.zip", "River Raid.bin"}) {
        LaunchRig::play(*w, QLatin1String(name));
        ASSERT_FALSE(startedGame(rig).isEmpty());
    }
    ASSERT_TRUE(QFile::remove(rig.romDir() + QStringLiteral("/Combat.zip")));
    openFileMenu(*w);
    EXPECT_FALSE(recentEntry(*w, QStringLiteral("Combat.zip"))->isEnabled());
    EXPECT_TRUE(recentEntry(*w, QStringLiteral("River Raid.bin"))->isEnabled());
}

TEST(RecentGames, ClearEmptiesTheListForGood)
{
    LaunchRig rig;
    {
        auto w = openCollection(rig);
        LaunchRig::play(*w, QStringLiteral("Combat.zip"));
        ASSERT_FALSE(startedGame(rig).isEmpty());
        auto *clear = child<QAction>(w.get(), "mnuClearRecentGames");
        ASSERT_TRUE(clear->isEnabled());
        clear->trigger();
        EXPECT_TRUE(recentTexts(*w).isEmpty());
        EXPECT_FALSE(recentMenu(*w)->isEnabled());
        EXPECT_FALSE(clear->isEnabled());
        w->close();
    }
    auto w = rig.program.openMainWindow();
    EXPECT_TRUE(recentTexts(*w).isEmpty());
}

// Names are shown as they are: '&' is no access key, and a failed start adds nothing.
TEST(RecentGames, EntriesShowTheNameAsItIsAndOnlyGamesThatStarted)
{
    LaunchRig rig;
    rig.writeRom(QStringLiteral("Tom & Jerry.bin"), romBytes(4096, 6));
    auto w = rig.open();
    LaunchRig::play(*w, QStringLiteral("Tom & Jerry.bin"));
    ASSERT_FALSE(startedGame(rig).isEmpty());
    EXPECT_EQ(recentTexts(*w), QStringList{QStringLiteral("Tom && Jerry.bin")});

    QFile::remove(rig.z26Dir() + QStringLiteral("/z26"));
    rig.writeRom(QStringLiteral("Never.bin"), romBytes(4096, 6));
    w->AtualizaLista();
    ASSERT_TRUE(waitForGameList(*w));
    LaunchRig::play(*w, QStringLiteral("Never.bin"));
    ASSERT_EQ(rig.program.prompts.calls().size(), 1); // z26 was not found
    EXPECT_EQ(recentTexts(*w), QStringList{QStringLiteral("Tom && Jerry.bin")});
}

// The file cannot be written: the user is told once, as a failed settings save is told, and
// the list holds for the run.
TEST(RecentGames, AFileThatCannotTakeThemIsToldOnce)
{
    LaunchRig rig;
    const QString file = rig.program.file(QStringLiteral("recent-games.txt"));
    ASSERT_TRUE(QDir().mkdir(file)); // a folder in the file's place
    auto w = openCollection(rig);
    for (const char *name : {"Combat.zip", "River Raid.bin"}) {
        LaunchRig::play(*w, QLatin1String(name));
        ASSERT_FALSE(startedGame(rig).isEmpty()) << name;
    }
    EXPECT_EQ(recentTexts(*w), (QStringList{"River Raid.bin", "Combat.zip"}));
    ASSERT_EQ(rig.program.prompts.calls().size(), 1);
    const PromptCall call = rig.program.prompts.calls().first();
    const QString heading = QStringLiteral("The recent games could not be saved to %1.").arg(file);
    EXPECT_TRUE(call.text.startsWith(heading)) << call.text.toStdString();
    EXPECT_TRUE(call.text.contains(QStringLiteral("\n\nnot a file"))) << "with the reason";
    EXPECT_EQ(call.title, QStringLiteral("Kelpa 2600"));
    EXPECT_EQ(call.icon, PromptIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(file).isDir());
}
