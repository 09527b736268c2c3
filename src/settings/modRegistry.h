#pragma once
// The launcher's single-value store. The location is either a registry root name
// ("HKCU", "HKLM", "HKU", "HKDD", "HKCC", "HKCR", any case) or the path of an existing INI
// file. Type codes (any case): "S" text, "B" Boolean, "D" number. Every call starts from
// status 99 ("nothing done"); see the .cpp for the full status table.

#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace modRegistry {

// 0 no store, 1 INI file, else the predefined handle of the registry root.
std::int32_t ResolveRoot(const QString &location);

// `value` always leaves holding the value read or `defaultValue`. In INI mode with "S" it is a
// QString; with other type codes an int. In registry mode "B" gives a bool and "D" an int.
std::int32_t ReadValue(const QString &location, const QString &section, const QString &key,
                       const QString &type, const QVariant &defaultValue, QVariant &value);

std::int32_t WriteValue(const QString &location, const QString &section, const QString &key,
                        const QString &type, const QVariant &value);

struct Setting
{
    QString section;
    QString key;
    QString value;
};

// Writes every value as text, in order; an INI file is replaced once for all of them.
// False, with the reason in `error`, when the store could not take them.
bool WriteValues(const QString &location, const QList<Setting> &settings, QString *error = nullptr);

} // namespace modRegistry
