/*
 * Builds the emulator's options from the settings text and the two difficulty indexes. Each option
 * starts with a space, so the result can follow the ROM path directly. A switch counts only when
 * its value is numerically 1. Display mode, palette and frame rate are always appended, in that
 * order, at the end.
 */
#include "launcher/OptionString.h"

#include "settings/Val.h"

namespace {

// Settings hold text; switches and counts are compared as numbers ("1.0" is on, "" is 0).
bool on(const QString &value)
{
    return Val(value) == 1;
}

bool zero(const QString &value)
{
    return Val(value) == 0;
}

} // namespace

QString buildOptionString(const IniSettings &ini, int difficultyP1, int difficultyP2)
{
    QString s;
    // Only index 1 adds the flag; 0 and -1 add nothing.
    if (difficultyP1 == 1)
        s += QLatin1String(" -0");
    if (difficultyP2 == 1)
        s += QLatin1String(" -1");
    if (on(ini.iniReverseJoystick))
        s += QLatin1String(" -J1");
    if (on(ini.iniAllowAllDirections))
        s += QLatin1String(" -4");
    // The controller options need their dash: z26 takes any argument without one as the
    // name of the ROM to load.
    if (on(ini.iniEnableMindlink))
        s += QLatin1String(" -j") + QString::number(Val(ini.iniMindlinkSide) + 1, 'g', 15);
    if (on(ini.iniMousePaddleEnable))
        s += QLatin1String(" -m") + ini.iniMousePaddleId;
    if (on(ini.iniMouseTwoPaddleEnable))
        s += QLatin1String(" -m1") + ini.iniMouseXPaddle + ini.iniMouseYPaddle;
    if (on(ini.iniKeyboardPaddleEnable))
        s += QLatin1String(" -k") + ini.iniKeyboardPaddleId + QLatin1String(" -p")
             + ini.iniKeyboardPaddleSensitivity;
    if (on(ini.iniLightgunEnable))
        s += QLatin1String(" -l") + ini.iniLightgunCycles;
    if (on(ini.iniLightgunAdjustByScanlines))
        s += QLatin1String(" -a") + ini.iniLightgunAdjustByScanlinesMuch;
    if (on(ini.iniInterlacedGames))
        s += QLatin1String(" -!");
    if (on(ini.iniLowResolutions))
        s += QLatin1String(" -e1");
    if (on(ini.iniPhosphorescentEffect))
        s += QLatin1String(" -f") + ini.iniPhosphorescentEffectCount;
    if (on(ini.iniShowFPS))
        s += QLatin1String(" -n");
    // Any nonzero scanline value turns the option on, not only 1, and the value is passed as
    // stored.
    if (!zero(ini.iniScanlines))
        s += QLatin1String(" -h") + ini.iniScanlines;
    if (on(ini.iniSimulateColorLossPal))
        s += QLatin1String(" -o");
    if (zero(ini.iniVsync))
        s += QLatin1String(" -r");
    // A full-screen value of zero chooses " -v1", any other value " -v". The mode text is then
    // appended as it is, so full screen "0" with mode "3" gives " -v13".
    s += (zero(ini.iniFullScreen) ? QLatin1String(" -v1") : QLatin1String(" -v")) + ini.iniMode;
    s += QLatin1String(" -c") + ini.iniColorPalete;
    s += QLatin1String(" -r") + ini.iniFPS;
    return s;
}
