/*
 * Keeps a registry-like store of keys and named values in plain folders and JSON files. A Key
 * holds only its folder path: open() needs the folder to exist (roots excepted), and create()
 * makes it. query() and set() load the key's whole values file on each call, and set() writes it
 * back whole. Every operation returns one of the registry's status codes as an int32.
 */
#include "platform/Registry.h"

#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUrl>

#include <cstring>

// On disk every key is a folder below <folder>/<root>; its values live in one JSON file in
// that folder. Key names are folded to lower case (the registry ignores case) and
// percent-encoded, dots included, so no name can climb out of the store or collide with the
// values file.

namespace Registry {
namespace {

const QString kValuesFile = QStringLiteral("values.json");

QString rootFolderName(Root root)
{
    switch (root) {
    case ClassesRoot: return QStringLiteral("HKCR");
    case CurrentUser: return QStringLiteral("HKCU");
    case LocalMachine: return QStringLiteral("HKLM");
    case Users: return QStringLiteral("HKU");
    case CurrentConfig: return QStringLiteral("HKCC");
    case DynData: return QStringLiteral("HKDD");
    }
    // Reached only for a Root value outside the listed ones.
    return {};
}

// The key's folder, or an empty text for an unknown root.
QString keyFolder(Root root, const QString &subKey)
{
    const QString rootName = rootFolderName(root);
    if (rootName.isEmpty())
        return {};
    QString path = folder() + QLatin1Char('/') + rootName;
    for (const QString &part : subKey.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(part.toLower(), {}, "."));
    return path;
}

struct Value
{
    QString name;
    // Kept as a raw number, so a type outside ValueType survives a load and save unchanged.
    std::uint32_t type;
    QByteArray data;
};

QList<Value> loadValues(const QString &keyPath)
{
    QList<Value> values;
    QFile file(keyPath + QLatin1Char('/') + kValuesFile);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    const QJsonArray array = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue &entry : array) {
        const QJsonObject object = entry.toObject();
        values.append({object.value(QLatin1String("name")).toString(),
                       std::uint32_t(object.value(QLatin1String("type")).toInteger()),
                       QByteArray::fromBase64(object.value(QLatin1String("data")).toString().toLatin1())});
    }
    return values;
}

bool saveValues(const QString &keyPath, const QList<Value> &values)
{
    QJsonArray array;
    for (const Value &value : values) {
        array.append(QJsonObject{{QLatin1String("name"), value.name},
                                 {QLatin1String("type"), qint64(value.type)},
                                 {QLatin1String("data"), QString::fromLatin1(value.data.toBase64())}});
    }
    const QByteArray bytes = QJsonDocument(array).toJson();
    return WholeFile::write(keyPath + QLatin1Char('/') + kValuesFile, bytes).ok();
}

qsizetype findValue(const QList<Value> &values, const QString &name)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Names match without regard to case: "romdir" finds "RomDir".
        if (values[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

QString folder()
{
    const QString fromEnvironment = qEnvironmentVariable("KELPA_REGISTRY_DIR");
    // A non-empty KELPA_REGISTRY_DIR replaces the default location.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/kelpa2600/registry");
}

std::int32_t Key::open(Root root, const QString &subKey, Key &out)
{
    const QString path = keyFolder(root, subKey);
    if (path.isEmpty())
        return InvalidHandle;
    // A root always exists, even before anything was stored below it.
    const bool isRoot = subKey.split(QLatin1Char('\\'), Qt::SkipEmptyParts).isEmpty();
    if (!isRoot && !QFileInfo(path).isDir())
        return FileNotFound;
    out.m_path = path;
    return Success;
}

std::int32_t Key::create(Root root, const QString &subKey, Key &out)
{
    const QString path = keyFolder(root, subKey);
    if (path.isEmpty())
        return InvalidHandle;
    if (!QDir().mkpath(path))
        return AccessDenied;
    out.m_path = path;
    return Success;
}

std::int32_t Key::query(const QString &name, ValueType *type, char *data, std::uint32_t &size) const
{
    if (m_path.isEmpty())
        return InvalidHandle;
    const QList<Value> values = loadValues(m_path);
    const qsizetype index = findValue(values, name);
    if (index < 0)
        return FileNotFound;
    const Value &value = values[index];
    if (type)
        *type = ValueType(value.type);
    const auto needed = std::uint32_t(value.data.size());
    // A null buffer asks only for the size. A buffer too small gets MoreData with the needed size:
    // 10 bytes stored and size 4 gives MoreData and size 10. The type is reported in both cases.
    if (!data) {
        size = needed;
        return Success;
    }
    if (size < needed) {
        size = needed;
        return MoreData;
    }
    if (needed > 0)
        std::memcpy(data, value.data.constData(), needed);
    size = needed;
    return Success;
}

std::int32_t Key::set(const QString &name, ValueType type, const char *data, std::uint32_t size)
{
    if (m_path.isEmpty())
        return InvalidHandle;
    // A null buffer with size 0 stores an empty value.
    if (!data && size > 0)
        return InvalidParameter;
    QList<Value> values = loadValues(m_path);
    const QByteArray bytes(data, qsizetype(size));
    const qsizetype index = findValue(values, name);
    if (index < 0)
        values.append({name, type, bytes});
    else
        values[index] = {values[index].name, type, bytes};
    return saveValues(m_path, values) ? Success : AccessDenied;
}

std::int32_t Key::close()
{
    if (m_path.isEmpty())
        return InvalidHandle;
    // Only the path is forgotten; later calls on this Key return InvalidHandle until it is opened
    // again.
    m_path.clear();
    return Success;
}

} // namespace Registry
