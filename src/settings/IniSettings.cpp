/*
 * Keeps one table tying each stored setting to its section, key, optional default and the
 * IniSettings field holding it. loadSettings fills every field from that table: an INI file in one
 * Profile::getStrings pass, any other store value by value through modRegistry::ReadValue.
 * saveSettings turns each field write into a section, key and text triple via settingKeyOf, and
 * passes the whole list to modRegistry::WriteValues. When WriteValues reports false, it returns
 * the file name with the SaveFailure it filled.
 */
#include "settings/IniSettings.h"

#include "platform/Profile.h"
#include "settings/modRegistry.h"

// The key is the field's name stringized and the field is found by pasting "ini" before it, so the
// stored key and the member name cannot drift apart; e.g. KEY("Video", FPS) stores "FPS" from
// IniSettings::iniFPS, with no default given.
#define KEY(section, name) SettingKey{section, #name, &IniSettings::ini##name}

// The size 51 must equal the rows listed: more rows fail to compile, while fewer leave
// value-initialised rows at the end. Row order is the order loadSettings pairs returned values
// with fields.
const std::array<SettingKey, 51> SettingKeys = {{
    KEY("General", RomDir),
    KEY("General", Z26Dir),
    KEY("General", Language),
    KEY("General", DificultyP1),
    KEY("General", DificultyP2),
    KEY("General", LastGame),
    KEY("General", ShowTitles),
    KEY("General", ShowCopies),
    KEY("General", WindowLeft),
    KEY("General", WindowTop),
    KEY("General", WindowWidth),
    KEY("General", WindowHeight),
    KEY("General", WindowMaximised),
    KEY("General", FavouritesOnly),
    KEY("General", PicturesDir),
    KEY("General", ShowDetails),
    KEY("General", PicturesOrder),
    // On unless turned off.
    SettingKey{"General", "Gamepad", &IniSettings::iniGamepad, "1"},
    KEY("General", SortBy),
    KEY("General", SortReversed),
    KEY("General", ListColumns),
    KEY("General", TitleColumns),
    KEY("General", DetailsShare),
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
    // 3, "Automatic": z26 chooses each game's palette.
    SettingKey{"Video", "ColorPalete", &IniSettings::iniColorPalete, "3"},
    KEY("Video", FPS),
    KEY("Video", Mode),
}};

#undef KEY

// A linear search by member pointer, returning the first row naming the field; saveSettings calls
// it once per write.
const SettingKey &settingKeyOf(QString IniSettings::*field)
{
    for (const SettingKey &k : SettingKeys) {
        if (k.field == field)
            return k;
    }
    // Every field of the record has its row; a new field without one is a programming error.
    qFatal("settings field without a key");
}

void loadSettings(IniSettings &record, const QString &settingsFile)
{
    // An INI file is read once for all keys: a large file read per key made start-up crawl.
    if (modRegistry::ResolveRoot(settingsFile) == modRegistry::IniFile) {
        QList<Profile::Read> reads;
        for (const SettingKey &k : SettingKeys)
            reads.append({QString::fromLatin1(k.section), QString::fromLatin1(k.key),
                          QString::fromLatin1(k.defaultValue)});
        const QStringList values = Profile::getStrings(settingsFile, reads);
        // Indexing assumes getStrings returns one string per read, in the order of `reads`, which
        // is the table's order.
        for (std::size_t i = 0; i < SettingKeys.size(); ++i)
            record.*SettingKeys[i].field = values[qsizetype(i)];
        return;
    }
    // Every non-INI value is read with the type code "S" and the row's default, and is stored as
    // its toString() whatever type comes back.
    for (const SettingKey &k : SettingKeys) {
        QVariant value;
        modRegistry::ReadValue(settingsFile, QString::fromLatin1(k.section),
                               QString::fromLatin1(k.key), QStringLiteral("S"),
                               QString::fromLatin1(k.defaultValue), value);
        record.*k.field = value.toString();
    }
}

std::optional<SettingsNotSaved> saveSettings(const QString &settingsFile, const QList<SettingWrite> &writes)
{
    QList<modRegistry::Setting> settings;
    settings.reserve(writes.size());
    // Only the fields in `writes` reach the store, in the order given; others keep their stored
    // values.
    for (const SettingWrite &write : writes) {
        const SettingKey &k = settingKeyOf(write.field);
        settings.append({QString::fromLatin1(k.section), QString::fromLatin1(k.key), write.text});
    }
    SaveFailure reason;
    // Success returns nothing; on failure the file travels with the reason so the caller can word
    // it, e.g. through englishReason.
    if (modRegistry::WriteValues(settingsFile, settings, &reason))
        return std::nullopt;
    return SettingsNotSaved{settingsFile, reason};
}
