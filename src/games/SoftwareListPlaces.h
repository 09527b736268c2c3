#pragma once
// Where the Atari 2600 software list is looked for, and the first usable one read.
//
// Under $XDG_DATA_HOME (~/.local/share when unset, empty or relative), then under each folder
// of $XDG_DATA_DIRS (/usr/local/share:/usr/share likewise; relative folders skipped), the
// files games/mame/hash/a2600.xml and mame/hash/a2600.xml, in that order (Debian's mame-data
// is /usr/share/games/mame/hash/a2600.xml); last, the copy shipped in the launcher's data
// folder, hash/a2600.xml.

#include "games/SoftwareList.h"

#include <QString>
#include <QStringList>

#include <optional>

struct DataFolders
{
    QString dataHome;       // $XDG_DATA_HOME or its default
    QStringList dataDirs;   // $XDG_DATA_DIRS or its default, in order

    static DataFolders fromEnvironment();
};

// The candidates in the order they are tried.
QStringList softwareListCandidates(const DataFolders &folders, const QString &launcherDataFolder);

struct LoadedSoftwareList
{
    std::optional<SoftwareList> list; // none when no candidate was usable
    QString path;                     // the file it came from
    QStringList skipped;              // "path: why" for each candidate that exists but was not usable
};

// The first candidate that is a usable list. Missing files are passed over silently.
LoadedSoftwareList loadFirstSoftwareList(const QStringList &candidates);
