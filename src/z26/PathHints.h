#pragma once
// What z26 reads from the path of the ROM it is handed, and the name the launcher hands it.
//
// Read from each release's carts.c and cli.c (2.16, 3.02, 4.07):
//  - 4.x reads hints from the whole path, folders included:
//    * the TV words "NTSC", "PAL" and "SECAM", case-sensitive and anywhere ("PALADIN" too):
//      each fixes the palette (the last of the three in that order wins) and turns off the
//      choice by line count;
//    * 26 bank-switching tags, in any case and anywhere: the bracket forms "[2K]" "[4K]" "[CV]"
//      "[F8S]" "[E0]" "[3F]" "[FE]" "[F6S]" "[E7]" "[F4S]" "[F8R]" "[CM]" "[3F+]" "[UA]" "[EF]"
//      "[3E]" "[AR]" "[F6]" "[F4]" "[MB]" "[FA]" "[F8]" "[P2]" "[DPC]" "[4A5]" "[084]" and the
//      same after a dot (".2k" ... ".084"); the last in that order wins, so ".f8s" loses to
//      the ".f8" it holds. A ROM under /home/j.arnold/ runs as a Starpath tape.
//  - 2.x and 3.x read nothing from the path: their palette and scheme come from their CRC
//    tables, the ROM's size and (3.x, 2.x on the x86 core) the line count.
//  - Every release cuts the path at 255 bytes and appends ".bin" to a path without a dot.
// A release the launcher does not recognise is taken to read what 4.x reads.
//
// The name z26 is handed (z26FileName) keeps the game's own name and the tags it meant:
//  - a bank tag is meant only in the two forms z26's own documents write: a bracket tag in
//    upper case ("[F8]", "[3F+]"), or a dot tag that is a whole part of the name between dots
//    ("Game.f8.bin", "Game.F8"). Every other match is an accident and is defused: the dot
//    becomes "_" ("j.arnold" -> "j_arnold", "Raid.fast.bin" -> "Raid_fast.bin"), the brackets
//    "()" (the good-dump code "[p2]", a second pirate copy, not Pitfall II, -> "(p2)");
//  - every TV word is defused by its case ("PAL" -> "Pal", "NTSC" -> "Ntsc", "SECAM" ->
//    "Secam"): the TV system reaches z26 only as the palette switch the launcher sends;
//  - a name without a dot gets ".bin", as z26 would look for it;
//  - a name too long for the 255-byte cut beside its folder is shortened before its ending,
//    never inside a character.
// For a release that reads nothing from the path the name stays as it is, but for the last
// two rules.

#include "z26/Z26Release.h"

#include <QList>
#include <QString>
#include <QStringView>

// z26 keeps this many bytes of the path it is handed.
inline constexpr int kZ26PathBytes = 255;

struct PathHint
{
    enum Kind { TvWord, BankTag };

    Kind kind;
    qsizetype at;     // where it begins in the path
    qsizetype length;
    bool operator==(const PathHint &) const = default;
};

// Whether a release of this family reads hints from its ROM's path.
bool readsPathHints(Z26Release::Family family);

// Every hint 4.x would find in `path`, by position (overlapping matches each count).
QList<PathHint> pathHints(QStringView path);
bool carriesPathHints(QStringView path);

// The name under which the ROM `romName` is handed to a z26 of `family`, in a folder whose
// path takes `folderBytes` bytes (its "/" included).
QString z26FileName(const QString &romName, Z26Release::Family family, int folderBytes);
