/*
 * Checks buildOptionString, which turns the settings and two difficulty selections into one string
 * of switches, each led by a space, in a fixed order that ends with -v, -c and -r. Each case
 * starts from allOff, changes a few fields through its lambda, and must match the expected string
 * exactly. A second call with the same input must give the same string.
 */
#include "z26/OptionString.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Every switch off, scanlines 0, vsync and full screen on, mode 0, palette PAL, 60 fps.
IniSettings allOff()
{
    IniSettings ini;
    // Every field below is set to "0" through its member pointer, so each case only has to state
    // what it changes; fields not named keep their IniSettings defaults.
    for (QString *s : {&ini.iniReverseJoystick, &ini.iniAllowAllDirections, &ini.iniEnableMindlink,
                       &ini.iniMindlinkSide, &ini.iniMousePaddleEnable, &ini.iniMousePaddleId,
                       &ini.iniMouseTwoPaddleEnable, &ini.iniMouseXPaddle, &ini.iniMouseYPaddle,
                       &ini.iniKeyboardPaddleEnable, &ini.iniKeyboardPaddleId,
                       &ini.iniKeyboardPaddleSensitivity, &ini.iniLightgunEnable,
                       &ini.iniLightgunCycles, &ini.iniLightgunAdjustByScanlines,
                       &ini.iniLightgunAdjustByScanlinesMuch, &ini.iniInterlacedGames,
                       &ini.iniLowResolutions, &ini.iniPhosphorescentEffect,
                       &ini.iniPhosphorescentEffectCount, &ini.iniShowFPS, &ini.iniScanlines,
                       &ini.iniSimulateColorLossPal, &ini.iniMode, &ini.iniColorPalete})
        *s = QStringLiteral("0");
    ini.iniVsync = ini.iniFullScreen = QStringLiteral("1");
    ini.iniFPS = QStringLiteral("60");
    return ini;
}

} // namespace

TEST(OptionString, BuildsThePiecesInOrder)
{
    const struct {
        const char *name;
        std::function<void(IniSettings &)> set;
        // A selection of 1 sends -0 or -1; 0 and -1 send nothing.
        int p1, p2;
        const char *expected;
    } cases[] = {
        {"all off", [](IniSettings &) {}, 0, 0, " -v0 -c1 -r60"},
        {"worked example", [](IniSettings &i) { i.iniShowFPS = "1"; i.iniMode = "3"; }, 0, 0,
         " -n -v3 -c1 -r60"},
        {"no vsync, windowed: two -r pieces", [](IniSettings &i) { i.iniVsync = i.iniFullScreen = "0"; },
         0, 0, " -r -v10 -c1 -r60"},
        {"both difficulties on item 1", [](IniSettings &) {}, 1, 1, " -0 -1 -v0 -c1 -r60"},
        {"nothing selected adds nothing", [](IniSettings &) {}, -1, -1, " -v0 -c1 -r60"},
        {"mindlink side plus one", [](IniSettings &i) { i.iniEnableMindlink = "1"; i.iniMindlinkSide = "1"; },
         0, 0, " -j2 -v0 -c1 -r60"},
        {"keyboard paddle", [](IniSettings &i) {
             i.iniKeyboardPaddleEnable = "1"; i.iniKeyboardPaddleId = "2"; i.iniKeyboardPaddleSensitivity = "7"; },
         0, 0, " -k2 -p7 -v0 -c1 -r60"},
        {"two mouse paddles written together", [](IniSettings &i) {
             i.iniMouseTwoPaddleEnable = "1"; i.iniMouseXPaddle = "0"; i.iniMouseYPaddle = "1"; },
         0, 0, " -m101 -v0 -c1 -r60"},
        // The list shows PAL, NTSC, SECAM; z26 counts 0 NTSC, 1 PAL, 2 SECAM.
        {"palette NTSC", [](IniSettings &i) { i.iniColorPalete = "1"; }, 0, 0, " -v0 -c0 -r60"},
        {"palette SECAM", [](IniSettings &i) { i.iniColorPalete = "2"; }, 0, 0, " -v0 -c2 -r60"},
        {"palette not a position goes on as read", [](IniSettings &i) { i.iniColorPalete = "5"; },
         0, 0, " -v0 -c5 -r60"},
        {"empty palette goes on as read", [](IniSettings &i) { i.iniColorPalete = ""; }, 0, 0,
         " -v0 -c -r60"},
        // "Automatic" lets z26 choose per game; an empty rate lets each game run at its own.
        {"palette Automatic sends no -c", [](IniSettings &i) { i.iniColorPalete = " 3"; }, 0, 0, " -v0 -r60"},
        {"empty frame rate sends no -r", [](IniSettings &i) { i.iniFPS = " "; }, 0, 0, " -v0 -c1"},
        {"both, the shipped settings", [](IniSettings &i) { i.iniColorPalete = "3"; i.iniFPS = ""; }, 0, 0,
         " -v0"},
        {"empty rate, monitor speed unticked: the bare -r stays",
         [](IniSettings &i) { i.iniVsync = "0"; i.iniFPS = ""; }, 0, 0, " -r -v0 -c1"},
        {"scanlines 240", [](IniSettings &i) { i.iniScanlines = "240"; }, 0, 0, " -h240 -v0 -c1 -r60"},
        {"switches read as numbers: 1.0 on, 2 off, empty and text 0",
         [](IniSettings &i) {
             i.iniReverseJoystick = "1.0"; i.iniAllowAllDirections = "2";
             i.iniInterlacedGames = ""; i.iniLowResolutions = "abc"; i.iniSimulateColorLossPal = "1";
             i.iniVsync = "abc"; i.iniScanlines = ""; },
         0, 0, " -J1 -o -r -v0 -c1 -r60"},
        {"every piece", [](IniSettings &i) {
             i.iniReverseJoystick = i.iniAllowAllDirections = i.iniEnableMindlink = "1";
             i.iniMousePaddleEnable = "1"; i.iniMousePaddleId = "3";
             i.iniMouseTwoPaddleEnable = "1"; i.iniMouseXPaddle = "2"; i.iniMouseYPaddle = "3";
             i.iniKeyboardPaddleEnable = "1"; i.iniKeyboardPaddleId = "1"; i.iniKeyboardPaddleSensitivity = "5";
             i.iniLightgunEnable = "1"; i.iniLightgunCycles = "12";
             i.iniLightgunAdjustByScanlines = "1"; i.iniLightgunAdjustByScanlinesMuch = "4";
             i.iniInterlacedGames = i.iniLowResolutions = "1";
             i.iniPhosphorescentEffect = "1"; i.iniPhosphorescentEffectCount = "77";
             i.iniShowFPS = i.iniSimulateColorLossPal = "1"; i.iniScanlines = "200";
             i.iniVsync = "0"; i.iniFullScreen = "0"; i.iniMode = "5"; i.iniColorPalete = "2";
             i.iniFPS = "50"; },
         1, 0,
         " -0 -J1 -4 -j1 -m3 -m123 -k1 -p5 -l12 -a4 -! -e1 -f77 -n -h200 -o -r -v15 -c2 -r50"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        IniSettings ini = allOff();
        c.set(ini);
        const QString first = buildOptionString(ini, c.p1, c.p2);
        EXPECT_EQ(first.toStdString(), c.expected);
        // A second call must not differ, so building the string keeps no state between calls.
        EXPECT_EQ(buildOptionString(ini, c.p1, c.p2), first); // nothing carries over
    }
}
