#pragma once
// The option pieces in the words of one z26 release (the table of docs/z26-cli.md).
//
// The option string is written for z26 2.04-2.13; other releases read some of its switches
// differently, lack others (and then stop, or skip them), or say the same thing another way.
// Each piece becomes what the release needs for its meaning, or nothing when the release has
// no way to say it. An unknown release gets the pieces exactly as written.
//
// What the user asked for and the release cannot do is listed as `unhonoured`: a ticked box
// that was left out (interlaced games, low resolutions, phosphor effect, PAL colour loss),
// and on 3.x and 4.x "run at monitor speed" unticked or a frame rate other than 60; a game's
// controller before 2.12 (and for an unknown release), and a cartridge type the release
// cannot be told (an empty value). Pieces said another way, the video mode's nearest match,
// and the maximum scanlines are not listed.

#include "z26/OptionString.h"
#include "z26/Z26Release.h"

#include <QList>
#include <QStringList>

struct Z26Arguments
{
    QStringList arguments;                     // what follows the ROM path
    QList<OptionPiece::Meaning> unhonoured;    // in the pieces' order
};

Z26Arguments translateOptions(const QList<OptionPiece> &pieces, const Z26Release &release);
