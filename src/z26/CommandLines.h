#pragma once
// The three command lines of a launch. Each comes twice: as the argument list the program is
// really started with (never through a shell, so no character of a file name is special), and
// as the one-line text the classic launcher ran, for logs and messages.

#include <QString>
#include <QStringList>

struct LaunchCommand
{
    QString program;
    QStringList arguments;
    QString text;
};

// z26 in the emulator folder, on `romPath` as one argument, then the option string split at
// its spaces.
LaunchCommand emulatorCommand(const QString &z26Dir, const QString &romPath,
                              const QString &optionString);

// The same with options already split into arguments (in the words of the release found).
LaunchCommand emulatorCommand(const QString &z26Dir, const QString &romPath,
                              const QStringList &options);

// A ROM of the game list, started as it stands: the ROM folder, "/", the entry.
LaunchCommand plainRomCommand(const QString &z26Dir, const QString &romDir, const QString &entry,
                              const QString &optionString);

// A ROM found in the extraction folder (`romName` may hold a sub-folder: "dir/Game.bin").
LaunchCommand unpackedRomCommand(const QString &z26Dir, const QString &extractionFolder,
                                 const QString &romName, const QString &optionString);

// 7-Zip unpacking the archive's ROM files (romPatterns, any case), from every folder of it,
// into the extraction folder's top level.
LaunchCommand sevenZipCommand(const QString &sevenZipProgram, const QString &extractionFolder,
                              const QString &romDir, const QString &entry);

// The emulator's file in a folder, joined as plain text.
QString emulatorProgram(const QString &z26Dir);
