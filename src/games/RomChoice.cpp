#include "games/RomChoice.h"

#include "platform/Files.h"

#include <QSet>

#include <algorithm>

namespace {

bool endsWithAscii(const QString &name, QLatin1String ending)
{
    if (name.size() < ending.size())
        return false;
    for (qsizetype i = 0; i < ending.size(); ++i) {
        const char16_t c = name.at(name.size() - ending.size() + i).unicode();
        const char16_t lower = c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
        if (lower != char16_t(ending.at(i).unicode()))
            return false;
    }
    return true;
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Folders in the order the launch visits them: parents before children, siblings in name order.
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
    for (const char *ending : {".bin", ".a26"}) {
        for (const QString &name : names) {
            if (endsWithAscii(name, QLatin1String(ending)) && (rom.isEmpty() || !endsWithAscii(rom, QLatin1String(ending))
                                                               || Files::nameLess(rom, name)))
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
    // files can hold the ROM, and their order among themselves is the launch's.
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
