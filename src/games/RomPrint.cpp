/*
 * Reads the fingerprint of the ROM a game file holds, and the method depends on the file's ending.
 * A plain file is read whole and hashed. A zip is listed through libzip, and its chosen entry's
 * size and CRC32 come from the central directory. A 7z archive is listed by running 7-Zip and
 * parsing its technical listing. In both archive kinds the entry is the one chooseRom or
 * chooseRomFlattened picks from the listing, and its place is recorded so that sha1() can later
 * read only that entry. Every 7-Zip run goes through runSevenZip, which watches the cancel
 * callback, a deadline and an output cap.
 */
#include "games/RomPrint.h"

#include "archive/Endings.h"
#include "archive/RomChoice.h"
#include "archive/SevenZip.h"

#include "EntryPath.h" // the unzip library's own rule for where an entry lands

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <limits>
#include <memory>

namespace {

quint32 crc32Of(const QByteArray &bytes)
{
    // The inner call yields zlib's starting CRC value, so the result is the plain CRC32 of all the
    // bytes; crc32_z takes a size_t length, so the whole array goes in one call.
    return quint32(crc32_z(crc32_z(0L, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.constData()),
                           size_t(bytes.size())));
}

QByteArray sha1Of(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// A default RomPrint has kind Unreadable, the passing failure, as opposed to noRom(), which is a
// lasting answer about the file.
RomPrint unreadable()
{
    return RomPrint{};
}

RomPrint noRom()
{
    RomPrint print;
    print.kind = RomPrint::NoRom;
    return print;
}

struct ZipCloser
{
    // zip_discard closes the archive without writing anything back, which suits an archive opened
    // read-only.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;

ZipArchive openZip(const QString &path, int *error)
{
    // When zip_open returns null it fills `error` with a ZIP_ER_ code; readZip uses that code to
    // tell passing failures from lasting ones.
    return ZipArchive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, error));
}

// Folders and symbolic links are never unpacked as files.
bool unpacksAsFile(zip_t *archive, zip_uint64_t index, const std::string &name)
{
    // A name ending in a slash or backslash is a folder entry.
    if (name.empty() || name.back() == '/' || name.back() == '\\')
        return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0
        && system == ZIP_OPSYS_UNIX) {
        // For archives made on Unix, the upper 16 bits of the external attributes hold the file
        // mode. Entries from other systems, and entries whose attributes cannot be read, count as
        // files.
        const mode_t mode = mode_t(attributes >> 16);
        if (S_ISLNK(mode) || S_ISDIR(mode))
            return false;
    }
    return true;
}

QString nameOf(const QString &path)
{
    // The last path component; the whole string when it holds no '/'.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

RomPrintReader::RomPrintReader(QString sevenZip, std::function<bool()> cancelled)
    : m_sevenZip(std::move(sevenZip))
    , m_cancelled(std::move(cancelled))
{
}

RomPrint RomPrintReader::read(const QString &path) const
{
    // archiveKindOf decides by the path's ending alone; anything it does not recognise falls
    // through to readPlain.
    switch (archiveKindOf(path)) {
    case ArchiveKind::Zip:
        return readZip(path);
    case ArchiveKind::SevenZip:
        return readSevenZip(path);
    case ArchiveKind::None:
        break;
    }
    return readPlain(path);
}

RomPrint RomPrintReader::readPlain(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable();
    RomPrint print;
    // The size is taken before reading, so a file larger than kMaxRomBytes is reported TooLarge
    // without any of its bytes being read.
    print.size = file.size();
    if (print.size > kMaxRomBytes) {
        print.kind = RomPrint::TooLarge;
        return print;
    }
    // One byte past the limit is asked for and the result is compared with the size seen at open,
    // so a file that changed meanwhile counts as unreadable: a 4096-byte file that grew to 4100
    // returns 4100 bytes, and 4100 differs from 4096.
    const QByteArray bytes = file.read(kMaxRomBytes + 1);
    if (bytes.size() != print.size || file.error() != QFileDevice::NoError)
        return unreadable();
    print.kind = RomPrint::Rom;
    print.crc = crc32Of(bytes);
    // The bytes are here already; the hash costs little beside reading them.
    print.sha1 = sha1Of(bytes);
    return print;
}

RomPrint RomPrintReader::readZip(const QString &path) const
{
    int error = 0;
    const ZipArchive archive = openZip(path, &error);
    if (!archive) {
        // Not a zip (the launch fails on it too) is a lasting answer; a read error is not.
        return error == ZIP_ER_OPEN || error == ZIP_ER_READ || error == ZIP_ER_MEMORY ? unreadable() : noRom();
    }
    // Where each entry lands once unpacked; a later entry of one path replaces an earlier.
    QStringList paths;
    // Maps each landed path to the index of the last entry landing there, so the entry
    // fingerprinted is the one an unpacking would leave on disk.
    QHash<QString, zip_uint64_t> entryAt;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            continue;
        const std::string name = stat.name;
        if (!unpacksAsFile(archive.get(), zip_uint64_t(i), name))
            continue;
        const std::string landed = unzip32::sanitiseEntryName(name, true, false).relative;
        if (landed.empty())
            continue;
        const QString relative = QString::fromUtf8(landed);
        // `paths` keeps each landed path once, in the order of its first entry, while `entryAt`
        // moves on to each later entry of that path.
        if (!entryAt.contains(relative))
            paths << relative;
        entryAt.insert(relative, zip_uint64_t(i));
    }
    const QString chosen = chooseRom(paths);
    if (chosen.isEmpty())
        return noRom();
    zip_stat_t stat;
    const zip_uint64_t index = entryAt.value(chosen);
    // The chosen entry is looked up again by index. A record without a size or a CRC leaves
    // nothing to fingerprint, and that counts as no ROM.
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || !(stat.valid & ZIP_STAT_CRC))
        return noRom();
    RomPrint print;
    print.kind = RomPrint::Rom;
    // No SHA1 is taken here, because that means inflating the entry; sha1() does it only when
    // asked.
    print.size = qint64(stat.size);
    print.crc = stat.crc;
    print.member = QString::fromUtf8(stat.name);
    // Kept so that sha1() opens exactly this entry, even when several entries share its name.
    print.index = qint64(index);
    return print;
}

RomPrint RomPrintReader::readSevenZip(const QString &path) const
{
    // Without a 7-Zip program the archive cannot be judged now, so the answer is the passing
    // Unreadable rather than NoRom.
    if (m_sevenZip.isEmpty())
        return unreadable();
    QByteArray listing;
    if (!runSevenZip(sevenZipListArguments(path), &listing)) {
        // 7-Zip ran and refused the file: not an archive it can open, as the launch would find.
        return listing.isNull() || !QFileInfo(path).isReadable() ? unreadable() : noRom();
    }
    QList<SevenZipEntry> files = parseSevenZipListing(QString::fromUtf8(listing));
    // Folder entries are dropped, since "e" unpacks only files, all into one folder.
    files.removeIf([](const SevenZipEntry &entry) { return entry.folder; });
    QStringList paths;
    for (const SevenZipEntry &file : files)
        paths << file.path;
    const QString chosen = chooseRomFlattened(paths);
    if (chosen.isEmpty())
        return noRom();
    for (const SevenZipEntry &file : files) {
        // chooseRomFlattened returns a bare file name and returns empty when two files share a
        // name, so at most one listed entry can match here.
        if (nameOf(file.path) == chosen) {
            RomPrint print;
            print.kind = RomPrint::Rom;
            // The listed size is unsigned 64-bit and is clamped to qint64's maximum; such a size
            // still reads as far larger than kMaxRomBytes.
            print.size = qint64(qMin(file.size, quint64(std::numeric_limits<qint64>::max())));
            print.crc = file.crc;
            print.member = file.path;
            return print;
        }
    }
    return noRom();
}

QByteArray RomPrintReader::sha1(const QString &path, const RomPrint &print) const
{
    // A print that is not a ROM, or one too large to hold in memory, has no SHA1 to give.
    if (print.kind != RomPrint::Rom || print.size > kMaxRomBytes)
        return QByteArray();
    // A plain file's print already carries its SHA1 from readPlain.
    if (!print.sha1.isEmpty())
        return print.sha1;
    QByteArray bytes;
    const ArchiveKind kind = archiveKindOf(path);
    if (kind == ArchiveKind::Zip) {
        int error = 0;
        const ZipArchive archive = openZip(path, &error);
        // The entry is opened by the index readZip recorded, not by name; a print whose index is
        // still -1 gives nothing.
        zip_file_t *entry = archive && print.index >= 0 ? zip_fopen_index(archive.get(), zip_uint64_t(print.index), 0)
                                                        : nullptr;
        if (!entry)
            return QByteArray();
        bytes.resize(print.size);
        // Exactly print.size bytes are asked for. A short read, or a failed read giving -1, does
        // not equal the size and yields an empty answer.
        const zip_int64_t got = zip_fread(entry, bytes.data(), zip_uint64_t(bytes.size()));
        zip_fclose(entry);
        if (got != print.size)
            return QByteArray();
    } else if (kind == ArchiveKind::SevenZip) {
        // -spd: the entry's name is a name, not a wildcard.
        if (!runSevenZip({QStringLiteral("e"), QStringLiteral("-so"), QStringLiteral("-spd"), path, print.member},
                         &bytes)
            || bytes.size() != print.size)
            return QByteArray();
    } else {
        // A plain file is read again in full, so the SHA1 is of its present contents.
        return readPlain(path).sha1;
    }
    return sha1Of(bytes);
}

// True when 7-Zip ran and ended well. `output` gets its standard output; it stays null when
// 7-Zip could not run to its end (missing, cancelled, too slow, crashed).
bool RomPrintReader::runSevenZip(const QStringList &arguments, QByteArray *output) const
{
    *output = QByteArray();
    QProcess sevenZip;
    // Standard input is the null device, so any prompt from 7-Zip finds no input to wait on; its
    // error output is dropped.
    sevenZip.setStandardInputFile(QProcess::nullDevice());
    sevenZip.setStandardErrorFile(QProcess::nullDevice());
    sevenZip.start(m_sevenZip, arguments);
    // 7-Zip gets ten seconds to start; if it does not start, `output` stays null.
    if (!sevenZip.waitForStarted(10000))
        return false;
    // Once 7-Zip has started, it has thirty seconds to finish.
    const QDeadlineTimer deadline(30000);
    QByteArray gathered;
    // Output is drained every 50 ms rather than once at the end, so the cancel check, the deadline
    // and the size cap are checked while 7-Zip works.
    while (sevenZip.state() != QProcess::NotRunning && !sevenZip.waitForFinished(50)) {
        gathered += sevenZip.readAllStandardOutput();
        // Once more than four times kMaxRomBytes (16 MiB) has gathered, 7-Zip is stopped, as it is
        // when cancelled or past the deadline.
        if ((m_cancelled && m_cancelled()) || deadline.hasExpired() || gathered.size() > 4 * kMaxRomBytes) {
            sevenZip.kill();
            // A short wait after the kill lets the process end before the QProcess is destroyed.
            sevenZip.waitForFinished(1000);
            return false;
        }
    }
    // A crash also leaves `output` null.
    if (sevenZip.exitStatus() != QProcess::NormalExit)
        return false;
    gathered += sevenZip.readAllStandardOutput();
    *output = gathered.isNull() ? QByteArray("") : gathered;
    // A non-zero exit code returns false with the output kept, which readSevenZip reads as 7-Zip
    // refusing the archive.
    return sevenZip.exitCode() == 0;
}
