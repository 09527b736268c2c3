// The main window on each way of living: a portable folder whose settings name their folders
// relative to it, and the installed layout, where shipped files are only read and the user's
// files live in the per-user folders.

#include "games/RecentGames.h"
#include "launcher/LaunchRig.h"
#include "platform/ProgramPlaces.h"

#include <QDirIterator>
#include <QLabel>

using namespace launchtest;

namespace {

// The same bytes are written both as a plain file and inside a zip, giving two rows.
const QByteArray kPlacesRom = romBytes(4096, 3);

// Every file and folder below `folder` with its size.
QStringList treeOf(const QString &folder)
{
    // Hidden and system entries are included, and each path carries its size, so a rewritten file
    // shows up as well as a new one. Sorting makes the comparison independent of iteration order.
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        found << it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().size());
    }
    found.sort();
    return found;
}

} // namespace

// RomDir=roms and Z26Dir=. are the program folder's; the settings keep the text as written.
TEST(ProgramPlacesWindow, PortableSettingsNameFoldersRelativeToTheProgramFolder)
{
    LaunchRig rig;
    // z26 is copied into the program folder so that Z26Dir=. finds it.
    ASSERT_TRUE(QFile::copy(rig.z26Dir() + QStringLiteral("/z26"), rig.program.file(QStringLiteral("z26"))));
    rig.setRomDir(rig.program.file(QStringLiteral("roms")));
    rig.writeRom(QStringLiteral("Plain.bin"), kPlacesRom);
    rig.makeZip(QStringLiteral("Zipped.zip"), {{QStringLiteral("Zipped.a26"), kPlacesRom}});
    rig.program.writeSettings("[General]\nRomDir=roms\nZ26Dir=.\nLanguage=English\n");
    auto w = rig.program.openMainWindow();

    auto *list = child<QListWidget>(w.get(), "lstGames");
    ASSERT_EQ(list->count(), 2);
    LaunchRig::play(*w, QStringLiteral("Plain.bin"));
    // The relative RomDir resolves against the program folder, and a zipped game is extracted into
    // its _tmp folder.
    EXPECT_EQ(rig.waitForLaunch(), rigArguments(rig.program.file(QStringLiteral("roms/Plain.bin"))));
    LaunchRig::play(*w, QStringLiteral("Zipped.zip"));
    EXPECT_EQ(rig.waitForLaunch(), rigArguments(rig.program.file(QStringLiteral("_tmp/Zipped.a26"))));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
    // The ini fields keep the relative text, not the resolved paths.
    EXPECT_EQ(w->ini.iniRomDir, QStringLiteral("roms"));
    EXPECT_EQ(w->ini.iniZ26Dir, QStringLiteral("."));
}

TEST(ProgramPlacesWindow, InstalledLayoutReadsShippedFilesAndWritesOnlyTheUsersOwn)
{
    LaunchRig rig;
    QTemporaryDir machine;
    const QString prefix = machine.filePath(QStringLiteral("usr"));
    const UserFolders user{machine.filePath(QStringLiteral("home/.config")),
                           machine.filePath(QStringLiteral("home/.cache"))};
    const ProgramPlaces places = ProgramPlaces::installed(prefix + QStringLiteral("/bin"), user);
    // Creates the program folder, the shipped language folder and the unzip library's folder under
    // the prefix, which then receive the library and two languages.
    for (const QString &folder : {places.programFolder, places.dataFolder + QStringLiteral("/language"),
                                  QFileInfo(places.unzipLibrary).path()})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELPA_UNZIP32_PATH), places.unzipLibrary));
    for (const char *language : {"English.ini", "Portugues.ini"})
        ASSERT_TRUE(QFile::copy(rig.program.file(QStringLiteral("language/")  + QLatin1String(language)),
                                places.dataFolder + QStringLiteral("/language/") + QLatin1String(language)));
    // The user's ROM folder, relative to the settings folder.
    const QString settingsFolder = QFileInfo(places.settingsFile).path();
    // The ROM folder sits in the settings folder, so RomDir=games resolves against it.
    rig.setRomDir(settingsFolder + QStringLiteral("/games"));
    ASSERT_TRUE(QDir().mkpath(rig.romDir()));
    rig.makeZip(QStringLiteral("Zipped.zip"), {{QStringLiteral("Zipped.bin"), kPlacesRom}});
    writeFile(places.settingsFile, "[General]\nRomDir=games\nZ26Dir=" + rig.z26Dir().toUtf8()
                                       + "\nLanguage=Portugues\n");
    // Snapshot of the shipped tree, taken before the window opens and compared after it has
    // closed.
    const QStringList shipped = treeOf(prefix);

    {
        // Built from the installed places, not from the rig's portable program folder.
        frmPri w(LauncherEnvironment{places, rig.program.prompts, rig.program.folderBrowser});
        ASSERT_TRUE(waitForGameList(w));
        EXPECT_EQ(child<QLabel>(&w, "lblLanguage")->text(), QStringLiteral("Idioma:"))
            << "texts come from the shipped language folder";
        LaunchRig::play(w, QStringLiteral("Zipped.zip"));
        // Extraction goes to the user's cache folder, under kelpa2600/_tmp.
        EXPECT_EQ(rig.waitForLaunch(),
                  rigArguments(user.cacheHome + QStringLiteral("/kelpa2600/_tmp/Zipped.bin")));
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
        // Closed inside the scope so the window is destroyed, and its exit writes done, before the
        // files are checked.
        w.close();
    }
    // The exit appends the difficulty, last game and favourites keys after the existing lines,
    // whose text stays as written.
    EXPECT_EQ(readFile(places.settingsFile),
              "[General]\nRomDir=games\nZ26Dir=" + rig.z26Dir().toUtf8()
                  + "\nLanguage=Portugues\nDificultyP1=0\nDificultyP2=0\nLastGame=Zipped.zip\nFavouritesOnly=0\n");
    // The recent games live beside the user's settings.
    EXPECT_EQ(RecentGames(QFileInfo(places.settingsFile).path() + QStringLiteral("/recent-games.txt")).entries(),
              QStringList{QStringLiteral("Zipped.zip")});
    // The extraction folder is gone after exit.
    EXPECT_FALSE(QFileInfo::exists(places.extractionFolder));
    EXPECT_EQ(treeOf(prefix), shipped);
}
