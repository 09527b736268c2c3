#pragma once
// Where the launcher keeps its files. There are two ways to live on a machine:
//
//  - Portable: a kelpa2600.ini lies beside the executable (the build tree, the portable
//    archive). The executable's folder holds everything: the settings file, language/, roms/,
//    the extraction folder _tmp, the identified games (games.cache), the game store
//    (games.sqlite) and libunzip32.so.
//  - Installed: no kelpa2600.ini beside the executable, which sits in <prefix>/bin, and the
//    shipped default settings <prefix>/share/kelpa2600/kelpa2600.ini exist. Shipped data
//    (language/, roms/) is read from <prefix>/share/kelpa2600 and the unzip library from
//    <prefix>/lib/kelpa2600, both found from the executable's place. The settings file is per
//    user, $XDG_CONFIG_HOME/kelpa2600/kelpa2600.ini, the extraction folder is
//    $XDG_CACHE_HOME/kelpa2600/_tmp, the identified games $XDG_CACHE_HOME/kelpa2600/games.cache
//    and the games' snapshots $XDG_DATA_HOME/kelpa2600/snaps, the game store beside them,
//    $XDG_DATA_HOME/kelpa2600/games.sqlite.
//    Nothing is ever written below <prefix>.
//
// Anything else (no settings file beside the executable, no shipped default above it) is the
// portable mode without a settings file: the launcher runs and stores nothing, as it always has.

#include <QString>
#include <QStringList>

// The user's base folders, as the XDG base-directory rules give them.
struct UserFolders
{
    QString configHome; // $XDG_CONFIG_HOME, or ~/.config when unset, empty or relative
    QString cacheHome;  // $XDG_CACHE_HOME, or ~/.cache likewise
    QString dataHome;   // $XDG_DATA_HOME, or ~/.local/share likewise
    QString home;       // $HOME, or the account's home folder when unset

    static UserFolders fromEnvironment();
};

struct ProgramPlaces
{
    enum class Mode { Portable, Installed };

    Mode mode = Mode::Portable;
    QString programFolder;    // the executable's folder
    QString dataFolder;       // holds language/ and the sample roms/
    QString settingsFile;
    QString defaultSettings;  // installed: the shipped settings the per-user file starts from
    QString extractionFolder; // emptied before every unpacking and at exit
    QString gamesCache;       // what was identified of the games, kept between runs
    QString unzipLibrary;
    QString snapshotsFolder;  // z26's screenshots kept for each game (pictures/ScreenshotCatch.h)
    QString gameStoreFile;    // the plays and properties of each game (games/GameStore.h)

    // Everything in `programFolder`.
    static ProgramPlaces portable(const QString &programFolder);
    // Shipped files found from `programFolder` (<prefix>/bin), the user's files in `user`.
    static ProgramPlaces installed(const QString &programFolder, const UserFolders &user);
    // The mode the files on disk call for (see above).
    static ProgramPlaces decide(const QString &programFolder, const UserFolders &user);

    // Installed mode, first start: when the per-user settings file is missing, makes it as a
    // copy of the shipped default with RomDir set to the shipped sample-ROM folder and Z26Dir
    // to the folder of the first `z26` found in `searchPath` (empty when there is none). An
    // existing file is never touched, nor is anything in portable mode. The new file appears
    // whole or not at all. Returns false when it could not be made; `error` then says why.
    bool makeUserSettings(const QStringList &searchPath, QString *error = nullptr) const;
};

// A RomDir or Z26Dir as the launcher uses it: a relative folder is taken from the folder of
// the settings file (the program folder when portable, the per-user settings folder when
// installed), so a portable folder can move. Empty and absolute text stays as it is.
QString folderFromSetting(const QString &text, const QString &settingsFile);
