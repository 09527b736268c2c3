/*
 * Free helpers of the launch that hold no state: picking the way an entry is launched from its
 * extension, finding 7-Zip, listing the folders for the ROM search, and choosing which line of
 * 7-Zip's output to report.
 */
#include "launcher/GameLaunch.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace GameLaunch {

Way wayFor(const QString &entry)
{
    if (entry.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        return Way::Zip;
    if (entry.endsWith(QLatin1String(".7z"), Qt::CaseInsensitive))
        return Way::SevenZip;
    return Way::Plain;
}

QString findSevenZip(const QString &programFolder)
{
    // A `7z` in the program folder wins, but only if it is a file that may be executed.
    const QFileInfo own(programFolder + QStringLiteral("/7z"));
    if (own.isFile() && own.isExecutable())
        return own.filePath();
    for (const char *name : {"7z", "7zz"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

namespace {

void collectSubFolders(const QString &root, const QString &relative, QStringList &out)
{
    const QDir dir(relative.isEmpty() ? root : root + QLatin1Char('/') + relative);
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden
                                      | QDir::NoSymLinks);
    // Sorting each level before recursing gives a depth-first order, such as "a", "a/x", "b".
    std::sort(names.begin(), names.end(), Files::nameLess);
    for (const QString &name : names) {
        const QString path = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
        out.append(path);
        collectSubFolders(root, path, out);
    }
}

} // namespace

QStringList subFolders(const QString &root)
{
    QStringList out;
    collectSubFolders(root, QString(), out);
    return out;
}

QString sevenZipFailureLine(const QString &output)
{
    // Splitting on runs of CR and LF separates progress lines that 7-Zip rewrites with a bare CR.
    const QStringList lines = output.split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                           Qt::SkipEmptyParts);
    QString lastText;
    // Walks from the end, so the first match is the last error line; the last non-empty line is
    // kept as the fallback.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed();
        if (line.isEmpty())
            continue;
        if (lastText.isEmpty())
            lastText = line;
        // "ERROR: CRC Failed : Game.bin" says why; "Sub items Errors: 1" only counts.
        const int colon = line.lastIndexOf(QLatin1Char(':'));
        const QString after = colon >= 0 ? line.mid(colon + 1).trimmed() : QString();
        bool isCount = false;
        // A line with no colon leaves `after` empty, so it can only ever be the fallback.
        after.toInt(&isCount);
        if (line.contains(QLatin1String("error"), Qt::CaseInsensitive) && !after.isEmpty() && !isCount)
            return line;
    }
    return lastText;
}

} // namespace GameLaunch
