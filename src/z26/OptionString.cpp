#include "z26/OptionString.h"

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

// The video dialog lists PAL, NTSC, SECAM, Automatic and stores the position; z26 numbers its
// palettes 0 NTSC, 1 PAL, 2 SECAM. Anything but a position goes on as it stands.
bool automaticPalette(const QString &position)
{
    return position.trimmed() == QLatin1String("3");
}

QString z26Palette(const QString &position)
{
    const QString p = position.trimmed();
    if (p == QLatin1String("0"))
        return QStringLiteral("1");
    if (p == QLatin1String("1"))
        return QStringLiteral("0");
    if (p == QLatin1String("2"))
        return QStringLiteral("2");
    return position;
}

} // namespace

QList<OptionPiece> buildOptionPieces(const IniSettings &ini, int difficultyP1, int difficultyP2)
{
    QList<OptionPiece> p;
    const auto add = [&p](OptionPiece::Meaning meaning, const QString &text, const QString &value = {},
                          const QString &second = {}) {
        p.append(OptionPiece{meaning, text, value, second});
    };
    using M = OptionPiece;
    if (difficultyP1 == 1)
        add(M::DifficultyP1, QStringLiteral(" -0"));
    if (difficultyP2 == 1)
        add(M::DifficultyP2, QStringLiteral(" -1"));
    if (on(ini.iniReverseJoystick))
        add(M::ReverseJoystick, QStringLiteral(" -J1"));
    if (on(ini.iniAllowAllDirections))
        add(M::AllDirections, QStringLiteral(" -4"));
    // The controller options need their dash: z26 takes any argument without one as the
    // name of the ROM to load.
    if (on(ini.iniEnableMindlink)) {
        const QString side = QString::number(Val(ini.iniMindlinkSide) + 1, 'g', 15);
        add(M::Mindlink, QStringLiteral(" -j") + side, side);
    }
    if (on(ini.iniMousePaddleEnable))
        add(M::MousePaddle, QStringLiteral(" -m") + ini.iniMousePaddleId, ini.iniMousePaddleId);
    if (on(ini.iniMouseTwoPaddleEnable))
        add(M::TwoMousePaddles, QStringLiteral(" -m1") + ini.iniMouseXPaddle + ini.iniMouseYPaddle,
            ini.iniMouseXPaddle + ini.iniMouseYPaddle);
    if (on(ini.iniKeyboardPaddleEnable))
        add(M::KeyboardPaddle,
            QStringLiteral(" -k") + ini.iniKeyboardPaddleId + QStringLiteral(" -p")
                + ini.iniKeyboardPaddleSensitivity,
            ini.iniKeyboardPaddleId, ini.iniKeyboardPaddleSensitivity);
    if (on(ini.iniLightgunEnable))
        add(M::LightGun, QStringLiteral(" -l") + ini.iniLightgunCycles, ini.iniLightgunCycles);
    if (on(ini.iniLightgunAdjustByScanlines))
        add(M::LightGunAdjust, QStringLiteral(" -a") + ini.iniLightgunAdjustByScanlinesMuch,
            ini.iniLightgunAdjustByScanlinesMuch);
    if (on(ini.iniInterlacedGames))
        add(M::InterlacedGames, QStringLiteral(" -!"));
    if (on(ini.iniLowResolutions))
        add(M::LowResolutions, QStringLiteral(" -e1"));
    if (on(ini.iniPhosphorescentEffect))
        add(M::Phosphor, QStringLiteral(" -f") + ini.iniPhosphorescentEffectCount,
            ini.iniPhosphorescentEffectCount);
    if (on(ini.iniShowFPS))
        add(M::ShowCounters, QStringLiteral(" -n"));
    if (!zero(ini.iniScanlines))
        add(M::MaxScanlines, QStringLiteral(" -h") + ini.iniScanlines, ini.iniScanlines);
    if (on(ini.iniSimulateColorLossPal))
        add(M::PalColourLoss, QStringLiteral(" -o"));
    if (zero(ini.iniVsync))
        add(M::NotMonitorSpeed, QStringLiteral(" -r"));
    const bool windowed = zero(ini.iniFullScreen);
    add(M::VideoMode, (windowed ? QStringLiteral(" -v1") : QStringLiteral(" -v")) + ini.iniMode,
        ini.iniMode);
    p.last().windowed = windowed;
    // Without -c z26 chooses each game's palette itself; any -c turns that off.
    if (!automaticPalette(ini.iniColorPalete)) {
        const QString palette = z26Palette(ini.iniColorPalete);
        add(M::Palette, QStringLiteral(" -c") + palette, palette);
    }
    // Without -r 2.x runs each game at its own rate (50 for PAL, 60 for NTSC).
    if (!ini.iniFPS.trimmed().isEmpty())
        add(M::FrameRate, QStringLiteral(" -r") + ini.iniFPS, ini.iniFPS);
    return p;
}

QString joinOptionPieces(const QList<OptionPiece> &pieces)
{
    QString s;
    for (const OptionPiece &piece : pieces)
        s += piece.text;
    return s;
}

QString buildOptionString(const IniSettings &ini, int difficultyP1, int difficultyP2)
{
    return joinOptionPieces(buildOptionPieces(ini, difficultyP1, difficultyP2));
}
