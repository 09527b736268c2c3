#pragma once
// The options z26 receives after the ROM path, built from the settings record and the two
// difficulty selectors (list indexes: 0 first item, 1 second, -1 none). The palette is stored
// as the video dialog's list position (PAL, NTSC, SECAM) and sent as z26's own number for it;
// position 3, "Automatic", sends no palette, so z26 chooses one per game. An empty frame rate
// sends no rate: z26 2.x then runs each game at its own.
//
// The string is written the way z26 2.04-2.13 read it; each piece also says what it means, so
// the arguments can be translated for the release that is installed (see Z26Dialect.h).

#include "settings/IniSettings.h"

#include <QList>
#include <QString>

struct OptionPiece
{
    enum Meaning {
        DifficultyP1,       // " -0"
        DifficultyP2,       // " -1"
        ReverseJoystick,    // " -J1"
        AllDirections,      // " -4"
        Mindlink,           // " -j<side + 1>": 1 left, 2 right
        MousePaddle,        // " -m<paddle>"
        TwoMousePaddles,    // " -m1<x><y>"
        KeyboardPaddle,     // " -k<paddle> -p<sensitivity>"
        LightGun,           // " -l<cycles>"
        LightGunAdjust,     // " -a<lines>"
        InterlacedGames,    // " -!"
        LowResolutions,     // " -e1"
        Phosphor,           // " -f<count>"
        ShowCounters,       // " -n"
        MaxScanlines,       // " -h<lines>"
        PalColourLoss,      // " -o"
        NotMonitorSpeed,    // " -r" ("run at monitor speed" unticked)
        VideoMode,          // " -v1<mode>" in a window, " -v<mode>" full screen
        Palette,            // " -c<z26 palette>"; none for "Automatic"
        FrameRate,          // " -r<frames per second>"; none for an empty box
        // Only from a game's properties or what the launcher knows of the game
        // (GameProperties.h), never from the option string:
        LeftController,     // " -)<z26's two letters>": "JS", "PC", "KP", "DC", "LG", "KV", "NC"
        RightController,    // " -(<z26's two letters>"
        Cartridge,          // " -g<z26's number>", second: the scheme's name; an empty value: the
                            // release cannot be told
    };

    Meaning meaning;
    QString text;     // exactly as in the option string, leading space included
    QString value;    // the number it carries, as text (paddle, side, count, mode...)
    QString second;   // KeyboardPaddle: the sensitivity; Cartridge: the scheme's name
    bool windowed = false; // VideoMode
};

QList<OptionPiece> buildOptionPieces(const IniSettings &ini, int difficultyP1, int difficultyP2);

// The pieces' texts one after the other.
QString buildOptionString(const IniSettings &ini, int difficultyP1, int difficultyP2);
QString joinOptionPieces(const QList<OptionPiece> &pieces);
