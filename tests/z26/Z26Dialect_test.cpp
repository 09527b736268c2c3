/*
 * Tests that translateOptions turns the option pieces built from the launcher's settings into the
 * argument words of each z26 release, and reports the settings a release cannot honour. Every
 * check starts from shipped(), changes a few fields through a lambda, builds the pieces with
 * buildOptionPieces and translates them for one entry of kReleases. It then compares the joined
 * arguments, and the count or exact order of the unhonoured meanings, with tables whose columns
 * follow kReleases. kShipped holds each release's baseline, so the meaning table lists only the
 * words a setting adds in front of it.
 */
#include "z26/Z26Dialect.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

using F = Z26Release;
using M = OptionPiece;

// One release of each family, in the columns' order, the unknown one first.
const Z26Release kReleases[] = {
    {F::Unknown, 0, 0, {}}, {F::V204, 2, 5, {}}, {F::V207, 2, 10, {}}, {F::V212, 2, 12, {}},
    {F::V214, 2, 16, {}},   {F::V300, 3, 2, {}}, {F::V400, 4, 1, {}},  {F::V402, 4, 7, {}},
};
// Must match the length of kReleases and of every per-release table, since the loops index all of
// them by the same column.
constexpr int kColumns = 8;

// The shipped settings: everything off, a window in mode 0, NTSC (list position 1), 60 fps,
// run at monitor speed.
IniSettings shipped()
{
    // Default-constructed, then every listed field is set to "0", so only the fields assigned
    // below differ from off.
    IniSettings ini;
    for (QString *s : {&ini.iniReverseJoystick, &ini.iniAllowAllDirections, &ini.iniEnableMindlink,
                       &ini.iniMindlinkSide, &ini.iniMousePaddleEnable, &ini.iniMousePaddleId,
                       &ini.iniMouseTwoPaddleEnable, &ini.iniMouseXPaddle, &ini.iniKeyboardPaddleEnable,
                       &ini.iniKeyboardPaddleId, &ini.iniLightgunEnable, &ini.iniLightgunCycles,
                       &ini.iniLightgunAdjustByScanlines, &ini.iniLightgunAdjustByScanlinesMuch,
                       &ini.iniInterlacedGames, &ini.iniLowResolutions, &ini.iniPhosphorescentEffect,
                       &ini.iniShowFPS, &ini.iniScanlines, &ini.iniSimulateColorLossPal,
                       &ini.iniFullScreen, &ini.iniMode})
        *s = QStringLiteral("0");
    // The chained assignment gives all three the same "1"; iniColorPalete 1 is the NTSC list
    // position that turns into -c0 in kShipped.
    ini.iniMouseYPaddle = ini.iniVsync = ini.iniColorPalete = QStringLiteral("1");
    ini.iniKeyboardPaddleSensitivity = QStringLiteral("3");
    ini.iniPhosphorescentEffectCount = QStringLiteral("50");
    // Sixty becomes -r60 on the 2.x columns; the 3.x and 4.x columns drop it without reporting it,
    // while 50 or 30 frames per second are reported further down.
    ini.iniFPS = QStringLiteral("60");
    return ini;
}

// Applies set on top of the shipped settings and translates the result for one release, so each
// table row states only its own changes.
Z26Arguments translated(const std::function<void(IniSettings &)> &set, const Z26Release &release)
{
    IniSettings ini = shipped();
    // An empty std::function is skipped, which is why callers pass nullptr to get the shipped
    // settings unchanged.
    if (set)
        set(ini);
    return translateOptions(buildOptionPieces(ini, 0, 0), release);
}

// What the shipped settings give each release.
const char *const kShipped[kColumns] = {
    "-v10 -c0 -r60", "-v10 -c0 -r60", "-v10 -c0 -r60", "-v10 -c0 -r60",
    "-v11 -c0 -r60", "-v10 -c0",      "-v10 -c0",      "-v10 -c0",
};

} // namespace

TEST(Z26Dialect, TheShippedSettingsOnEveryRelease)
{
    // Every release must accept the shipped settings fully; mode 0 in a window gives -v10, except
    // on 2.14-2.16, which gets -v11 from the nearest of its own modes.
    for (int column = 0; column < kColumns; ++column) {
        // Labels any failure inside the loop with the release's name, since one assertion runs
        // once for each column.
        SCOPED_TRACE(kReleases[column].name().toStdString());
        const Z26Arguments out = translated(nullptr, kReleases[column]);
        EXPECT_EQ(out.arguments.join(' ').toStdString(), kShipped[column]);
        EXPECT_TRUE(out.unhonoured.isEmpty());
    }
    // Unknown: exactly the option string as it is built.
    EXPECT_EQ(translated(nullptr, kReleases[0]).arguments,
              buildOptionString(shipped(), 0, 0).split(' ', Qt::SkipEmptyParts));
}

TEST(Z26Dialect, EachMeaningInTheWordsOfEachRelease)
{
    // One row per meaning: a setter, the words each release says for it, and a per-column mark of
    // whether it is reported.
    const struct
    {
        const char *meaning;
        std::function<void(IniSettings &)> set;
        // Unknown, 2.04-2.06, 2.07-2.11, 2.12-2.13, 2.14-2.16, 3.00-3.02, 4.00-4.01, 4.02-4.07;
        // "" left out. Each comes before the shipped arguments of its release.
        const char *said[kColumns];
        // One character per column; any character other than 'x' expects an empty unhonoured list.
        const char *reported; // 'x' where the release reports it as not honoured
    } rows[] = {
        {"reverse joystick", [](IniSettings &i) { i.iniReverseJoystick = "1"; },
         {"-J1", "-j2", "-j2", "-w", "-w", "-w", "-w", "-w"}, "........"},
        {"all four directions", [](IniSettings &i) { i.iniAllowAllDirections = "1"; },
         {"-4", "-4", "-4", "-4", "-4", "-4", "-4", "-4"}, "........"},
        {"Mindlink left", [](IniSettings &i) { i.iniEnableMindlink = "1"; },
         {"-j1", "-i2", "-i2", "-)ML", "-)ML", "-)ML", "-)ML", "-)ML"}, "........"},
        {"Mindlink right", [](IniSettings &i) { i.iniEnableMindlink = i.iniMindlinkSide = "1"; },
         {"-j2", "-i1", "-i1", "-(ML", "-(ML", "-(ML", "-(ML", "-(ML"}, "........"},
        {"mouse paddle 2", [](IniSettings &i) { i.iniMousePaddleEnable = "1"; i.iniMousePaddleId = "2"; },
         {"-m2", "-m2", "-m2", "-m2", "-m2", "-m2", "-m2", "-m2"}, "........"},
        {"two mouse paddles", [](IniSettings &i) { i.iniMouseTwoPaddleEnable = "1"; },
         {"-m101", "-m101", "-m101", "-m101", "-m101", "-m101", "-m101", "-m101"}, "........"},
        {"keyboard paddle 1", [](IniSettings &i) { i.iniKeyboardPaddleEnable = i.iniKeyboardPaddleId = "1"; },
         {"-k1 -p3", "-k1 -p3", "-k1 -p3", "-)PC -p3", "-)PC -p3", "-)PC -p3", "-)PC -p3", "-)PC -p3"}, "........"},
        {"keyboard paddle 2, sensitivity 7", [](IniSettings &i) {
             i.iniKeyboardPaddleEnable = "1"; i.iniKeyboardPaddleId = "2"; i.iniKeyboardPaddleSensitivity = "7"; },
         {"-k2 -p7", "-k2 -p7", "-k2 -p7", "-(PC -p7", "-(PC -p7", "-(PC -p7", "-(PC -p7", "-(PC -p7"}, "........"},
        {"light gun", [](IniSettings &i) { i.iniLightgunEnable = "1"; i.iniLightgunCycles = "5"; },
         {"-l5", "-l5", "-l5", "-)LG -l5", "-)LG -l5", "-)LG -l5", "-)LG -l5", "-)LG -l5"}, "........"},
        {"light gun adjust", [](IniSettings &i) { i.iniLightgunAdjustByScanlines = "1"; i.iniLightgunAdjustByScanlinesMuch = "4"; },
         {"-a4", "-a4", "-a4", "-a4", "-a4", "-a4", "-a4", "-a4"}, "........"},
        {"interlaced games", [](IniSettings &i) { i.iniInterlacedGames = "1"; },
         {"-!", "-!", "-!", "-!", "-!", "-!", "", ""}, "......xx"},
        {"low resolutions", [](IniSettings &i) { i.iniLowResolutions = "1"; },
         {"-e1", "-e", "-e1", "-e1", "-e", "", "", ""}, ".....xxx"},
        {"phosphor 50 in a window", [](IniSettings &i) { i.iniPhosphorescentEffect = "1"; },
         {"-f50", "", "-f50", "-f50", "-f50", "", "", ""}, ".x...xxx"},
        {"phosphor 0 in a window", [](IniSettings &i) { i.iniPhosphorescentEffect = "1"; i.iniPhosphorescentEffectCount = "0"; },
         {"-f0", "", "", "", "-f0", "", "", ""}, ".xxx.xxx"},
        {"line counters", [](IniSettings &i) { i.iniShowFPS = "1"; },
         {"-n", "-n", "-n", "-n", "-n", "-n", "-n", "-n"}, "........"},
        {"maximum scanlines", [](IniSettings &i) { i.iniScanlines = "240"; },
         {"-h240", "-h240", "-h240", "-h240", "", "", "", ""}, "........"},
        {"PAL colour loss", [](IniSettings &i) { i.iniSimulateColorLossPal = "1"; },
         {"-o", "-o", "-o", "-o", "-o", "-o", "-o", ""}, ".......x"},
        {"not at monitor speed", [](IniSettings &i) { i.iniVsync = "0"; },
         {"-r", "-r", "-r", "-r", "-r", "", "", ""}, ".....xxx"},
    };
    // An empty entry with '.' means the release drops the word silently, as maximum scanlines from
    // 2.14 on; with 'x' it is dropped and reported, as interlaced games on 4.00 and later.
    for (const auto &row : rows) {
        for (int column = 0; column < kColumns; ++column) {
            SCOPED_TRACE(std::string(row.meaning) + " on " + kReleases[column].name().toStdString());
            const Z26Arguments out = translated(row.set, kReleases[column]);
            // Trimming removes the joining space when the release says nothing, e.g. interlaced
            // games on 4.07 expects just "-v10 -c0"; reverse joystick on 2.07 expects "-j2 -v10
            // -c0 -r60".
            const QString expected = (QLatin1String(row.said[column]) + QLatin1Char(' ')
                                      + QLatin1String(kShipped[column])).trimmed();
            EXPECT_EQ(out.arguments.join(' '), expected);
            // Exactly one unhonoured meaning per 'x', since each row changes one meaning.
            EXPECT_EQ(out.unhonoured.size(), row.reported[column] == 'x' ? 1 : 0);
        }
    }
}

// Whole argument strings are listed because these settings change the -v, -c and -r words that the
// other test takes from kShipped.
TEST(Z26Dialect, ScreenModesFrameRatesAndFullScreen)
{
    const struct
    {
        const char *what;
        std::function<void(IniSettings &)> set;
        const char *arguments[kColumns];
        // As in the meaning table, 'x' marks a release that reports one unhonoured meaning.
        const char *reported;
    } rows[] = {
        {"full screen, 800x600 scanline", [](IniSettings &i) { i.iniFullScreen = "1"; i.iniMode = "3"; },
         {"-v3 -c0 -r60", "-v3 -c0 -r60", "-v3 -c0 -r60", "-v3 -c0 -r60", "-v3 -c0 -r60", "-v0 -c0", "-v0 -c0", "-v0 -c0"},
         "........"},
        {"window, 320x200", [](IniSettings &i) { i.iniMode = "2"; },
         {"-v12 -c0 -r60", "-v12 -c0 -r60", "-v12 -c0 -r60", "-v12 -c0 -r60", "-v10 -c0 -r60", "-v10 -c0", "-v10 -c0", "-v10 -c0"},
         "........"},
        {"window, 640x400 double", [](IniSettings &i) { i.iniMode = "8"; },
         {"-v18 -c0 -r60", "-v18 -c0 -r60", "-v18 -c0 -r60", "-v18 -c0 -r60", "-v12 -c0 -r60", "-v10 -c0", "-v10 -c0", "-v10 -c0"},
         "........"},
        {"phosphor in full screen", [](IniSettings &i) { i.iniFullScreen = i.iniPhosphorescentEffect = "1"; },
         {"-f50 -v0 -c0 -r60", "-v0 -c0 -r60", "-v0 -c0 -r60", "-v0 -c0 -r60", "-f50 -v1 -c0 -r60", "-v0 -c0", "-v0 -c0", "-v0 -c0"},
         ".xxx.xxx"},
        {"PAL at 50 frames per second", [](IniSettings &i) { i.iniColorPalete = "0"; i.iniFPS = "50"; },
         {"-v10 -c1 -r50", "-v10 -c1 -r50", "-v10 -c1 -r50", "-v10 -c1 -r50", "-v11 -c1 -r50", "-v10 -c1", "-v10 -c1", "-v10 -c1"},
         ".....xxx"},
    };
    // Full screen uses the mode number as is (mode 3 gives -v3) and a window adds ten (mode 2
    // gives -v12); 3.x and 4.x only ever get -v0 or -v10.
    for (const auto &row : rows) {
        for (int column = 0; column < kColumns; ++column) {
            SCOPED_TRACE(std::string(row.what) + " on " + kReleases[column].name().toStdString());
            const Z26Arguments out = translated(row.set, kReleases[column]);
            EXPECT_EQ(out.arguments.join(' '), QLatin1String(row.arguments[column]));
            EXPECT_EQ(out.unhonoured.size(), row.reported[column] == 'x' ? 1 : 0);
        }
    }
}

// "Automatic" sends no palette to any release, unknown ones included; an empty rate sends no
// rate, which only 2.x would have had; neither is a choice a release cannot honour.
TEST(Z26Dialect, AutomaticPaletteAndEachGamesOwnRate)
{
    const struct
    {
        const char *what;
        std::function<void(IniSettings &)> set;
        const char *arguments[kColumns];
    } rows[] = {
        {"palette Automatic", [](IniSettings &i) { i.iniColorPalete = "3"; },
         {"-v10 -r60", "-v10 -r60", "-v10 -r60", "-v10 -r60", "-v11 -r60", "-v10", "-v10", "-v10"}},
        {"empty rate", [](IniSettings &i) { i.iniFPS = ""; },
         {"-v10 -c0", "-v10 -c0", "-v10 -c0", "-v10 -c0", "-v11 -c0", "-v10 -c0", "-v10 -c0", "-v10 -c0"}},
        {"both (the shipped settings)", [](IniSettings &i) { i.iniColorPalete = "3"; i.iniFPS = ""; },
         {"-v10", "-v10", "-v10", "-v10", "-v11", "-v10", "-v10", "-v10"}},
        {"both, full screen, 800x600", [](IniSettings &i) {
             i.iniColorPalete = "3"; i.iniFPS = ""; i.iniFullScreen = "1"; i.iniMode = "3"; },
         {"-v3", "-v3", "-v3", "-v3", "-v3", "-v0", "-v0", "-v0"}},
    };
    // Each row checks the exact words and that nothing is reported, since leaving out the palette
    // or the rate is never a refusal.
    for (const auto &row : rows) {
        for (int column = 0; column < kColumns; ++column) {
            SCOPED_TRACE(std::string(row.what) + " on " + kReleases[column].name().toStdString());
            const Z26Arguments out = translated(row.set, kReleases[column]);
            EXPECT_EQ(out.arguments.join(' '), QLatin1String(row.arguments[column]));
            EXPECT_TRUE(out.unhonoured.isEmpty());
        }
    }
}

TEST(Z26Dialect, Release216GetsTheNearestOfItsFourVideoModesForEveryMode)
{
    // The launcher's modes 0-8: 400x300, 320x240, 320x200, 800x600, 640x480, 640x400,
    // 800x600, 640x480, 640x400; 2.16 has 0 320x200, 1 320x240, 2 640x480, 3 800x600.
    const struct
    {
        const char *mode;
        const char *window, *fullScreen;
    } rows[] = {
        {"0", "-v11", "-v1"}, {"1", "-v11", "-v1"}, {"2", "-v10", "-v0"},
        {"3", "-v13", "-v3"}, {"4", "-v12", "-v2"}, {"5", "-v12", "-v2"},
        {"6", "-v13", "-v3"}, {"7", "-v12", "-v2"}, {"8", "-v12", "-v2"},
        {"9", "-v19", "-v9"}, // not one of the launcher's: as written
    };
    // Release 2.16 belongs to the V214 family; the minor number is what sets it apart from the
    // 2.14 column's entry.
    const Z26Release r216{F::V214, 2, 16, {}};
    for (const auto &row : rows) {
        // Each mode is tried both in a window and in full screen, since the two map to different
        // -v numbers.
        for (const bool full : {false, true}) {
            SCOPED_TRACE(std::string("mode ") + row.mode + (full ? ", full screen" : ", window"));
            const Z26Arguments out = translated(
                [&](IniSettings &i) {
                    i.iniMode = QLatin1String(row.mode);
                    i.iniFullScreen = full ? QStringLiteral("1") : QStringLiteral("0");
                },
                r216);
            EXPECT_EQ(out.arguments.join(' '),
                      QLatin1String(full ? row.fullScreen : row.window) + QStringLiteral(" -c0 -r60"));
            EXPECT_TRUE(out.unhonoured.isEmpty());
        }
    }
}

TEST(Z26Dialect, Release206ReadsLowResolutionsAndPhosphorAs207)
{
    // Same family as the 2.05 column, which writes -e and reports phosphor; 2.06 must instead
    // behave like 2.07, so the minor number also steers translation.
    const Z26Release r206{F::V204, 2, 6, {}};
    const Z26Arguments out = translated([](IniSettings &i) { i.iniLowResolutions = i.iniPhosphorescentEffect = "1"; }, r206);
    EXPECT_EQ(out.arguments.join(' '), QStringLiteral("-e1 -f50 -v10 -c0 -r60"));
    EXPECT_TRUE(out.unhonoured.isEmpty());
}

TEST(Z26Dialect, EverythingThatCannotBeHonouredIsListedInOrder)
{
    // Every setting that 4.07 cannot honour is switched on at once, together with reverse
    // joystick, which it can.
    const Z26Arguments out = translated(
        [](IniSettings &i) {
            i.iniReverseJoystick = i.iniInterlacedGames = i.iniLowResolutions = "1";
            i.iniPhosphorescentEffect = i.iniSimulateColorLossPal = "1";
            i.iniScanlines = "200"; i.iniVsync = "0"; i.iniFPS = "30";
        },
        kReleases[7]);
    // Only -w survives; scanlines 200 vanishes without a report, and the 60 fps rate word is gone
    // as on every 3.x and 4.x release.
    EXPECT_EQ(out.arguments.join(' '), QStringLiteral("-w -v10 -c0"));
    // Compared as a QList, so both the membership and the order of the reported meanings must
    // match exactly.
    EXPECT_EQ(out.unhonoured, (QList<M::Meaning>{M::InterlacedGames, M::LowResolutions, M::Phosphor,
                                                  M::PalColourLoss, M::NotMonitorSpeed, M::FrameRate}));
}
