#pragma once
// What the user reads when a launch cannot go on. The language files have no slots for
// these, so they are plain English; each names the file concerned.

#include <QString>
#include <QStringList>

namespace LaunchMessages {

QString title();
QString emulatorNotFound(const QString &emulatorPath);
QString sevenZipNotFound(const QString &archive, const QString &programFolder);
QString sevenZipFailed(const QString &archive, int exitCode, const QString &outputLine);
// 7-Zip ended by a signal (it crashed or was killed).
QString sevenZipStopped(const QString &archive, int signal);
QString sevenZipCouldNotRun(const QString &archive, const QString &sevenZip, const QString &reason);
QString extractionFolderNotEmptied(const QString &folder, const QString &archive);
QString unzipFailed(const QString &archive, const QString &reason);
QString unzipReturned(const QString &archive, int result, const QString &libraryMessage);
QString noRomInArchive(const QString &archive);
// The archive's ROM entries would unpack to more than any cartridge holds.
QString archiveTooLarge(const QString &archive);
QString romNotFound(const QString &romPath);
QString romNotReadable(const QString &romPath, const QString &reason);
QString couldNotStart(const QString &program, const QString &reason);
// The z26 found cannot do some of what the user chose; `captions` name those options.
QString optionsNotHonoured(const QString &release, const QStringList &captions);
// z26 ended within its first seconds without success: `how` is "exit status 1" or a signal.
QString emulatorStoppedEarly(const QString &how, const QString &commandLine, const QString &output);

} // namespace LaunchMessages
