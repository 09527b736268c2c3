/*
 * Works out where the launcher's files live: either all beside the executable, or split between
 * shipped folders above it and the user's XDG base folders. decide() tries the portable layout
 * first. It takes the installed one only when its shipped default settings file exists, and
 * otherwise keeps the portable layout. In installed mode, makeUserSettings() then creates the
 * per-user settings file once, from the shipped default with two General entries filled in.
 * folderFromSetting() resolves relative folder settings against the settings file's folder.
 */
#include "platform/ProgramPlaces.h"

#include "platform/IniText.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kSettingsName = QStringLiteral("kelpa2600.ini");
// Starts with a slash so it can be appended straight to a base folder: "/home/a/.config" +
// kOwnFolder gives "/home/a/.config/kelpa2600".
const QString kOwnFolder = QStringLiteral("/kelpa2600");

// An XDG base folder: the variable when it holds an absolute path, else the fallback below
// the home folder (the rules say relative values are to be ignored).
QString baseFolder(const char *variable, const QString &home, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // An unset variable reads as empty, which is not absolute, so it takes the fallback too. For
    // example, XDG_CACHE_HOME="cache" with home "/home/a" gives "/home/a/.cache".
    return QDir::isAbsolutePath(value) ? value : home + fallback;
}

QString emulatorFolderOnPath(const QStringList &searchPath)
{
    QStringList folders = searchPath;
    // A list holding only empty entries ends up empty and is refused below like an empty one.
    folders.removeAll(QString());
    // An empty list would make Qt search the process's own PATH.
    if (folders.isEmpty())
        return QString();
    const QString found = QStandardPaths::findExecutable(QStringLiteral("z26"), folders);
    // Gives the folder that holds z26, not the executable's path: a match "/usr/bin/z26" yields
    // "/usr/bin". Folders are searched in list order, so the first match wins.
    return found.isEmpty() ? QString() : QFileInfo(found).absolutePath();
}

} // namespace

UserFolders UserFolders::fromEnvironment()
{
    QString home = qEnvironmentVariable("HOME");
    // A HOME that is set but empty also falls back to the account's home folder.
    if (home.isEmpty())
        home = QDir::homePath();
    // The order follows the struct's fields: configHome, cacheHome, dataHome, home.
    return {baseFolder("XDG_CONFIG_HOME", home, QStringLiteral("/.config")),
            baseFolder("XDG_CACHE_HOME", home, QStringLiteral("/.cache")),
            baseFolder("XDG_DATA_HOME", home, QStringLiteral("/.local/share")), home};
}

ProgramPlaces ProgramPlaces::portable(const QString &programFolder)
{
    ProgramPlaces places;
    places.mode = Mode::Portable;
    places.programFolder = programFolder;
    places.dataFolder = programFolder;
    // defaultSettings stays empty here; makeUserSettings() never reads it outside installed mode.
    places.settingsFile = programFolder + QLatin1Char('/') + kSettingsName;
    places.extractionFolder = programFolder + QStringLiteral("/_tmp");
    places.gamesCache = programFolder + QStringLiteral("/games.cache");
    places.unzipLibrary = programFolder + QStringLiteral("/libunzip32.so");
    places.snapshotsFolder = programFolder + QStringLiteral("/snaps");
    places.gameStoreFile = programFolder + QStringLiteral("/games.sqlite");
    return places;
}

ProgramPlaces ProgramPlaces::installed(const QString &programFolder, const UserFolders &user)
{
    // The prefix is the executable folder's parent: "/usr/bin" gives "/usr", so dataFolder becomes
    // "/usr/share/kelpa2600" and the unzip library "/usr/lib/kelpa2600/libunzip32.so".
    const QString prefix = QDir::cleanPath(programFolder + QStringLiteral("/.."));
    ProgramPlaces places;
    places.mode = Mode::Installed;
    places.programFolder = programFolder;
    places.dataFolder = prefix + QStringLiteral("/share") + kOwnFolder;
    places.defaultSettings = places.dataFolder + QLatin1Char('/') + kSettingsName;
    places.settingsFile = user.configHome + kOwnFolder + QLatin1Char('/') + kSettingsName;
    places.extractionFolder = user.cacheHome + kOwnFolder + QStringLiteral("/_tmp");
    places.gamesCache = user.cacheHome + kOwnFolder + QStringLiteral("/games.cache");
    places.unzipLibrary = prefix + QStringLiteral("/lib") + kOwnFolder + QStringLiteral("/libunzip32.so");
    places.snapshotsFolder = user.dataHome + kOwnFolder + QStringLiteral("/snaps");
    places.gameStoreFile = user.dataHome + kOwnFolder + QStringLiteral("/games.sqlite");
    return places;
}

ProgramPlaces ProgramPlaces::decide(const QString &programFolder, const UserFolders &user)
{
    ProgramPlaces places = portable(programFolder);
    // A settings file beside the executable wins even when shipped defaults also exist above it.
    if (QFileInfo::exists(places.settingsFile))
        return places;
    ProgramPlaces shipped = installed(programFolder, user);
    // isFile() needs a regular file (after following links). Otherwise the portable places are
    // returned, still without a settings file.
    return QFileInfo(shipped.defaultSettings).isFile() ? shipped : places;
}

bool ProgramPlaces::makeUserSettings(const QStringList &searchPath, QString *error) const
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Nothing to do counts as success, not as failure.
    if (mode != Mode::Installed || QFileInfo::exists(settingsFile))
        return true;

    const QString folder = QFileInfo(settingsFile).absolutePath();
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot make the folder %1").arg(folder));
    QFile shipped(defaultSettings);
    if (!shipped.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(defaultSettings, shipped.errorString()));
    const QByteArray content = shipped.readAll();

    const QString general = QStringLiteral("General");
    const QList<IniText::Write> writes{{general, QStringLiteral("RomDir"), dataFolder + QStringLiteral("/roms")},
                                       {general, QStringLiteral("Z26Dir"), emulatorFolderOnPath(searchPath)}};
    std::optional<IniText::Refused> refused;
    // The writes are checked before anything touches the disk, so a refused write leaves no file
    // behind.
    IniText::acceptedWrites(writes, &refused);
    if (refused)
        return fail(QStringLiteral("cannot write %1: %2").arg(settingsFile, IniText::reason(*refused)));

    // Whole or not at all, and never over a file that a second start made meanwhile.
    const WholeFile::Result made =
        WholeFile::write(settingsFile, IniText::edited(content, writes), {.replace = false, .newFileMode = 0644});
    // Exists means another start made the file after the check above; that file is kept and counts
    // as success.
    if (!made.ok() && made.failure != WholeFile::Failure::Exists)
        return fail(QStringLiteral("cannot make %1: %2").arg(settingsFile, WholeFile::reason(made)));
    return true;
}

QString folderFromSetting(const QString &text, const QString &settingsFile)
{
    // Example: "roms" with settings file "/home/a/.config/kelpa2600/kelpa2600.ini" gives
    // "/home/a/.config/kelpa2600/roms", and cleanPath() folds any "..".
    if (text.isEmpty() || QDir::isAbsolutePath(text))
        return text;
    return QDir::cleanPath(QFileInfo(settingsFile).path() + QLatin1Char('/') + text);
}
