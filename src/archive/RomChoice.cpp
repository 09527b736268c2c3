#include "archive/RomChoice.h"

#include "archive/Endings.h"
#include "platform/Files.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Folders in search order: parents before children, siblings in name order.
bool folderLess(const QString &a, const QString &b)
{
    const QStringList pa = a.split(QLatin1Char('/'));
    const QStringList pb = b.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < std::min(pa.size(), pb.size()); ++i) {
        if (pa.at(i) != pb.at(i))
            return Files::nameLess(pa.at(i), pb.at(i));
    }
    return pa.size() < pb.size();
}

// The last .a26 of the names, else the last .bin.
QString pickIn(const QStringList &names)
{
    QString rom;
    for (const QString &pattern : romPatterns()) {
        for (const QString &name : names) {
            if (romPatternOf(name) == pattern
                && (rom.isEmpty() || romPatternOf(rom) != pattern || Files::nameLess(rom, name)))
                rom = name;
        }
    }
    return rom;
}

} // namespace

QString chooseRom(const QStringList &files)
{
    QHash<QString, QStringList> byFolder;
    for (const QString &path : files)
        byFolder[folderOf(path)].append(nameOf(path));
    // Folders without files still lie on the way to their sub-folders; only the ones with
    // files can hold the ROM, and their order among themselves is the search's.
    QStringList folders = byFolder.keys();
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) {
        if (a.isEmpty() || b.isEmpty())
            return a.isEmpty() && !b.isEmpty();
        return folderLess(a, b);
    });
    for (const QString &folder : folders) {
        const QString rom = pickIn(byFolder.value(folder));
        if (!rom.isEmpty())
            return folder.isEmpty() ? rom : folder + QLatin1Char('/') + rom;
    }
    return QString();
}

QString chooseRomFlattened(const QStringList &files)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &path : files) {
        const QString name = nameOf(path);
        if (seen.contains(name))
            return QString();
        seen.insert(name);
        names << name;
    }
    return pickIn(names);
}

QString findUnpackedRom(const QString &folder, const std::function<bool()> &stopped)
{
    // The walk goes in search order, so the first folder holding a ROM is the one.
    QString rom;
    Files::walkFolders(
        folder, romPatterns(),
        [&rom](const QString &sub, const QStringList &names) {
            const QString picked = pickIn(names);
            if (picked.isEmpty())
                return true;
            rom = sub.isEmpty() ? picked : sub + QLatin1Char('/') + picked;
            return false;
        },
        stopped);
    return rom;
}

QStringList romSearchFolders(const QString &root)
{
    QStringList out;
    Files::walkFolders(root, {}, [&out](const QString &sub, const QStringList &) {
        if (!sub.isEmpty())
            out.append(sub);
        return true;
    });
    return out;
}
