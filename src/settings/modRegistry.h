#pragma once
// The launcher's single-value store. The location is either a registry root name
// ("HKCU", "HKLM", "HKU", "HKDD", "HKCC", "HKCR", any case) or the path of an existing INI
// file. Type codes (any case): "S" text, "B" Boolean, "D" number. Every call starts from
// status 99 ("nothing done"); see the .cpp for the full status table.

#include "platform/SaveFailure.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace modRegistry {

// What ResolveRoot gives for the path of an INI file.
constexpr std::int32_t IniFile = 1;

// 0 no store, 1 INI file, else the predefined handle of the registry root.
std::int32_t ResolveRoot(const QString &location);

// `value` always leaves holding the value read or `defaultValue`. In INI mode with "S" it is a
// QString; with other type codes an int. In registry mode "B" gives a bool and "D" an int.
std::int32_t ReadValue(const QString &location, const QString &section, const QString &key,
                       const QString &type, const QVariant &defaultValue, QVariant &value);

// In INI mode the status does not tell whether the file took the write; WriteValues does.
std::int32_t WriteValue(const QString &location, const QString &section, const QString &key,
                        const QString &type, const QVariant &value);

struct Setting
{
    QString section;
    QString key;
    QVariant value;  // stored as text ("S"): a bool as True/False
};

// Stores every value as text: in an INI file with one save of the file, in the registry one
// value after another. Returns false when any value was not stored, with why in `error`;
// the registry values after a failed one are still tried.
bool WriteValues(const QString &location, const QList<Setting> &settings, SaveFailure *error = nullptr);

} // namespace modRegistry
