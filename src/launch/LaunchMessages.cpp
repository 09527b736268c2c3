/*
 * Builds the plain English texts shown when a launch cannot go on, one function per case, each
 * filling the archive, ROM, folder, program or number into a fixed sentence with QString::arg.
 * Text that comes from outside (the system's reason, a tool's output line) is added by withDetail
 * after a blank line, and only when it holds more than whitespace. The unzip library's printout is
 * first cut to its last three non-empty lines by lastLines. Nothing here keeps state, so any
 * function can be called at any time.
 */
#include "launch/LaunchMessages.h"

#include "archive/Endings.h"
#include "platform/ProgramWatch.h"

#include <QStringList>

namespace LaunchMessages {

namespace {

// The library can print a line per entry; the last few lines carry the reason.
QString lastLines(const QString &text, int count)
{
    // SkipEmptyParts drops the empty lines only; lines of spaces become empty after trimming and
    // go by removeAll. Example: "a\n  \nb\nc\nd" with count 3 gives a, b, c, d, then mid(1) keeps
    // "b\nc\nd". With fewer lines than count, qMax(0, …) keeps them all; empty text gives an empty
    // string.
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines.mid(qMax(0, lines.size() - count)).join(QLatin1Char('\n'));
}

QString withDetail(QString text, const QString &detail)
{
    // A detail of only whitespace leaves the text as it is, so callers can pass an empty or blank
    // reason without checking it first.
    if (!detail.trimmed().isEmpty())
        text += QStringLiteral("\n\n") + detail.trimmed();
    return text;
}

} // namespace

QString title()
{
    return QStringLiteral("Kelpa 2600");
}

QString emulatorNotFound(const QString &emulatorPath)
{
    return QStringLiteral("The emulator z26 was not found:\n%1\n\n"
                          "Check the emulator folder in the directory options.")
        .arg(emulatorPath);
}

QString sevenZipNotFound(const QString &archive, const QString &programFolder)
{
    return QStringLiteral("7-Zip is needed to unpack %1, but it was not found: there is no 7z "
                          "in %2 and no 7z or 7zz on the search path.\n\nInstall 7-Zip and "
                          "try again.")
        .arg(archive, programFolder);
}

QString sevenZipFailed(const QString &archive, int exitCode, const QString &outputLine)
{
    // The two-argument arg fills %1 and %2 in one pass, so a "%2" inside the archive's name is not
    // replaced in turn.
    return withDetail(QStringLiteral("7-Zip could not unpack %1 (exit code %2).")
                          .arg(archive, QString::number(exitCode)),
                      outputLine);
}

QString sevenZipStopped(const QString &archive, int signal)
{
    // %1 takes the signal as describeSignal words it and %2 the archive, in that order of arg's
    // arguments.
    return QStringLiteral("7-Zip stopped with %1 while unpacking %2.").arg(describeSignal(signal), archive);
}

QString sevenZipCouldNotRun(const QString &archive, const QString &sevenZip, const QString &reason)
{
    return withDetail(
        QStringLiteral("7-Zip (%1) could not be run to unpack %2.").arg(sevenZip, archive), reason);
}

QString extractionFolderNotEmptied(const QString &folder, const QString &archive)
{
    return QStringLiteral("The extraction folder %1 could not be emptied, so %2 was not "
                          "unpacked.")
        .arg(folder, archive);
}

QString unzipFailed(const QString &archive, const QString &reason)
{
    return withDetail(QStringLiteral("%1 could not be unpacked.").arg(archive), reason);
}

QString unzipReturned(const QString &archive, int result, const QString &libraryMessage)
{
    // Only the last three lines of the library's printout are kept, since it can print a line per
    // entry and the reason comes last.
    return withDetail(QStringLiteral("%1 could not be unpacked (result code %2).")
                          .arg(archive, QString::number(result)),
                      lastLines(libraryMessage, 3));
}

QString noRomInArchive(const QString &archive)
{
    // %1 is filled with the ROM endings listed in Endings.h, so the text follows that list.
    return QStringLiteral("No ROM (%1 file) was found in %2.").arg(romEndingsText(), archive);
}

QString archiveTooLarge(const QString &archive)
{
    return QStringLiteral("%1 is too large to be an Atari 2600 game. Nothing was unpacked.")
        .arg(archive);
}

QString romNotFound(const QString &romPath)
{
    return QStringLiteral("The ROM %1 was not found.").arg(romPath);
}

QString romNotReadable(const QString &romPath, const QString &reason)
{
    return withDetail(QStringLiteral("The ROM %1 cannot be read.").arg(romPath), reason);
}

QString couldNotStart(const QString &program, const QString &reason)
{
    return withDetail(QStringLiteral("%1 could not be started.").arg(program), reason);
}

QString optionsNotHonoured(const QString &release, const QStringList &captions)
{
    // The captions go one per line under a blank line.
    return QStringLiteral("The z26 found (release %1) has no way to honour these options, so the "
                          "game was started without them:\n\n%2")
        .arg(release, captions.join(QLatin1Char('\n')));
}

QString emulatorStoppedEarly(const QString &how, const QString &commandLine, const QString &output)
{
    QString text = QStringLiteral("z26 stopped right after it started (%1).\n\nCommand line:\n%2")
                       .arg(how, commandLine);
    // The output is added only when it holds more than whitespace; the advice about unknown
    // switches closes the text in every case.
    if (!output.trimmed().isEmpty())
        text += QStringLiteral("\n\nIts last output:\n") + output.trimmed();
    return text
           + QStringLiteral("\n\nA z26 release stops this way on a switch it does not know: "
                            "try turning off the options you changed last, or check that your "
                            "z26 release supports them.");
}

} // namespace LaunchMessages
