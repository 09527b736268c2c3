#pragma once
// What z26 decides by itself for a game it finds by its ROM's CRC32 in its own tables: the
// controllers it plugs in, the ports it swaps, a palette, the right difficulty switch set to A.
// The tables are the same in 2.16, 3.02 and 4.07 (their ct.c and carts.c); what older releases
// do is not known here. The launcher sends nothing for these: it only says why Automatic comes
// to what it does (automaticProperties).

#include "z26/GameProperties.h"

struct Z26Knows
{
    GameProperties::Controller left = GameProperties::Controller::Automatic;  // Automatic: a joystick
    GameProperties::Controller right = GameProperties::Controller::Automatic;
    bool swapsPorts = false;
    KnownGame::Tv tv = KnownGame::Tv::Unknown; // the palette it takes when told none
    bool rightDifficultyA = false;
};

// What `release` decides for the ROM of CRC32 `crc`; nothing for a release whose tables are
// not known here, or a game not in them.
std::optional<Z26Knows> z26Knows(const Z26Release &release, quint32 crc);
