// Which way the launcher lives on the machine (portable folder or installed), where each of
// its files then is, and the per-user settings file made on the installed first start.

#include "platform/ProgramPlaces.h"
#include "platform/Profile.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes,
               QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    file.close();
    file.setPermissions(permissions);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kDefaultSettings = "; shipped\r\n[General]\r\nRomDir=roms\r\nZ26Dir=.\r\n"
                                    "Language=English\r\n\r\n[Video]\r\nFPS=60\r\n";

// <root>/prefix/{bin,share/kelpa2600,lib/kelpa2600} and the user's folders <root>/home/...
struct Machine
{
    QTemporaryDir root;
    QString prefix = root.filePath(QStringLiteral("prefix"));
    QString bin = prefix + QStringLiteral("/bin");
    QString share = prefix + QStringLiteral("/share/kelpa2600");
    UserFolders user{root.filePath(QStringLiteral("home/config")),
                     root.filePath(QStringLiteral("home/cache"))};

    Machine() { QDir().mkpath(bin); }
    void shipDefault(QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
    {
        writeFile(share + QStringLiteral("/kelpa2600.ini"), kDefaultSettings, permissions);
    }
    ProgramPlaces installed() const { return ProgramPlaces::installed(bin, user); }
    QString userSettings() const { return user.configHome + QStringLiteral("/kelpa2600/kelpa2600.ini"); }
    // A program called z26 in `folder` below the root.
    QString z26In(const char *folder, bool executable = true) const
    {
        const QString dir = root.filePath(QLatin1String(folder));
        writeFile(dir + QStringLiteral("/z26"), "#!/bin/sh\n",
                  executable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return dir;
    }
};

} // namespace

TEST(ProgramPlaces, ModeFollowsTheFilesOnDisk)
{
    struct Case
    {
        const char *what;
        bool settingsBeside;
        bool settingsFolderBeside;
        bool shippedDefault;
        ProgramPlaces::Mode mode;
    };
    const Case cases[] = {
        {"settings beside the executable", true, false, false, ProgramPlaces::Mode::Portable},
        {"settings beside it win over an installed default", true, false, true, ProgramPlaces::Mode::Portable},
        {"a folder in the settings file's place is still portable", false, true, true, ProgramPlaces::Mode::Portable},
        {"installed: only the shipped default", false, false, true, ProgramPlaces::Mode::Installed},
        {"neither: portable without a settings file", false, false, false, ProgramPlaces::Mode::Portable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Machine machine;
        if (c.settingsBeside)
            writeFile(machine.bin + QStringLiteral("/kelpa2600.ini"), "[General]\n");
        if (c.settingsFolderBeside)
            QDir().mkpath(machine.bin + QStringLiteral("/kelpa2600.ini"));
        if (c.shippedDefault)
            machine.shipDefault();
        const ProgramPlaces places = ProgramPlaces::decide(machine.bin, machine.user);
        EXPECT_EQ(places.mode, c.mode);
        EXPECT_EQ(places.programFolder, machine.bin);
        if (c.mode == ProgramPlaces::Mode::Portable) {
            EXPECT_EQ(places.settingsFile, machine.bin + QStringLiteral("/kelpa2600.ini"));
            EXPECT_EQ(places.dataFolder, machine.bin);
            EXPECT_EQ(places.extractionFolder, machine.bin + QStringLiteral("/_tmp"));
            EXPECT_EQ(places.gamesCache, machine.bin + QStringLiteral("/games.cache"));
            EXPECT_EQ(places.unzipLibrary, machine.bin + QStringLiteral("/libunzip32.so"));
            EXPECT_EQ(places.gameStoreFile, machine.bin + QStringLiteral("/games.sqlite"));
        } else {
            EXPECT_EQ(places.settingsFile, machine.userSettings());
            EXPECT_EQ(places.defaultSettings, machine.share + QStringLiteral("/kelpa2600.ini"));
            EXPECT_EQ(places.dataFolder, machine.share);
            EXPECT_EQ(places.extractionFolder, machine.user.cacheHome + QStringLiteral("/kelpa2600/_tmp"));
            EXPECT_EQ(places.gamesCache, machine.user.cacheHome + QStringLiteral("/kelpa2600/games.cache"));
            EXPECT_EQ(places.unzipLibrary, machine.prefix + QStringLiteral("/lib/kelpa2600/libunzip32.so"));
            EXPECT_EQ(places.gameStoreFile, machine.user.dataHome + QStringLiteral("/kelpa2600/games.sqlite"));
        }
    }
}

TEST(ProgramPlaces, UserFoldersFollowTheBaseDirectoryRules)
{
    struct Case
    {
        const char *what;
        const char *config;
        const char *cache;
        const char *expectedConfig;
        const char *expectedCache;
    };
    const Case cases[] = {
        {"unset", nullptr, nullptr, "/home/ada/.config", "/home/ada/.cache"},
        {"set", "/xdg/config", "/xdg/cache", "/xdg/config", "/xdg/cache"},
        {"empty", "", "", "/home/ada/.config", "/home/ada/.cache"},
        {"relative values are ignored", "config", "./cache", "/home/ada/.config", "/home/ada/.cache"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironment environment;
        environment.set("HOME", "/home/ada");
        environment.set("XDG_CONFIG_HOME", c.config);
        environment.set("XDG_CACHE_HOME", c.cache);
        const UserFolders user = UserFolders::fromEnvironment();
        EXPECT_EQ(user.configHome, QLatin1String(c.expectedConfig));
        EXPECT_EQ(user.cacheHome, QLatin1String(c.expectedCache));
    }
}

// First start: the shipped default, byte for byte, with the two folders of this machine. The
// shipped file may be read-only (it is, under /usr); the user's copy must still take writes.
TEST(ProgramPlaces, FirstInstalledStartCopiesTheShippedDefault)
{
    Machine machine;
    machine.shipDefault(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QString notExecutable = machine.z26In("first", false);
    const QString emulator = machine.z26In("second");
    const ProgramPlaces places = machine.installed();

    QString error;
    ASSERT_TRUE(places.makeUserSettings({machine.root.filePath(QStringLiteral("empty")), QString(),
                                         notExecutable, emulator, machine.z26In("third")},
                                        &error))
        << error.toStdString();

    QByteArray expected = kDefaultSettings;
    expected.replace("RomDir=roms", "RomDir=" + machine.share.toUtf8() + "/roms");
    expected.replace("Z26Dir=.", "Z26Dir=" + emulator.toUtf8());
    EXPECT_EQ(readFile(machine.userSettings()), expected);
    EXPECT_EQ(QDir(QFileInfo(machine.userSettings()).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("kelpa2600.ini")})
        << "no draft is left behind";
    EXPECT_TRUE(Profile::writeString(machine.userSettings(), QStringLiteral("General"),
                                     QStringLiteral("Language"), QStringLiteral("Portugues")));
    EXPECT_EQ(readFile(machine.share + QStringLiteral("/kelpa2600.ini")), kDefaultSettings);
}

// Without a z26 in the search path Z26Dir is empty; an empty search path must not fall back
// to the process's own PATH, which here does hold one.
TEST(ProgramPlaces, NoEmulatorOnThePathLeavesZ26DirEmpty)
{
    Machine machine;
    machine.shipDefault();
    ScopedEnvironment environment;
    environment.set("PATH", QFile::encodeName(machine.z26In("onProcessPath")).constData());
    for (const QStringList &searchPath : {QStringList{}, QStringList{QString()},
                                          QStringList{machine.root.filePath(QStringLiteral("none"))}}) {
        SCOPED_TRACE(searchPath.join(QLatin1Char(':')).toStdString());
        QFile::remove(machine.userSettings());
        ASSERT_TRUE(machine.installed().makeUserSettings(searchPath));
        EXPECT_EQ(Profile::getString(machine.userSettings(), QStringLiteral("General"),
                                     QStringLiteral("Z26Dir"), QStringLiteral("<missing>")),
                  QString());
    }
}

// The copy is made once: a user's own file is never replaced, and portable mode makes nothing.
TEST(ProgramPlaces, OnlyAMissingInstalledSettingsFileIsMade)
{
    Machine machine;
    machine.shipDefault();
    const QByteArray own = "[General]\nRomDir=/my/roms\n";
    writeFile(machine.userSettings(), own);
    ASSERT_TRUE(machine.installed().makeUserSettings({machine.z26In("bin2")}));
    EXPECT_EQ(readFile(machine.userSettings()), own);

    const ProgramPlaces portable = ProgramPlaces::portable(machine.bin);
    ASSERT_TRUE(portable.makeUserSettings({machine.z26In("bin3")}));
    EXPECT_FALSE(QFileInfo::exists(portable.settingsFile));
}

TEST(ProgramPlaces, SettingsFileThatCannotBeMadeIsReported)
{
    struct Case
    {
        const char *what;
        bool shipDefault;
        bool configHomeIsAFile;
    };
    for (const Case &c : {Case{"shipped default missing", false, false},
                          Case{"settings folder cannot be made", true, true}}) {
        SCOPED_TRACE(c.what);
        Machine machine;
        if (c.shipDefault)
            machine.shipDefault();
        if (c.configHomeIsAFile)
            writeFile(machine.user.configHome, "not a folder");
        QString error;
        EXPECT_FALSE(machine.installed().makeUserSettings({}, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(machine.userSettings()));
    }
}

TEST(ProgramPlaces, RelativeFolderSettingsAreTakenFromTheSettingsFolder)
{
    const QString settings = QStringLiteral("/home/ada/.config/kelpa2600/kelpa2600.ini");
    const struct
    {
        const char *text;
        const char *folder;
    } cases[] = {
        {"", ""},
        {"/opt/z26", "/opt/z26"},
        {"/opt/z26/", "/opt/z26/"},
        {".", "/home/ada/.config/kelpa2600"},
        {"roms", "/home/ada/.config/kelpa2600/roms"},
        {"roms/", "/home/ada/.config/kelpa2600/roms"},
        {"../../games/my roms", "/home/ada/games/my roms"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(folderFromSetting(QString::fromUtf8(c.text), settings), QString::fromUtf8(c.folder));
    }
}
