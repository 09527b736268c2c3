#pragma once
// The settings record: one text field per key of kelpa2600.ini, held as text exactly as read,
// and the one table of those keys.

#include "platform/SaveFailure.h"

#include <QString>
#include <QList>

#include <array>
#include <optional>

struct IniSettings
{
    // General
    QString iniRomDir;
    QString iniZ26Dir;
    QString iniLanguage;
    QString iniDificultyP1;
    QString iniDificultyP2;
    QString iniLastGame;  // the list entry that last started z26
    QString iniShowTitles; // "1": the game list shows the software list's titles
    QString iniShowCopies; // "1": the titles view shows identical files each as a version
    QString iniWindowLeft;      // the main window's normal rectangle, in pixels
    QString iniWindowTop;
    QString iniWindowWidth;
    QString iniWindowHeight;
    QString iniWindowMaximised; // "1" when it was maximised
    QString iniFavouritesOnly;  // "1" when the list shows the favourites only
    QString iniPicturesDir;     // the user's own picture folder; empty: none
    QString iniShowDetails;     // "1": the details pane is shown, "0": hidden, empty: by the window's size
    QString iniPicturesOrder;   // the kind of picture shown first: "0" box art, "1" title screen, "2" snapshot
    QString iniGamepad;         // "0": the pads do not drive the launcher; anything else: they do
    QString iniSortBy;          // the game lists' order: "Name" (or empty), "LastPlayed", "MostPlayed", "Year", "Publisher", "TvSystem", "Versions"
    QString iniSortReversed;    // "1": that order the other way round
    QString iniListColumns;     // the file-names list's columns after the first, in order, with widths: "Year:50,Publisher:140"
    QString iniTitleColumns;    // the titles view's, the same way
    QString iniDetailsShare;    // the details pane's share of the window's width, in percent; empty: the default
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

// One row per settings key, in file order: every key the launcher reads or writes is declared
// here and nowhere else. The loader walks this table; the windows' setting tables
// (dialogs/SettingBinding.h) and the writes at exit name a key by its field.
struct SettingKey
{
    const char *section;
    const char *key;
    QString IniSettings::*field;
    const char *defaultValue = ""; // what a missing file, section or key reads as
};

extern const std::array<SettingKey, 51> SettingKeys;

// The row of `field`.
const SettingKey &settingKeyOf(QString IniSettings::*field);

// CarregaPadroes: fills every field from the settings file (its default when file, section or
// key is missing). Values are neither checked nor converted.
void loadSettings(IniSettings &record, const QString &settingsFile);

// One value for one key, named by its field.
struct SettingWrite
{
    QString IniSettings::*field;
    QString text;
};

// Writes the values to their keys, in order, with one replacement of the file: the bytes are
// those the writes one by one would give, and keys another program changed since the file was
// read are kept. When the file could not take them (missing, read-only, full disk...) it keeps
// its old bytes, and the failure names the file and why.
struct SettingsNotSaved
{
    QString file;
    SaveFailure reason;
};
std::optional<SettingsNotSaved> saveSettings(const QString &settingsFile, const QList<SettingWrite> &writes);
