/*
 * Wraps the 7-Zip command-line program: finds it, builds the arguments for its technical listing,
 * and parses that listing into entries. sevenZipRomsTooLarge reads those entries and tallies only
 * the ones that the ROM wildcards would bring out, against the shared size limit.
 * sevenZipFailureLine picks from 7-Zip's output the line worth showing when it fails.
 */
#include "archive/SevenZip.h"

#include "archive/Endings.h"
#include "archive/RomLimit.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

QString findSevenZip(const QString &programFolder)
{
    // A 7z beside the launcher wins over PATH, but only if it is a regular executable file. A
    // folder of that name is passed over.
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

QStringList sevenZipListArguments(const QString &archive)
{
    return {QStringLiteral("l"), QStringLiteral("-slt"), archive};
}

QList<SevenZipEntry> parseSevenZipListing(const QString &listing)
{
    QList<SevenZipEntry> entries;
    // Everything up to and including the "----------" line is the archive's own header and is
    // skipped.
    bool inEntries = false;
    SevenZipEntry entry;
    bool any = false;
    // Closes one block of lines. A block with keys but no Path is dropped, and the state is reset
    // for the next entry.
    const auto finish = [&] {
        if (any && !entry.path.isEmpty())
            entries.append(entry);
        entry = SevenZipEntry{};
        any = false;
    };
    for (const QString &raw : listing.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!inEntries) {
            inEntries = line == QLatin1String("----------");
            continue;
        }
        if (line.isEmpty()) {
            finish();
            continue;
        }
        // "Comment = " loses its last space to trimming.
        const qsizetype equals = line.indexOf(QLatin1String(" = "));
        // With no " = " the key is the line minus its last two characters: the trimmed "Comment ="
        // gives "Comment".
        const QString key = equals < 0 ? line.left(line.size() - 2) : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 3);
        any = true;
        if (key == QLatin1String("Path"))
            entry.path = value;
        else if (key == QLatin1String("Size"))
            entry.size = value.toULongLong();
        else if (key == QLatin1String("CRC"))
            entry.crc = value.toUInt(nullptr, 16);
        else if (key == QLatin1String("Folder"))
            entry.folder = value == QLatin1String("+");
        else if (key == QLatin1String("Attributes"))
            entry.folder = entry.folder || value.startsWith(QLatin1Char('D'));
    }
    // The last block need not end with an empty line, so it is closed here.
    finish();
    return entries;
}

namespace {

// An entry that the unpacking's wildcards (recursive) bring out: its own name or a folder's
// above it named like a ROM.
bool comesOut(const QString &path)
{
    // Splitting on both separators means "x.bin\a.txt" and "x.bin/a.txt" both yield the part
    // "x.bin", which matches.
    const QStringList parts = path.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    return std::any_of(parts.cbegin(), parts.cend(), [](const QString &part) { return isRomName(part); });
}

} // namespace

bool sevenZipRomsTooLarge(const QList<SevenZipEntry> &entries)
{
    RomSizeTally tally;
    for (const SevenZipEntry &entry : entries) {
        // Entries that would not come out are never counted. The first one that crosses the limit
        // ends the scan with true.
        if (comesOut(entry.path) && !tally.add(entry.size))
            return true;
    }
    return false;
}

QString sevenZipFailureLine(const QString &output)
{
    const QStringList lines = output.split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                           Qt::SkipEmptyParts);
    QString lastText;
    // Walks from the end. lastText keeps the last non-empty line as the fallback answer.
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
        // A line ending in a colon gives an empty `after` and is passed over. So is one whose
        // `after` parses as a whole number.
        after.toInt(&isCount);
        if (line.contains(QLatin1String("error"), Qt::CaseInsensitive) && !after.isEmpty() && !isCount)
            return line;
    }
    return lastText;
}
