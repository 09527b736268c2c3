#pragma once
// What the main window is given from outside: where its files are, how it asks the user, and
// its version. main() passes the places the start decided; tests pass a temporary program
// folder (the portable layout) and scripted prompts.

#include "platform/AppInfo.h"
#include "platform/ProgramPlaces.h"

#include <QString>

class Prompts;
class FolderBrowser;

struct LauncherEnvironment
{
    LauncherEnvironment(const ProgramPlaces &places, Prompts &prompts, FolderBrowser &folderBrowser,
                        AppVersion version = {})
        : programFolder(places.programFolder)
        , settingsFile(places.settingsFile)
        , dataFolder(places.dataFolder)
        , extractionFolder(places.extractionFolder)
        , gamesCache(places.gamesCache)
        , unzipLibrary(places.unzipLibrary)
        , snapshotsFolder(places.snapshotsFolder)
        , gameStoreFile(places.gameStoreFile)
        , prompts(prompts)
        , folderBrowser(folderBrowser)
        , version(version)
    {
    }
    // Everything in one program folder.
    LauncherEnvironment(const QString &programFolder, Prompts &prompts, FolderBrowser &folderBrowser,
                        AppVersion version = {})
        : LauncherEnvironment(ProgramPlaces::portable(programFolder), prompts, folderBrowser, version)
    {
    }

    QString programFolder;    // the executable's folder; a 7z there is preferred to PATH's
    QString settingsFile;
    QString dataFolder;       // holds language/
    QString extractionFolder;
    QString gamesCache;       // the identified games (games/GameCatalog.h)
    QString unzipLibrary;
    QString snapshotsFolder;  // z26's screenshots kept for each game
    QString gameStoreFile;    // games/GameStore.h; none is kept without a settings file
    Prompts &prompts;
    FolderBrowser &folderBrowser;
    AppVersion version;
};
