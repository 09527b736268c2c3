#include "settings/IniSettings.h"

#include "settings/modRegistry.h"

#define KEY(section, name) SettingKey{section, #name, &IniSettings::ini##name}

const std::array<SettingKey, 33> SettingKeys = {{
    KEY("General", RomDir),
    KEY("General", Z26Dir),
    KEY("General", Language),
    KEY("General", DificultyP1),
    KEY("General", DificultyP2),
    KEY("Controlers", ReverseJoystick),
    KEY("Controlers", AllowAllDirections),
    KEY("Controlers", EnableMindlink),
    KEY("Controlers", MindlinkSide),
    KEY("Controlers", MousePaddleEnable),
    KEY("Controlers", MousePaddleId),
    KEY("Controlers", MouseTwoPaddleEnable),
    KEY("Controlers", MouseXPaddle),
    KEY("Controlers", MouseYPaddle),
    KEY("Controlers", KeyboardPaddleEnable),
    KEY("Controlers", KeyboardPaddleId),
    KEY("Controlers", KeyboardPaddleSensitivity),
    KEY("Controlers", LightgunEnable),
    KEY("Controlers", LightgunCycles),
    KEY("Controlers", LightgunAdjustByScanlines),
    KEY("Controlers", LightgunAdjustByScanlinesMuch),
    KEY("Video", InterlacedGames),
    KEY("Video", LowResolutions),
    KEY("Video", PhosphorescentEffect),
    KEY("Video", PhosphorescentEffectCount),
    KEY("Video", ShowFPS),
    KEY("Video", Scanlines),
    KEY("Video", SimulateColorLossPal),
    KEY("Video", Vsync),
    KEY("Video", FullScreen),
    KEY("Video", ColorPalete),
    KEY("Video", FPS),
    KEY("Video", Mode),
}};

#undef KEY

void loadSettings(IniSettings &record, const QString &settingsFile)
{
    for (const SettingKey &k : SettingKeys) {
        QVariant value;
        modRegistry::ReadValue(settingsFile, QString::fromLatin1(k.section),
                               QString::fromLatin1(k.key), QStringLiteral("S"), QString(), value);
        record.*k.field = value.toString();
    }
}
