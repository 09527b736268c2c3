/*
 * Puts Profile's file calls over IniText. Each read loads the whole file and asks IniText for
 * values; a file that cannot be read gives every read its default. A write batch is first cut to
 * the writes IniText accepts. WholeFile::update then gives the file's current bytes to
 * IniText::edited and stores the result.
 */
#include "platform/Profile.h"

#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace Profile {
namespace {

std::optional<QByteArray> readFile(const QString &file)
{
    QFile in(file);
    // A missing path, a folder or a file that cannot be opened all count as no file.
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return in.readAll();
}

std::optional<QString> valueIn(const QString &file, const QString &section, const QString &key)
{
    const std::optional<QByteArray> bytes = readFile(file);
    return bytes ? IniText::value(*bytes, section, key) : std::nullopt;
}

} // namespace

QString getString(const QString &file, const QString &section, const QString &key,
                  const QString &defaultValue, int size)
{
    return IniText::stringOf(valueIn(file, section, key), defaultValue, size);
}

QStringList getStrings(const QString &file, const QList<Read> &reads, int size)
{
    const std::optional<QByteArray> bytes = readFile(file);
    QList<std::optional<QString>> found;
    if (bytes)
        found = IniText::values(*bytes, reads);
    else
        found.resize(reads.size());
    QStringList values;
    for (qsizetype i = 0; i < reads.size(); ++i)
        values.append(IniText::stringOf(found[i], reads[i].defaultValue, size));
    return values;
}

int getInt(const QString &file, const QString &section, const QString &key, int defaultValue)
{
    return IniText::intOf(valueIn(file, section, key), defaultValue);
}

bool writeStrings(const QString &file, const QList<Write> &writes, SaveFailure *failure)
{
    auto failed = [&](const SaveFailure &why) {
        if (failure)
            *failure = why;
        return false;
    };

    // A refused write is skipped, as it would be on its own, and the batch says so.
    std::optional<IniText::Refused> refused;
    const QList<Write> accepted = IniText::acceptedWrites(writes, &refused);
    // When every write was refused, the file is not opened at all and the refusal is the failure.
    if (accepted.isEmpty() && refused)
        return failed({.refused = refused});

    const WholeFile::Result saved = WholeFile::update(file, [&](const QByteArray &current) {
        QByteArray updated = IniText::edited(current, accepted);
        // No bytes are returned when the edits change nothing, as when a key is set to the value
        // it already has, so update writes nothing.
        return updated == current ? std::nullopt : std::optional<QByteArray>(std::move(updated));
    });
    // A failed save is reported before any refused write. After a successful save, a refused write
    // still makes the call return false.
    if (!saved.ok())
        return failed({.file = saved});
    return refused ? failed({.refused = refused}) : true;
}

bool writeString(const QString &file, const QString &section, const QString &key,
                 const QString &value)
{
    // The reason for a failure is not passed on; only true or false comes back.
    return writeStrings(file, {Write{section, key, value}});
}

void removeLeftovers(const QString &file)
{
    WholeFile::removeLeftovers(file);
}

} // namespace Profile
