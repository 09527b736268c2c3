#pragma once
// The endings that make a file a game: a ROM as it stands, or an archive holding one. The
// game list, the launch and identification all read them here. Endings match in any case:
// DOS-era sets say GAME.BIN and GAME.ZIP.

#include <QString>
#include <QStringList>

enum class ArchiveKind { None, Zip, SevenZip };

// The archive `name` is by its ending; None for a ROM or anything else, which z26 is given
// as it stands.
ArchiveKind archiveKindOf(const QString &name);

// True for a ROM's name: ".bin" or ".a26" at its end.
bool isRomName(const QString &name);
// The wildcard of a ROM name's ending ("*.bin" for "x.BIN"); empty for any other name.
QString romPatternOf(const QString &name);
// The wildcards of every ROM ending, for the programs that unpack ROMs only.
QStringList romPatterns();
// The game list's wildcards in the order it is filled: the archives, then the ROMs.
QStringList gameFilePatterns();

// For texts: the ROM endings (".bin or .a26"), and every game ending (".bin, .a26, .zip or .7z").
QString romEndingsText();
QString gameEndingsText();
