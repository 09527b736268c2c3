#pragma once
// What the launcher knows of a game it starts (KnownGame, GameProperties.h), from what the
// catalogue identified (GameInfo) and the entry's own name.
//
// The TV system is the software list's (its compatibility, else a tag of its title: GameInfo
// has it so, NTSC where the list names neither), else, for a game the list does not know, a
// tag of the file's name ("Pitfall (PAL).bin", "Game (SECAM).zip"). The slot, the ROM's size
// and CRC and the controllers are the list's.

#include "games/GameInfo.h"
#include "z26/GameProperties.h"

KnownGame knownGame(const GameInfo &info, const QString &entry);
