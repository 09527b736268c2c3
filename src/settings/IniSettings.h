#pragma once
// The settings record: one text field per key of kelpa2600.ini, held as text exactly as read.

#include <QString>
#include <array>

struct IniSettings
{
    // General
    QString iniRomDir;
    QString iniZ26Dir;
    QString iniLanguage;
    QString iniDificultyP1;
    QString iniDificultyP2;
    // Controlers
    QString iniReverseJoystick;
    QString iniAllowAllDirections;
    QString iniEnableMindlink;
    QString iniMindlinkSide;
    QString iniMousePaddleEnable;
    QString iniMousePaddleId;
    QString iniMouseTwoPaddleEnable;
    QString iniMouseXPaddle;
    QString iniMouseYPaddle;
    QString iniKeyboardPaddleEnable;
    QString iniKeyboardPaddleId;
    QString iniKeyboardPaddleSensitivity;
    QString iniLightgunEnable;
    QString iniLightgunCycles;
    QString iniLightgunAdjustByScanlines;
    QString iniLightgunAdjustByScanlinesMuch;
    // Video
    QString iniInterlacedGames;
    QString iniLowResolutions;
    QString iniPhosphorescentEffect;
    QString iniPhosphorescentEffectCount;
    QString iniShowFPS;
    QString iniScanlines;
    QString iniSimulateColorLossPal;
    QString iniVsync;
    QString iniFullScreen;
    QString iniColorPalete;
    QString iniFPS;
    QString iniMode;
};

// One row per settings key, in file order. The loader walks this table; the windows' setting
// tables (dialogs/SettingBinding.h) find a field's key in it.
struct SettingKey
{
    const char *section;
    const char *key;
    QString IniSettings::*field;
};

extern const std::array<SettingKey, 33> SettingKeys;

// CarregaPadroes: fills every field from the settings file ("" when file, section or key is
// missing). Values are neither checked nor converted.
void loadSettings(IniSettings &record, const QString &settingsFile);
