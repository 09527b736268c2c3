#pragma once
// The 7-Zip program as the launch and identification use it: where it is, the technical
// listing they both read (its arguments and its parser), what the listing says of the size
// limit, and the line of its output that says why it failed.

#include <QList>
#include <QString>
#include <QStringList>

// `7z` in the program folder, else 7-Zip from PATH (`7z`, then `7zz`); empty when none.
QString findSevenZip(const QString &programFolder);

// The arguments of 7-Zip's technical listing of `archive` (`7z l -slt`).
QStringList sevenZipListArguments(const QString &archive);

// One entry of the technical listing.
struct SevenZipEntry
{
    QString path; // as listed; folders separated by '/' on Linux
    quint64 size = 0;
    quint32 crc = 0;
    bool folder = false;

    bool operator==(const SevenZipEntry &) const = default;
};

// The entries of a technical listing: a block of "Key = value" lines per entry after the
// "----------" line. Blocks without a path are left out.
QList<SevenZipEntry> parseSevenZipListing(const QString &listing);

// True when the ROM entries of a listing would unpack to more than kMaxUnpackedRomBytes,
// one or all together. As 7-Zip's wildcards do, a folder named like a ROM (x.bin/) brings
// everything below it along, so that counts too.
bool sevenZipRomsTooLarge(const QList<SevenZipEntry> &entries);

// The line of 7-Zip's output that best says why it failed: the last one naming an error
// with some text (not a count) after its colon, else the last line that is not empty.
QString sevenZipFailureLine(const QString &output);
