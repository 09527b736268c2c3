// A game named on the command line (kelpa2600 FILE): started at once with the user's options,
// as if chosen in the list, from wherever it lies; the ROM folder setting stays; it goes into
// the recent games. playFile is what main() calls with the argument.

#include "games/RecentGames.h"
#include "launcher/FindRig.h"

#include <QDir>

using namespace findtest;

namespace {

// What z26 gets with the rig's settings, player 1 on hard and full screen, written out.
const QStringList kCommandLineOptions = {QStringLiteral("-0"), QStringLiteral("-r"), QStringLiteral("-v")};

const QByteArray kCommandLineRom = romBytes(4096, 9);

// Sets the working folder for the life of the object.
class WorkingFolder
{
public:
    explicit WorkingFolder(const QString &folder) : m_saved(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~WorkingFolder() { QDir::setCurrent(m_saved); }

private:
    QString m_saved;
};

QStringList recentEntries(const frmPri &w)
{
    QStringList entries;
    for (const QAction *entry : child<QMenu>(&w, "mnuRecentGames")->actions())
        entries << entry->data().toString();
    return entries;
}

} // namespace

TEST(CommandLineGame, AFileFromAnywhereStartsAtOnceWithTheUsersOptions)
{
    const struct
    {
        const char *what;
        const char *file;    // made in a folder outside the ROM folder
        const char *started; // what z26 gets: "=" the file itself, else the name unpacked
        bool relative;
    } cases[] = {
        {"bin", "Outside Game.bin", "=", false},
        {"a26", "outside.a26", "=", false},
        {"zip", "Outside Zip.zip", "Inside.bin", false},
        {"7z", "Outside 7z.7z", "Inside.bin", false},
        {"relative path", "Relative Game.bin", "=", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        QTemporaryDir elsewhere;
        const QString name = QLatin1String(c.file);
        const QString folder = elsewhere.filePath(QStringLiteral("my downloads"));
        {
            LaunchRig maker;
            maker.setRomDir(folder);
            QDir().mkpath(folder);
            if (name.endsWith(QLatin1String(".zip")))
                maker.makeZip(name, {{QStringLiteral("Inside.bin"), kCommandLineRom}});
            else if (name.endsWith(QLatin1String(".7z")))
                maker.make7z(name, {{QStringLiteral("Inside.bin"), kCommandLineRom}});
            else
                maker.writeRom(name, kCommandLineRom);
        }
        rig.writeRom(QStringLiteral("Listed.bin"), kCommandLineRom);
        auto w = rig.open("DificultyP1=1\n[Video]\nFullScreen=1\n");
        const QString path = folder + QLatin1Char('/') + name;
        {
            WorkingFolder working(elsewhere.path());
            w->playFile(c.relative ? QStringLiteral("my downloads/") + name : path);
        }
        const QString expected = QLatin1String(c.started) == QLatin1String("=")
                                     ? path : rig.extractionFolder() + QLatin1Char('/') + QLatin1String(c.started);
        EXPECT_EQ(rig.waitForLaunch(), (QStringList{expected} + kCommandLineOptions));
        // The user's options: player 1 on hard (-0), full screen (-v without the 1).
        EXPECT_TRUE(w->optionString().contains(QStringLiteral(" -0 "))) << w->optionString().toStdString();
        EXPECT_FALSE(w->optionString().contains(QStringLiteral(" -v1"))) << w->optionString().toStdString();
        EXPECT_EQ(recentEntries(*w), QStringList{path});
        EXPECT_EQ(w->ini.iniRomDir, rig.romDir());
        EXPECT_EQ(shownGames(*w), QStringList{QStringLiteral("Listed.bin")});
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
        w->close();
        EXPECT_TRUE(rig.program.readSettings().contains("RomDir=" + rig.romDir().toUtf8() + "\n"));
        EXPECT_TRUE(rig.program.readSettings().contains("LastGame=\n")) << "not a game of the list";

        // Chosen again from the recent games, it starts from its own folder.
        auto again = rig.program.openMainWindow();
        child<QMenu>(again.get(), "mnuRecentGames")->actions().value(0)->trigger();
        EXPECT_EQ(rig.waitForLaunch(), (QStringList{expected} + kCommandLineOptions));
    }
}

TEST(CommandLineGame, AMissingFileGetsTheUsualMessageAndStartsNothing)
{
    LaunchRig rig;
    QTemporaryDir elsewhere;
    auto w = rig.open();
    for (const char *name : {"Gone.bin", "Gone.zip", "Gone.7z", "a folder/"}) {
        SCOPED_TRACE(name);
        rig.program.prompts.clearCalls();
        QDir().mkpath(elsewhere.filePath(QStringLiteral("a folder")));
        const QString path = elsewhere.filePath(QLatin1String(name));
        w->playFile(path);
        ASSERT_EQ(rig.program.prompts.calls().size(), 1);
        const PromptCall call = rig.program.prompts.calls().first();
        EXPECT_EQ(call.text, QStringLiteral("The ROM %1 was not found.").arg(path));
        EXPECT_EQ(call.title, QStringLiteral("Kelpa 2600"));
        EXPECT_EQ(call.icon, PromptIcon::Critical);
        EXPECT_FALSE(rig.launchedWithin(300));
    }
    EXPECT_TRUE(recentEntries(*w).isEmpty());
    // An empty argument names nothing and starts nothing.
    rig.program.prompts.clearCalls();
    w->playFile(QString());
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
    EXPECT_FALSE(rig.launchedWithin(300));
}

// Named by any path, a game of the ROM folder is the list's own: picked there, kept by its
// name in the recent games and as the game to reopen on.
TEST(CommandLineGame, AGameOfTheRomFolderIsTheListsOwn)
{
    LaunchRig rig;
    rig.writeRom(QStringLiteral("A.bin"), kCommandLineRom);
    rig.writeRom(QStringLiteral("B.bin"), kCommandLineRom);
    auto w = rig.open();
    w->playFile(rig.romDir() + QStringLiteral("/../roms/./B.bin"));
    EXPECT_EQ(rig.waitForLaunch(), rigArguments(rig.romDir() + QStringLiteral("/B.bin")));
    EXPECT_EQ(pickedGame(*w), QStringLiteral("B.bin"));
    EXPECT_EQ(recentEntries(*w), QStringList{QStringLiteral("B.bin")});
    w->close();
    EXPECT_TRUE(rig.program.readSettings().contains("LastGame=B.bin\n"));
}
