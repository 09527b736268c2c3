// The options z26 gets for a game: its own properties in the words of each release, each
// replacing the global switch it overrides (never a second one), and under Automatic what the
// launcher knows and the release cannot find out.

#include "z26/GameProperties.h"
#include "z26/OptionCaptions.h"
#include "z26/Z26Dialect.h"
#include "localisation/LanguageFile.h"

#include <QSet>

#include <gtest/gtest.h>

namespace gamepropertiestest {

using P = GameProperties;
using R = Z26Release;
using S = Z26Scheme;

// Builds a release from its family and version numbers only; the unrecognised release keeps major
// and minor at zero, so nothing version-based can be said of it.
Z26Release release(R::Family family, int major = 0, int minor = 0)
{
    Z26Release r;
    r.family = family;
    r.major = major;
    r.minor = minor;
    return r;
}

// The fixed releases every test runs against: 2.16 belongs to the V214 family and 4.07 to the V402
// family, so each family here spans several numbered releases and the numbers pick the one meant.
const Z26Release k207 = release(R::V207, 2, 7);
const Z26Release k216 = release(R::V214, 2, 16);
const Z26Release k302 = release(R::V300, 3, 2);
const Z26Release k407 = release(R::V402, 4, 7);
const Z26Release kUnknown = release(R::Unknown);

// Every key in SettingKeys is first set to its own default, written through the member pointer the
// key holds, so only the display settings below differ from the defaults.
IniSettings shipped()
{
    IniSettings ini;
    for (const SettingKey &k : SettingKeys)
        ini.*k.field = QString::fromLatin1(k.defaultValue);
    // As shipped: a window at the monitor's speed, the Automatic palette, each game's own rate.
    ini.iniColorPalete = QStringLiteral("3");
    ini.iniVsync = QStringLiteral("1");
    ini.iniFullScreen = QStringLiteral("0");
    ini.iniMode = QStringLiteral("0");
    ini.iniFPS = QString();
    return ini;
}

// The shipped options: a window, the Automatic palette.
QList<OptionPiece> plainOptions()
{
    // Both difficulty selections are 0, so no difficulty piece is sent and both stay at B, which
    // automaticProperties later reports as coming from the main window.
    return buildOptionPieces(shipped(), 0, 0);
}

// Every port and switch a property can override, set globally: both difficulties A, reverse
// joystick, Mindlink on the right, the light gun (left, 5 cycles), the NTSC palette.
QList<OptionPiece> busyOptions()
{
    // Starts from the shipped settings so only the lines below differ; passing 1 for both
    // difficulty selections is what puts both at A, sent as -0 for the left and -1 for the right.
    IniSettings ini = shipped();
    ini.iniReverseJoystick = QStringLiteral("1");
    ini.iniEnableMindlink = QStringLiteral("1");
    ini.iniMindlinkSide = QStringLiteral("1");
    ini.iniLightgunEnable = QStringLiteral("1");
    ini.iniLightgunCycles = QStringLiteral("5");
    // Palette position 1 is NTSC and is sent as -c0, the switch the PAL and SECAM cases check is
    // replaced.
    ini.iniColorPalete = QStringLiteral("1");
    return buildOptionPieces(ini, 1, 1);
}

struct Outcome
{
    // The switches the release receives, after the properties have been merged in and translated.
    QStringList arguments;
    // What the release has no switch for; the cases compare this list exactly, order included.
    QList<OptionPiece::Meaning> unhonoured;
    // Set only when nothing can run the game's cartridge type; it holds the type's name, such as
    // "FV".
    std::optional<QString> cannotRun;
};

// Runs both stages in order: gamePieces merges the properties and the known game into the global
// pieces, then translateOptions puts the merged pieces into this release's switches. cannotRun
// comes from the first stage and everything else from the second.
Outcome run(const QList<OptionPiece> &global, const Z26Release &r, const P &properties, const KnownGame &known = {})
{
    const GamePieces game = gamePieces(global, r, properties, known);
    const Z26Arguments spoken = translateOptions(game.pieces, r);
    return {spoken.arguments, spoken.unhonoured, game.cannotRun};
}

// Switches that say one thing once: a palette, a scheme, each port, each difficulty, swap.
QString switchKey(const QString &argument)
{
    // The palette (-c), the cartridge scheme (-g) and the left and right ports (-) and -() are
    // keyed by prefix, so "-c0" followed by "-c1" counts as a double; any other argument, such as
    // "-0", "-1", "-w" or "-l5", is keyed as a whole.
    for (const char *prefix : {"-c", "-g", "-)", "-("}) {
        if (argument.startsWith(QLatin1String(prefix)))
            return QLatin1String(prefix);
    }
    return argument;
}

void expectNoDoubleSwitch(const QStringList &arguments)
{
    QSet<QString> seen;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1String("-r")) || argument.startsWith(QLatin1String("-v")))
            continue; // the frame-rate pieces and the video mode are the option string's own
        // A light gun's "-)LG" and its "-l5" have different keys and pass, while a second port or
        // palette switch fails with the whole argument list in the message.
        EXPECT_FALSE(seen.contains(switchKey(argument))) << arguments.join(u' ').toStdString();
        seen.insert(switchKey(argument));
    }
}

// A game found in the software list: NTSC from the list, with its slot, ROM size and, when given,
// a CRC. With a CRC, the cases check whether the release's own table already knows the game.
KnownGame listed(const char *slot, qint64 size, std::optional<quint32> crc = std::nullopt)
{
    KnownGame known;
    known.listed = true;
    known.tv = KnownGame::Tv::Ntsc;
    known.tvFrom = KnownGame::From::SoftwareList;
    known.slot = QLatin1String(slot);
    known.romSize = size;
    known.romCrc = crc;
    return known;
}

// Only the TV system and where it came from; the game is not listed and has no size.
KnownGame tv(KnownGame::Tv system, KnownGame::From from = KnownGame::From::SoftwareList)
{
    KnownGame known;
    known.tv = system;
    known.tvFrom = from;
    return known;
}


// Release x property x value -> switches; every property of every release replaces, never adds.
TEST(GameProperties, EachPropertyReplacesTheGlobalSwitchItOverrides)
{
    P pal;
    pal.tv = P::Tv::Pal;
    P secam;
    secam.tv = P::Tv::Secam;
    P leftB;
    leftB.leftDifficulty = P::Difficulty::B;
    P rightA;
    rightA.rightDifficulty = P::Difficulty::A;
    P swapOff;
    swapOff.swapPorts = P::Switch::Off;
    P swapOn;
    swapOn.swapPorts = P::Switch::On;
    P leftPaddles;
    leftPaddles.leftController = P::Controller::Paddles;
    P leftGun;
    leftGun.leftController = P::Controller::LightGun;
    P leftMindlink;
    leftMindlink.leftController = P::Controller::Mindlink;
    P rightMindlink;
    rightMindlink.rightController = P::Controller::Mindlink;
    P rightKeypad;
    rightKeypad.rightController = P::Controller::Keypad;
    P leftNone;
    leftNone.leftController = P::Controller::None;
    P f4;
    f4.cartridge = S::F4;
    P e0;
    e0.cartridge = S::ParkerE0;

    using M = OptionPiece;
    // busy picks which global settings the case starts from. romSize matters only to the cartridge
    // property: F4 on 2.16 is spoken as -g0 at 0x8000 but is unhonoured at 0x4000.
    const struct
    {
        const char *what;
        bool busy;
        Z26Release release;
        P properties;
        qint64 romSize;
        // Each of these must appear exactly once.
        QStringList present;
        // None of these may appear at all.
        QStringList absent;
        QList<OptionPiece::Meaning> unhonoured;
    } cases[] = {
        {"2.16, PAL over Automatic", false, k216, pal, 4096, {"-c1"}, {}, {}},
        {"2.16, SECAM over the NTSC palette", true, k216, secam, 4096, {"-c2"}, {"-c0"}, {}},
        {"4.07, PAL over the NTSC palette", true, k407, pal, 4096, {"-c1"}, {"-c0"}, {}},
        {"2.16, left B over A", true, k216, leftB, 4096, {"-1"}, {"-0"}, {}},
        {"4.07, right A over B", false, k407, rightA, 4096, {"-1"}, {"-0"}, {}},
        {"2.16, swap off", true, k216, swapOff, 4096, {}, {"-w"}, {}},
        {"2.07, swap on over on", true, k207, swapOn, 4096, {"-j2"}, {}, {}},
        {"2.07, swap on", false, k207, swapOn, 4096, {"-j2"}, {}, {}},
        {"2.16, left paddles over the light gun", true, k216, leftPaddles, 4096, {"-)PC"}, {"-)LG", "-l5"}, {}},
        {"2.16, the left light gun kept with its cycles", true, k216, leftGun, 4096, {"-)LG", "-l5"}, {}, {}},
        {"2.16, the right Mindlink kept", true, k216, rightMindlink, 4096, {"-(ML"}, {}, {}},
        {"4.07, a right keypad over Mindlink", true, k407, rightKeypad, 4096, {"-(KP"}, {"-(ML"}, {}},
        {"4.07, no left controller", false, k407, leftNone, 4096, {"-)NC"}, {}, {}},
        {"2.16, left Mindlink over the light gun", true, k216, leftMindlink, 4096, {"-)ML", "-(ML"}, {"-)LG"}, {}},
        {"2.07, left Mindlink in its words", false, k207, leftMindlink, 4096, {"-i2"}, {}, {}},
        {"2.07, a keypad has no words before 2.12", false, k207, rightKeypad, 4096, {}, {"-(KP"},
         {M::RightController}},
        {"not recognised: Mindlink as written", false, kUnknown, leftMindlink, 4096, {"-j1"}, {}, {}},
        {"not recognised: no controller words", false, kUnknown, leftPaddles, 4096, {}, {"-)PC"},
         {M::LeftController}},
        {"2.16, Atari's 32K by its size", false, k216, f4, 0x8000, {"-g0"}, {}, {}},
        {"2.16, Atari's 32K for a 16K ROM", false, k216, f4, 0x4000, {}, {"-g0", "-g17"}, {M::Cartridge}},
        {"3.02, Atari's 32K", false, k302, f4, 0x8000, {"-g17"}, {}, {}},
        {"4.07, Parker Brothers", false, k407, e0, 0x2000, {"-g3"}, {}, {}},
        {"2.07, no numbers known", false, k207, e0, 0x2000, {}, {"-g3"}, {M::Cartridge}},
        {"not recognised, no numbers known", false, kUnknown, e0, 0x2000, {}, {"-g3"}, {M::Cartridge}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a KnownGame holding only its size, so nothing is listed and
        // cannotRun has to stay empty.
        KnownGame known;
        known.romSize = c.romSize;
        const Outcome out = run(c.busy ? busyOptions() : plainOptions(), c.release, c.properties, known);
        for (const QString &present : c.present)
            EXPECT_EQ(out.arguments.count(present), 1) << present.toStdString() << ": " << out.arguments.join(u' ').toStdString();
        for (const QString &absent : c.absent)
            EXPECT_FALSE(out.arguments.contains(absent)) << absent.toStdString() << ": " << out.arguments.join(u' ').toStdString();
        EXPECT_EQ(out.unhonoured, c.unhonoured);
        EXPECT_FALSE(out.cannotRun);
        expectNoDoubleSwitch(out.arguments);
    }
}

// Every value of every property, alone and all at once, on every release, over both global
// settings: never two switches for one thing, and Automatic changes nothing.
TEST(GameProperties, NoValueOfAnyPropertyAddsASecondSwitch)
{
    const QList<P::Tv> tvs{P::Tv::Automatic, P::Tv::Ntsc, P::Tv::Pal, P::Tv::Secam};
    const QList<P::Difficulty> difficulties{P::Difficulty::Automatic, P::Difficulty::A, P::Difficulty::B};
    const QList<P::Switch> switches{P::Switch::Automatic, P::Switch::Off, P::Switch::On};
    // The controller choices of 2.16 are tried on every release, so some choices have no switch on
    // some releases; this test checks only for doubles, not for what goes unhonoured.
    const QList<P::Controller> controllers = controllerChoices(k216);
    for (const Z26Release &r : {k207, k216, k302, k407, kUnknown}) {
        for (const QList<OptionPiece> &global : {plainOptions(), busyOptions()}) {
            KnownGame known;
            known.romSize = 0x2000;
            // An all-Automatic P() with an unlisted game that has only a size must leave the
            // pieces unchanged; joining both lists compares them as whole option strings.
            EXPECT_EQ(joinOptionPieces(gamePieces(global, r, P(), known).pieces), joinOptionPieces(global))
                << r.name().toStdString();
            QList<P> all;
            for (P::Tv v : tvs) { P p; p.tv = v; all << p; }
            // Both sides take the same value in one property set, so any clash between the left
            // and right switches shows up here too.
            for (P::Difficulty v : difficulties) { P p; p.leftDifficulty = v; p.rightDifficulty = v; all << p; }
            for (P::Switch v : switches) { P p; p.swapPorts = v; all << p; }
            for (P::Controller v : controllers) { P p; p.leftController = v; p.rightController = v; all << p; }
            // Every scheme 4.07 offers is tried, including ones an older release cannot name.
            for (S scheme : schemeChoices(k407)) { P p; p.cartridge = scheme; all << p; }
            // Finally, every property is set at once, trying each left controller against a right
            // Mindlink, with the ports swapped and an F8 cartridge.
            for (P::Controller left : controllers) {
                P p;
                p.tv = P::Tv::Secam;
                p.leftDifficulty = P::Difficulty::B;
                p.rightDifficulty = P::Difficulty::A;
                p.swapPorts = P::Switch::On;
                p.leftController = left;
                p.rightController = P::Controller::Mindlink;
                p.cartridge = S::F8;
                all << p;
            }
            for (const P &p : all) {
                SCOPED_TRACE(r.name().toStdString());
                expectNoDoubleSwitch(run(global, r, p, known).arguments);
            }
        }
    }
}

// Under Automatic: the palette where the release cannot tell the TV system itself, the
// scheme where 2.14-2.16 would take the game as another, and what no z26 can run.
TEST(GameProperties, UnderAutomaticTheReleaseIsToldWhatItCannotFindOut)
{
    using T = KnownGame::Tv;
    const struct
    {
        const char *what;
        bool busy;
        Z26Release release;
        KnownGame known;
        // The result's arguments with one copy of each of the global arguments removed; a global
        // switch the game replaces would leave its replacement here.
        QStringList added; // besides the global options
        std::optional<QString> cannotRun;
    } cases[] = {
        {"2.16, PAL from the list", false, k216, tv(T::Pal), {"-c1"}, {}},
        {"2.16, PAL from the file's name", false, k216, tv(T::Pal, KnownGame::From::FileName), {"-c1"}, {}},
        {"2.16, SECAM", false, k216, tv(T::Secam), {"-c2"}, {}},
        {"2.16, PAL60", false, k216, tv(T::Pal60), {"-c1"}, {}},
        {"2.16, NTSC", false, k216, tv(T::Ntsc), {}, {}},
        {"2.16, unknown", false, k216, KnownGame(), {}, {}},
        {"2.07, PAL", false, k207, tv(T::Pal), {"-c1"}, {}},
        {"not recognised, PAL", false, kUnknown, tv(T::Pal), {"-c1"}, {}},
        {"3.02, PAL by its line count", false, k302, tv(T::Pal), {}, {}},
        {"4.07, PAL by its line count", false, k407, tv(T::Pal), {}, {}},
        {"4.07, SECAM", false, k407, tv(T::Secam), {"-c2"}, {}},
        {"4.07, PAL60", false, k407, tv(T::Pal60), {"-c1"}, {}},
        {"2.16, the global NTSC palette stands", true, k216, tv(T::Pal), {}, {}},
        {"2.16, Parker Brothers it does not know", false, k216, listed("a26_e0", 0x2000), {"-g3"}, {}},
        {"2.16, Parker Brothers in its table", false, k216, listed("a26_e0", 0x2000, 0x31c81c0b), {}, {}},
        {"2.16, Atari's 32K it does not know", false, k216, listed("a26_f4", 0x8000), {"-g0"}, {}},
        {"2.16, Fatal Run in its table", false, k216, listed("a26_f4", 0x8000, 0x58748386), {}, {}},
        {"2.16, Atari's 8K", false, k216, listed("a26_f8", 0x2000), {}, {}},
        {"2.16, 3E", false, k216, listed("a26_3e", 0x8000), {"-g14"}, {}},
        {"2.16, CommaVid", false, k216, listed("a26_cv", 0x800), {"-g1"}, {}},
        {"2.16, banks swapped", false, k216, listed("a26_f8sw", 0x2000), {"-g9"}, {}},
        {"2.16, Pitfall II without its display bytes", false, k216, listed("a26_dpc", 10240), {}, QStringLiteral("DPC")},
        {"2.16, a list entry whose type does not fit the file", false, k216, listed("a26_f8", 0x1000), {}, {}},
        {"2.16, a type no z26 runs", false, k216, listed("a26_fv", 0x2000), {}, QStringLiteral("FV")},
        {"4.07, a type no z26 runs", false, k407, listed("a26_harmony", 0x8000), {}, QStringLiteral("HARMONY")},
        {"4.07 reads the ROM's bytes", false, k407, listed("a26_e0", 0x2000), {}, {}},
        {"3.02 is told no scheme", false, k302, listed("a26_f4", 0x8000), {}, {}},
        {"2.07: numbers not known", false, k207, listed("a26_e0", 0x2000), {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<OptionPiece> global = c.busy ? busyOptions() : plainOptions();
        const Outcome out = run(global, c.release, P(), c.known);
        // The global options translated on their own, so only what the known game adds remains
        // after the removals below.
        const QStringList before = translateOptions(global, c.release).arguments;
        QStringList added = out.arguments;
        // removeOne takes out a single occurrence, so a switch that appears both globally and as
        // an addition is still counted once as added.
        for (const QString &argument : before)
            added.removeOne(argument);
        EXPECT_EQ(added, c.added) << out.arguments.join(u' ').toStdString();
        EXPECT_EQ(out.cannotRun, c.cannotRun);
        // Automatic never produces a property the release has no switch for.
        EXPECT_TRUE(out.unhonoured.isEmpty());
        expectNoDoubleSwitch(out.arguments);
    }
    // A 32K Superchip game 2.16 does not know, by the ROM's bytes.
    KnownGame superchip = listed("a26_f4", 0x8000);
    // On 2.16 a ROM found by its bytes to need Superchip RAM gets -g8, and wantsSuperchipTest asks
    // for that check on 2.16 only, and only for a game in the list.
    superchip.superchipRam = true;
    EXPECT_TRUE(run(plainOptions(), k216, P(), superchip).arguments.contains(QStringLiteral("-g8")));
    EXPECT_TRUE(wantsSuperchipTest(k216, superchip));
    EXPECT_FALSE(wantsSuperchipTest(k407, superchip));
    EXPECT_FALSE(wantsSuperchipTest(k216, tv(T::Pal)));
    // A cartridge type the player chose stands, even one the list says no z26 runs.
    P chosen;
    chosen.cartridge = S::F8;
    // Choosing F8 by hand overrides the list's FV, so cannotRun stays empty.
    EXPECT_FALSE(run(plainOptions(), k216, chosen, listed("a26_fv", 0x2000)).cannotRun);
}

TEST(GameProperties, WhatAutomaticComesToAndWhy)
{
    using T = KnownGame::Tv;
    using A = AutomaticReason;
    const AutomaticProperties palOn216 = automaticProperties(plainOptions(), k216, tv(T::Pal));
    // An AutomaticValue holds the value, its reason, and a flag that matches the outcomes in the
    // test above: true for PAL on 2.16, which gains -c1, and false on 4.07, which gains nothing.
    EXPECT_EQ(palOn216.tv, (AutomaticValue<T>{T::Pal, A::SoftwareList, true}));
    EXPECT_EQ(automaticProperties(plainOptions(), k407, tv(T::Pal)).tv, (AutomaticValue<T>{T::Pal, A::SoftwareList, false}));
    EXPECT_EQ(automaticProperties(plainOptions(), k216, tv(T::Secam, KnownGame::From::FileName)).tv,
              (AutomaticValue<T>{T::Secam, A::FileName, true}));
    // The global NTSC palette is reported with the Options reason and wins over the list's PAL.
    EXPECT_EQ(automaticProperties(busyOptions(), k216, tv(T::Pal)).tv, (AutomaticValue<T>{T::Ntsc, A::Options, true}));
    // Nothing known and nothing set in the options gives the default AutomaticValue.
    EXPECT_EQ(automaticProperties(plainOptions(), k216, KnownGame()).tv, AutomaticValue<T>{});

    const AutomaticProperties busy = automaticProperties(busyOptions(), k216, KnownGame());
    // In the busy options, difficulty A is sent (flag true); in the plain options, B is sent as
    // nothing (flag false).
    EXPECT_EQ(busy.leftDifficulty, (AutomaticValue<P::Difficulty>{P::Difficulty::A, A::MainWindow, true}));
    EXPECT_EQ(palOn216.rightDifficulty, (AutomaticValue<P::Difficulty>{P::Difficulty::B, A::MainWindow, false}));
    EXPECT_EQ(busy.swapPorts, (AutomaticValue<P::Switch>{P::Switch::On, A::Options, true}));
    EXPECT_EQ(busy.leftController, (AutomaticValue<P::Controller>{P::Controller::LightGun, A::Options, true}));
    EXPECT_EQ(busy.rightController, (AutomaticValue<P::Controller>{P::Controller::Mindlink, A::Options, true}));

    KnownGame paddles = listed("a26_f4", 0x8000);
    paddles.leftController = QStringLiteral("pad");
    const AutomaticProperties known = automaticProperties(plainOptions(), k216, paddles);
    // The list's "pad" on the left becomes Paddles and the unnamed right port becomes Joystick,
    // both with the flag false; the list's F4 has the flag true on 2.16, which is sent -g0, and
    // false on 4.07, which reads the ROM itself.
    EXPECT_EQ(known.leftController, (AutomaticValue<P::Controller>{P::Controller::Paddles, A::SoftwareList, false}));
    EXPECT_EQ(known.rightController, (AutomaticValue<P::Controller>{P::Controller::Joystick, A::SoftwareList, false}));
    EXPECT_EQ(known.cartridge, (AutomaticValue<S>{S::F4, A::SoftwareList, true}));
    EXPECT_EQ(automaticProperties(plainOptions(), k407, paddles).cartridge, (AutomaticValue<S>{S::F4, A::SoftwareList, false}));
    EXPECT_EQ(palOn216.leftController, AutomaticValue<P::Controller>{});
}

// Where z26's own tables (by the ROM's CRC) decide, Automatic says so; what the launcher sends
// still comes first, and a release whose tables are not known here is said nothing of.
TEST(GameProperties, WhatZ26KnowsOfAGameByItsCrc)
{
    using T = KnownGame::Tv;
    using A = AutomaticReason;
    using C = P::Controller;
    // A game known only by its size and CRC, and not listed, so only a release's own table can say
    // anything about it.
    const auto byCrc = [](quint32 crc) {
        KnownGame known;
        known.romSize = 4096;
        known.romCrc = crc;
        return known;
    };
    const struct
    {
        const char *game;
        quint32 crc;
        Z26Release release;
        AutomaticValue<C> left, right;
        AutomaticValue<P::Switch> swap;
    } cases[] = {
        {"Indy 500: driving controllers", 0xf6347068, k216, {C::Driving, A::Z26Knows, false},
         {C::Driving, A::Z26Knows, false}, {P::Switch::Off, A::Options, false}},
        {"Star Raiders: a keypad on the right", 0x80c51507, k407, {}, {C::Keypad, A::Z26Knows, false},
         {P::Switch::Off, A::Options, false}},
        {"Tac Scan: paddles, the ports swapped", 0x8c2f6264, k302, {C::Paddles, A::Z26Knows, false},
         {C::Paddles, A::Z26Knows, false}, {P::Switch::On, A::Z26Knows, false}},
        {"Bionic Breakthrough: Mindlink on the left", 0x3183c019, k216, {C::Mindlink, A::Z26Knows, false}, {},
         {P::Switch::Off, A::Options, false}},
        {"Indy 500 on 2.07: its tables not known here", 0xf6347068, k207, {}, {}, {P::Switch::Off, A::Options, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.game);
        const AutomaticProperties shown = automaticProperties(plainOptions(), c.release, byCrc(c.crc));
        EXPECT_EQ(shown.leftController, c.left);
        EXPECT_EQ(shown.rightController, c.right);
        EXPECT_EQ(shown.swapPorts, c.swap);
    }
    // The options' controllers and the software list's TV come first.
    const AutomaticProperties busy = automaticProperties(busyOptions(), k216, byCrc(0xf6347068));
    // The busy options' light gun outranks what the table says about the left port.
    EXPECT_EQ(busy.leftController, (AutomaticValue<C>{C::LightGun, A::Options, true}));
    KnownGame palListed = byCrc(0x361c9ac1);
    EXPECT_EQ(automaticProperties(plainOptions(), k407, palListed).tv, (AutomaticValue<T>{T::Pal, A::Z26Knows, false}));
    palListed.tv = T::Ntsc;
    palListed.tvFrom = KnownGame::From::SoftwareList;
    // The table's PAL, reason Z26Knows, gives way once the software list says NTSC.
    EXPECT_EQ(automaticProperties(plainOptions(), k407, palListed).tv, (AutomaticValue<T>{T::Ntsc, A::SoftwareList, false}));
    // He-Man: z26 sets the right difficulty to A.
    EXPECT_EQ(automaticProperties(plainOptions(), k216, byCrc(0x5c161fe4)).rightDifficulty,
              (AutomaticValue<P::Difficulty>{P::Difficulty::A, A::Z26Knows, false}));
}

TEST(GameProperties, TheirWordsInTheLanguageChosen)
{
    for (const char *language : {"English", "Portugues"}) {
        SCOPED_TRACE(language);
        LanguageTexts texts;
        // The language files are read from the source tree's assets folder, so the expected words
        // are whatever those files hold for English and for "Portugues".
        loadLanguageTexts(texts, QStringLiteral(KELPA_SOURCE_DIR "/assets"), QLatin1String(language));
        const bool english = QLatin1String(language) == QLatin1String("English");
        EXPECT_EQ(automaticText(tvSystemWord(KnownGame::Tv::Pal, texts), AutomaticReason::SoftwareList, texts),
                  english ? QStringLiteral("PAL, from the software list") : QStringLiteral("PAL, da lista de software"));
        EXPECT_EQ(automaticText(controllerWord(P::Controller::Paddles, texts), AutomaticReason::Options, texts),
                  english ? QStringLiteral("Paddles, as in the options") : QStringLiteral("Paddles, como nas opções"));
        EXPECT_EQ(automaticText(controllerWord(P::Controller::Paddles, texts), AutomaticReason::Z26Knows, texts),
                  english ? QStringLiteral("Paddles, z26 knows this game") : QStringLiteral("Paddles, o z26 conhece este jogo"));
        EXPECT_EQ(automaticText(QString(), AutomaticReason::Z26Decides, texts),
                  english ? QStringLiteral("chosen by z26") : QStringLiteral("escolhido pelo z26"));
        EXPECT_EQ(difficultyWord(P::Difficulty::A, texts), english ? QStringLiteral("Hard (A)") : QStringLiteral("Difícil (A)"));
        EXPECT_EQ(switchWord(P::Switch::On, texts), english ? QStringLiteral("On") : QStringLiteral("Ligado"));
        // What a release could not be told, as the message names it.
        P keypad;
        keypad.rightController = P::Controller::Keypad;
        keypad.cartridge = S::ParkerE0;
        // On 2.07 both a keypad and the E0 type go unhonoured, and their captions come back in
        // this order: right controller first, then cartridge type.
        const GamePieces game = gamePieces(plainOptions(), k207, keypad, KnownGame());
        const Z26Arguments spoken = translateOptions(game.pieces, k207);
        EXPECT_EQ(optionCaptions(spoken.unhonoured, game.pieces, texts),
                  english ? (QStringList{QStringLiteral("Right controller: Keypad"), QStringLiteral("Cartridge type: E0")})
                          : (QStringList{QStringLiteral("Controle direito: Teclado numérico"),
                                         QStringLiteral("Tipo de cartucho: E0")}));
    }
}

} // namespace gamepropertiestest
