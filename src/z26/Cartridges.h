#pragma once
// Cartridge types as z26 knows them, and what each release can be told of them.
//
// z26 numbers its bank-switching schemes alike in 2.16, 3.02 and 4.07 (c_banks.c, 0 to 23:
// Z26Scheme). MAME's software list names a game's type by its slot ("a26_f8"); Atari's 8K, 16K
// and 32K slots cover the Superchip versions too, which z26 tells apart by the ROM's bytes
// (hasSuperchipRam: the first 256 bytes of every 4K bank alike, as the RAM's place is filled).
// FV, JVP, X07, Harmony and the multi-game carts are types no z26 release runs.
//
// 2.14-2.16 (carts.c, ct.c, c_banks.c and cli.c of 2.16), which cannot find much out itself:
//  - it takes a game by its CRC in its own table of 94 (and the two CompuMate ones), else by
//    size: 8K and 16K as Atari's, with Superchip by the bytes; any 32K as 32K Tigervision
//    (3F+); anything else as DetectBySize does: 12K FA, 10495 bytes Pitfall II (DPC), 64K
//    Megaboy, 480K 3E, larger than 64K 3F+, 6144 bytes or a multiple of 8448 Starpath;
//  - `-gN` is masked to 0-15 and replaces all of that; `-g0` leaves the choice to DetectBySize
//    alone, which takes 8K as F8, 12K as FA, 16K as F6 and 32K as F4: the only way to ask for
//    those four (seen with the real 2.16 C engine: a 32K F4 cartridge of ours runs with -g0,
//    and as 3F+, a blank or wrong screen, without).
// 3.x and 4.x take -g0 to -g23 as numbered; their -g0 is their own choice (3.x by size, 4.x
// by the ROM's bytes), so 2K/4K can be asked for only for a ROM of at most 4K.
// 2.04-2.13: their numbering is not known here, so they are told nothing.

#include "z26/Z26Release.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

enum class Z26Scheme {
    Atari4K, CommaVid, F8Superchip, ParkerE0, Tigervision3F, ActivisionFE, F6Superchip, MNetworkE7,
    F4Superchip, F8Swapped, CompuMate, Tigervision3FPlus, UA, EF, Krokodile3E, Starpath, F6, F4,
    Megaboy, CbsFA, F8, Pitfall2, FourA50, EconoBanking
};

// z26's own name of a scheme: "F8", "F4SC", "3F+", "2K/4K".
QString schemeName(Z26Scheme scheme);

// The scheme a game of this slot and size needs; Atari's 8K, 16K and 32K with Superchip when
// `superchip`. Nothing for an empty slot (the list leaves it to the size), a type no z26 runs,
// a slot not known here, or a size the slot's scheme never has (Atari's 2K/4K, 8K, 16K and
// 32K, CBS's 12K).
std::optional<Z26Scheme> schemeOfSlot(const QString &slot, qint64 romSize, bool superchip);
// A type the list names that no z26 release runs.
bool runsInNoZ26(const QString &slot);

// The scheme z26 2.14-2.16 takes a ROM of this size and CRC as, when it is told nothing. For
// 8K and 16K, Atari's plain scheme stands for both: z26 adds the Superchip by the bytes.
Z26Scheme scheme216(qint64 romSize, std::optional<quint32> crc);
// Alike for a game: the same but for the Superchip (z26 finds it), 3F and 3F+ (one scheme).
bool sameScheme(Z26Scheme a, Z26Scheme b);

// The number of the `-g` switch that makes `release` run a ROM of `romSize` as `scheme`;
// nothing when the release cannot be told.
std::optional<int> schemeSwitch(Z26Scheme scheme, qint64 romSize, const Z26Release &release);

// The schemes a release can be asked for (for a ROM of a fitting size), in z26's order.
QList<Z26Scheme> schemeChoices(const Z26Release &release);

// z26's test for Superchip RAM in 8K, 16K and 32K ROMs (c_banks.c of 3.02 and 4.07).
bool hasSuperchipRam(const QByteArray &rom);
// The same read from a file; nothing when it is not 8K, 16K or 32K or cannot be read.
std::optional<bool> superchipRamOf(const QString &romPath);
