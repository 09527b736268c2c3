/*
 * Keeps the ROM, zip and 7z endings in one place, for matching names, building wildcards and
 * wording them in texts. Every match ignores case.
 */
#include "archive/Endings.h"

namespace {

const char *const kRomEndings[] = {".bin", ".a26"};
const char *const kZipEnding = ".zip";
const char *const kSevenZipEnding = ".7z";

bool endsWith(const QString &name, const char *ending)
{
    return name.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

// Trace: {".bin", ".a26", ".zip", ".7z"} gives ".bin, .a26, .zip or .7z". One ending comes back
// alone, and an empty list gives an empty string.
QString inWords(const QStringList &endings)
{
    if (endings.size() < 2)
        return endings.join(QString());
    return endings.mid(0, endings.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ")
           + endings.last();
}

QStringList romEndings()
{
    QStringList endings;
    for (const char *ending : kRomEndings)
        endings << QLatin1String(ending);
    return endings;
}

} // namespace

ArchiveKind archiveKindOf(const QString &name)
{
    if (endsWith(name, kZipEnding))
        return ArchiveKind::Zip;
    if (endsWith(name, kSevenZipEnding))
        return ArchiveKind::SevenZip;
    return ArchiveKind::None;
}

bool isRomName(const QString &name)
{
    return !romPatternOf(name).isEmpty();
}

// Returns the first matching ending in the table's own case, so "GAME.A26" gives "*.a26".
QString romPatternOf(const QString &name)
{
    for (const char *ending : kRomEndings)
        if (endsWith(name, ending))
            return QLatin1Char('*') + QLatin1String(ending);
    return QString();
}

QStringList romPatterns()
{
    QStringList patterns;
    for (const char *ending : kRomEndings)
        patterns << QLatin1Char('*') + QLatin1String(ending);
    return patterns;
}

QStringList gameFilePatterns()
{
    return QStringList{QLatin1Char('*') + QLatin1String(kZipEnding),
                       QLatin1Char('*') + QLatin1String(kSevenZipEnding)}
           + romPatterns();
}

QString romEndingsText()
{
    return inWords(romEndings());
}

QString gameEndingsText()
{
    // Here the ROM endings come first and the archives after, which is the reverse of
    // gameFilePatterns.
    return inWords(romEndings() + QStringList{QLatin1String(kZipEnding), QLatin1String(kSevenZipEnding)});
}
