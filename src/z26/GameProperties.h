#pragma once
// A game's own properties, what the launcher knows of a game, and the one rule that makes the
// option pieces z26 gets for it (gamePieces); Z26Dialect then says them in the release's words.
//
// Every property defaults to Automatic: nothing of the game's own, the global options (the
// dialogs' option string and the main window's difficulty selectors) and the launcher decide.
// A property that is set replaces every global piece it overrides, and never adds a second:
//  - TV system NTSC / PAL / SECAM: the palette piece -c0 / -c1 / -c2 in place of the global one;
//  - left / right difficulty A / B: the piece -0 / -1 there (A) or not (B);
//  - left / right controller: the port's piece, -)XX / -(XX from 2.12 on (z26's two letters:
//    JS PC KP DC LG ML KV NC); Mindlink is the Mindlink piece, which has words before 2.12 too
//    (-i2 / -i1). It takes the place of the global pieces that set that port: Mindlink on that
//    side, the keyboard paddle of that port (paddles 0-1 left, 2-3 right), the light gun
//    (left). A global piece that already says the same is kept as it is (with its paddle
//    sensitivity or light-gun cycles). Other types before 2.12 are not honoured;
//  - swap ports on / off: the reverse-joystick piece (z26's -w, -j2 before 2.12) there or not;
//  - cartridge type: -gN in the release's numbers (Cartridges.h); one the release cannot be
//    told for this ROM is a piece without a value, reported as not honoured.
//
// Under Automatic the launcher tells z26 what it knows and z26 cannot find out itself:
//  - the palette, when the global palette is Automatic too. 2.x (and a release not recognised)
//    gets -c1 for a game known as PAL or PAL60 and -c2 for SECAM: its C engine keeps NTSC
//    colours for a PAL game it does not know. 3.x and 4.x tell PAL by the frame's line count,
//    so they get only what that cannot show: -c1 for PAL60 (PAL colours on 262 lines) and -c2
//    for SECAM (312 lines, as PAL). Those two are what a file's name used to tell 4.x, before
//    the name it is handed lost its TV words (PathHints.h). NTSC and unknown: nothing;
//  - the cartridge type. A type no z26 runs cannot run, whatever the release. 2.14-2.16 gets
//    -gN for a game whose slot the list knows and which it would take as another scheme
//    (scheme216); one it cannot be told cannot run. Other releases are told nothing: 4.x reads
//    the ROM's bytes; the numbers of 2.04-2.13 are not known here.
// A game that cannot run is not started: the launch reports it (LaunchFailure).

#include "z26/Cartridges.h"
#include "z26/OptionString.h"
#include "z26/Z26Release.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// What the launcher knows of the game it starts, and from where.
struct KnownGame
{
    enum class Tv { Unknown, Ntsc, Pal, Pal60, Secam };
    enum class From { Nothing, SoftwareList, FileName };

    Tv tv = Tv::Unknown;
    From tvFrom = From::Nothing;
    QString slot;                     // the list's slot ("a26_f4"); empty: unknown, or by size
    qint64 romSize = -1;              // the ROM's bytes; -1: unknown
    std::optional<quint32> romCrc;
    std::optional<bool> superchipRam; // read from the ROM's bytes (superchipRamOf) when wanted
    bool listed = false;              // the software list knows the game
    // The list's joyport1_default and joyport2_default ("pad", "keypad", "wheel"...); empty
    // where it says nothing: a joystick.
    QString leftController;
    QString rightController;

    // "NTSC", "PAL", "PAL60" and "SECAM" as the list and titles write them; anything else is
    // unknown.
    static Tv tvOf(QStringView text);
};

struct GameProperties
{
    enum class Tv { Automatic, Ntsc, Pal, Secam };
    enum class Difficulty { Automatic, A, B };
    enum class Controller { Automatic, Joystick, Paddles, Keypad, Driving, LightGun, Mindlink, KidVid, None };
    enum class Switch { Automatic, Off, On };

    Tv tv = Tv::Automatic;
    Difficulty leftDifficulty = Difficulty::Automatic;
    Difficulty rightDifficulty = Difficulty::Automatic;
    Controller leftController = Controller::Automatic;
    Controller rightController = Controller::Automatic;
    Switch swapPorts = Switch::Automatic;
    std::optional<Z26Scheme> cartridge; // none: Automatic

    bool operator==(const GameProperties &) const = default;
};

struct GamePieces
{
    QList<OptionPiece> pieces;        // in the option string's order, the game's in their place
    std::optional<QString> cannotRun; // the cartridge type the release cannot run ("F4", "FV")
};

GamePieces gamePieces(const QList<OptionPiece> &global, const Z26Release &release,
                      const GameProperties &properties, const KnownGame &known);

// Whether gamePieces may need `known.superchipRam` (read from the ROM) for this launch.
bool wantsSuperchipTest(const Z26Release &release, const KnownGame &known);

// The controllers a release can be told, Automatic first.
QList<GameProperties::Controller> controllerChoices(const Z26Release &release);
// z26's two letters for a controller ("PC"); empty for Automatic.
QString controllerLetters(GameProperties::Controller controller);

// What a property comes to under Automatic, and why: for a dialog to show beside "Automatic"
// ("PAL, from the software list"). `sent`: the launcher sends a switch for it.
enum class AutomaticReason {
    Z26Decides,   // z26 chooses by itself; the launcher knows nothing to add
    SoftwareList, // the software list's entry of the game
    Z26Knows,     // z26's own tables know the game by its CRC (Z26Tables.h)
    FileName,     // a tag of the file's name ("(PAL)")
    MainWindow,   // the main window's difficulty selectors
    Options,      // the option dialogs
};

template <typename T>
struct AutomaticValue
{
    std::optional<T> value; // none: not known to the launcher
    AutomaticReason reason = AutomaticReason::Z26Decides;
    bool sent = false;
    bool operator==(const AutomaticValue &) const = default;
};

struct AutomaticProperties
{
    AutomaticValue<KnownGame::Tv> tv;
    AutomaticValue<GameProperties::Difficulty> leftDifficulty;
    AutomaticValue<GameProperties::Difficulty> rightDifficulty;
    AutomaticValue<GameProperties::Controller> leftController;
    AutomaticValue<GameProperties::Controller> rightController;
    AutomaticValue<GameProperties::Switch> swapPorts;
    AutomaticValue<Z26Scheme> cartridge;
};

AutomaticProperties automaticProperties(const QList<OptionPiece> &global, const Z26Release &release,
                                        const KnownGame &known);
