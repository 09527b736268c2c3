#include "z26/CommandLines.h"

#include "archive/Endings.h"

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kSlash = QLatin1Char('/');

} // namespace

QString emulatorProgram(const QString &z26Dir)
{
    return z26Dir + QStringLiteral("/z26");
}

LaunchCommand emulatorCommand(const QString &z26Dir, const QString &romPath,
                              const QString &optionString)
{
    LaunchCommand command;
    command.program = emulatorProgram(z26Dir);
    command.arguments << romPath << optionString.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The option string brings its own leading space.
    command.text = command.program + QLatin1Char(' ') + kQuote + romPath + kQuote + optionString;
    return command;
}

LaunchCommand emulatorCommand(const QString &z26Dir, const QString &romPath,
                              const QStringList &options)
{
    LaunchCommand command;
    command.program = emulatorProgram(z26Dir);
    command.arguments << romPath << options;
    command.text = command.program + QLatin1Char(' ') + kQuote + romPath + kQuote;
    for (const QString &option : options)
        command.text += QLatin1Char(' ') + option;
    return command;
}

LaunchCommand plainRomCommand(const QString &z26Dir, const QString &romDir, const QString &entry,
                              const QString &optionString)
{
    return emulatorCommand(z26Dir, romDir + kSlash + entry, optionString);
}

LaunchCommand unpackedRomCommand(const QString &z26Dir, const QString &extractionFolder,
                                 const QString &romName, const QString &optionString)
{
    return emulatorCommand(z26Dir, extractionFolder + kSlash + romName, optionString);
}

LaunchCommand sevenZipCommand(const QString &sevenZipProgram, const QString &extractionFolder,
                              const QString &romDir, const QString &entry)
{
    const QString &target = extractionFolder;
    const QString archive = romDir + kSlash + entry;
    LaunchCommand command;
    command.program = sevenZipProgram;
    // No shell: the wildcards reach 7-Zip as they stand. Only the ROM comes out (z26 needs
    // nothing else): the ROM wildcards, -ssc- for any case (GAME.BIN; 7-Zip on Linux matches
    // case by default; p7zip's 7z has the switch too). -r: without it the wildcards match
    // only the archive's top level, and a ROM kept in a folder would never come out. No -y:
    // the folder is emptied first, so there is nothing to overwrite, and with standard input
    // on /dev/null any other question (a password) ends 7-Zip with an error instead of waiting.
    command.arguments = QStringList{QStringLiteral("e"), QStringLiteral("-o") + target, archive}
                        + romPatterns() + QStringList{QStringLiteral("-r"), QStringLiteral("-ssc-")};
    command.text = kQuote + sevenZipProgram + kQuote + QStringLiteral(" e -o") + kQuote + target
                   + kQuote + QLatin1Char(' ') + kQuote + archive + kQuote + QLatin1Char(' ')
                   + romPatterns().join(QLatin1Char(' ')) + QStringLiteral(" -r -ssc-");
    return command;
}
