/*
 * Implements the single-value store over two back ends, chosen on each call by ResolveRoot: an INI
 * file through Profile, or a registry root through Registry::Key. ReadValue and WriteValue move
 * one value by type code, converting between QVariant and the registry's text, two-byte Boolean
 * and four-byte number layouts. WriteValues stores a batch as text, in one file save or one value
 * after another. Every registry access opens or creates the key, does one query or set, and closes
 * it again, so no handle outlives a call.
 */
#include "settings/modRegistry.h"

#include "platform/Profile.h"
#include "platform/Registry.h"

#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

// Status values: 99 means nothing was done; 0 and the registry's error codes otherwise.
// Reads leave the default in `value` on every path that reads nothing.
//
//   situation                                  ReadValue            WriteValue
//   no store (no root name, no ordinary file)  99, default          99, nothing written
//   INI file, type "S"                         0, text or default   0
//   INI file, other type                       0, int (0 missing)   99, nothing written
//   registry, open/create fails                its error, default   its error
//   registry, query/store fails                its error, default   its error
//   registry, success or other type            0 (close result)     0 (close result)
//   registry, "B"/"D" value not convertible    -                    0 (create result), key closed

namespace modRegistry {
namespace {

// The status for calls that touch no store, and for non-"S" writes to an INI file.
constexpr std::int32_t kNothingDone = 99;
// ResolveRoot returns this for an INI path, and the callers tell an INI file from a root handle by
// comparing with it.
constexpr std::int32_t kIniFile = IniFile;

struct RootName
{
    const char *name;
    Registry::Root root;
};

// Compared in this order.
constexpr RootName kRoots[] = {
    {"HKCU", Registry::CurrentUser},   {"HKLM", Registry::LocalMachine},
    {"HKU", Registry::Users},          {"HKDD", Registry::DynData},
    {"HKCC", Registry::CurrentConfig}, {"HKCR", Registry::ClassesRoot},
};

// The text of every "S" write: a bool becomes "True"/"False" rather than QVariant's
// "true"/"false"; anything else goes through QVariant::toString.
QString toText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

// A number held in text, with surrounding white space allowed; nothing else.
std::optional<double> textNumber(const QString &text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The Boolean of a "B" write: a bool as it is; text "True" or "False" in any case; otherwise a
// number, where nonzero is true ("0.0" false, " 2 " true). Anything else gives nullopt and nothing
// is written.
std::optional<bool> toBoolean(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isText(value)) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        const std::optional<double> number = textNumber(text);
        if (!number)
            return std::nullopt;
        return *number != 0;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

// The number of a "D" write: true is -1 and false 0; text must hold only a number. The value is
// then rounded and must fit -32768..32767 ("2.5" gives 2, "40000" gives nullopt).
std::optional<std::int16_t> toInt16(const QVariant &value)
{
    double number = 0;
    if (value.typeId() == QMetaType::Bool) {
        number = value.toBool() ? -1 : 0;
    } else if (isText(value)) {
        const std::optional<double> parsed = textNumber(value.toString());
        if (!parsed)
            return std::nullopt;
        number = *parsed;
    } else {
        bool ok = false;
        number = value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Fractions round half to even (banker's rounding).
    number = std::nearbyint(number);
    // The range test runs after rounding, so 32767.4 rounds to 32767 and passes, while 32767.6
    // becomes 32768 and fails.
    if (!std::isfinite(number) || number < std::numeric_limits<std::int16_t>::min()
        || number > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return std::int16_t(number);
}

// Opens the section, reads one value according to the type code, then closes the key. A failed
// open returns its code without calling close. An unknown code reads nothing and leaves `value` as
// it came in.
std::int32_t readRegistry(Registry::Root root, const QString &section, const QString &key,
                          const QString &type, QVariant &value)
{
    Registry::Key handle;
    const std::int32_t opened = Registry::Key::open(root, section, handle);
    if (opened != Registry::Success)
        return opened;

    std::int32_t result = Registry::Success;
    if (type == QLatin1String("S")) {
        char probe = 0;
        std::uint32_t size = 0;
        // The first query, with a size of 0, only learns the length; a MoreData answer is followed
        // by a second query into a buffer of `size` bytes.
        result = handle.query(key, nullptr, &probe, size);
        QByteArray buffer;
        if (result == Registry::MoreData) {
            buffer.fill(' ', size);
            result = handle.query(key, nullptr, buffer.data(), size);
        }
        // The last byte counted is the terminating zero.
        if (result == Registry::Success && size >= 1)
            value = QString::fromUtf8(buffer.constData(), qMin<qsizetype>(size - 1, buffer.size()));
    } else if (type == QLatin1String("B")) {
        // Two little-endian bytes, as writeRegistry stores them; any nonzero pair reads as true.
        unsigned char data[2] = {0, 0};
        std::uint32_t size = sizeof data;
        result = handle.query(key, nullptr, reinterpret_cast<char *>(data), size);
        if (result == Registry::Success)
            value = std::int16_t(data[0] | data[1] << 8) != 0;
    } else if (type == QLatin1String("D")) {
        // Four little-endian bytes, put together unsigned and then taken as signed 32-bit, so FF
        // FF FF FF reads as -1.
        unsigned char data[4] = {0, 0, 0, 0};
        std::uint32_t size = sizeof data;
        result = handle.query(key, nullptr, reinterpret_cast<char *>(data), size);
        if (result == Registry::Success)
            value = std::int32_t(std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8
                                 | std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24);
    }

    // Close runs on every path after a successful open; a query error wins over the close result.
    const std::int32_t closed = handle.close();
    return result != Registry::Success ? result : closed;
}

// Creates the section's key, stores one value according to the type code, then closes it. A value
// that does not convert writes nothing and returns the create status, and an unknown code writes
// nothing either.
std::int32_t writeRegistry(Registry::Root root, const QString &section, const QString &key,
                           const QString &type, const QVariant &value)
{
    Registry::Key handle;
    const std::int32_t created = Registry::Key::create(root, section, handle);
    if (created != Registry::Success)
        return created;

    std::int32_t result = Registry::Success;
    if (type == QLatin1String("S")) {
        const QByteArray text = toText(value).toUtf8();
        // Size counts the terminating zero byte, which QByteArray keeps after its data.
        result = handle.set(key, Registry::RegSz, text.constData(), std::uint32_t(text.size() + 1));
    } else if (type == QLatin1String("B")) {
        const std::optional<bool> flag = toBoolean(value);
        if (!flag) {
            handle.close();
            return created;
        }
        // True is stored as FF FF (the 16-bit -1) and false as 00 00.
        const char data[2] = {char(*flag ? 0xFF : 0), char(*flag ? 0xFF : 0)};
        result = handle.set(key, Registry::RegBinary, data, sizeof data);
    } else if (type == QLatin1String("D")) {
        const std::optional<std::int16_t> number = toInt16(value);
        if (!number) {
            handle.close();
            return created;
        }
        // Widening through int32 sign-extends, so -1 is stored as FF FF FF FF and readRegistry
        // reads it back as -1.
        const auto widened = std::uint32_t(std::int32_t(*number));
        const char data[4] = {char(widened & 0xFF), char(widened >> 8 & 0xFF),
                              char(widened >> 16 & 0xFF), char(widened >> 24 & 0xFF)};
        result = handle.set(key, Registry::RegDword, data, sizeof data);
    }

    const std::int32_t closed = handle.close();
    return result != Registry::Success ? result : closed;
}

// Words a status for WriteValues' failure text; codes other than these two show as their number.
QString registryError(std::int32_t code)
{
    switch (code) {
    case Registry::AccessDenied:
        return QStringLiteral("access denied");
    case Registry::FileNotFound:
        return QStringLiteral("not found");
    default:
        return QStringLiteral("registry error %1").arg(code);
    }
}

} // namespace

// Root names are matched first, in any case, so a file named "hkcu" in the working folder is never
// taken as an INI file.
std::int32_t ResolveRoot(const QString &location)
{
    const QString upper = location.toUpper();
    for (const RootName &entry : kRoots) {
        if (upper == QLatin1String(entry.name))
            return entry.root;
    }
    // Empty paths and paths with a NUL character are refused before QFileInfo looks at the disk.
    if (location.isEmpty() || location.contains(QChar(u'\0')))
        return 0;
    // Only an existing ordinary file counts; folders and hidden files select no store.
    const QFileInfo info(location);
    if (!info.isFile() || info.fileName().startsWith(QLatin1Char('.')))
        return 0;
    return kIniFile;
}

namespace {

// A settings file that is gone or is a folder is the file's failure, worded as any other.
SaveFailure noStore(const QString &location)
{
    // Paths that fail ResolveRoot's empty, NUL or leading-dot tests get the worded message; any
    // other is reported as missing or as not a file.
    const QFileInfo info(location);
    if (!location.isEmpty() && !location.contains(QChar(u'\0')) && !info.fileName().startsWith(QLatin1Char('.'))) {
        if (!info.exists())
            return {.file = {WholeFile::Failure::Missing}};
        if (!info.isFile())
            return {.file = {WholeFile::Failure::NotAFile}};
    }
    return {.other = QStringLiteral("no settings file or registry root \"%1\"").arg(location)};
}

} // namespace

std::int32_t ReadValue(const QString &location, const QString &section, const QString &key,
                       const QString &type, const QVariant &defaultValue, QVariant &value)
{
    value = defaultValue;
    const std::int32_t root = ResolveRoot(location);
    if (root == 0)
        return kNothingDone;
    const QString code = type.toUpper();
    if (root == kIniFile) {
        // A non-"S" read ignores defaultValue and uses 0 as Profile::getInt's fallback.
        if (code == QLatin1String("S"))
            value = Profile::getString(location, section, key, toText(defaultValue), 255);
        else
            value = Profile::getInt(location, section, key, 0);
        return 0;
    }
    return readRegistry(Registry::Root(root), section, key, code, value);
}

std::int32_t WriteValue(const QString &location, const QString &section, const QString &key,
                        const QString &type, const QVariant &value)
{
    const std::int32_t root = ResolveRoot(location);
    if (root == 0)
        return kNothingDone;
    const QString code = type.toUpper();
    if (root == kIniFile) {
        if (code != QLatin1String("S"))
            return kNothingDone;
        // The status does not tell whether the file took the write.
        Profile::writeString(location, section, key, toText(value));
        return 0;
    }
    return writeRegistry(Registry::Root(root), section, key, code, value);
}

bool WriteValues(const QString &location, const QList<Setting> &settings, SaveFailure *error)
{
    const std::int32_t root = ResolveRoot(location);
    if (root == 0) {
        if (error)
            *error = noStore(location);
        return false;
    }
    if (root == kIniFile) {
        QList<Profile::Write> writes;
        writes.reserve(settings.size());
        for (const Setting &s : settings)
            writes.append({s.section, s.key, toText(s.value)});
        return Profile::writeStrings(location, writes, error);
    }
    bool stored = true;
    for (const Setting &s : settings) {
        const std::int32_t status =
            writeRegistry(Registry::Root(root), s.section, s.key, QStringLiteral("S"), s.value);
        // `stored` turns false only once, so `error` holds the first failure, as "Section\Key:
        // access denied"; later failures are not reported.
        if (status != Registry::Success && stored) {
            stored = false;
            if (error)
                *error = {.other = QStringLiteral("%1\\%2: %3").arg(s.section, s.key, registryError(status))};
        }
    }
    return stored;
}

} // namespace modRegistry
