#pragma once
// The fingerprint of the ROM a game file holds: size, CRC32 and, when asked for, SHA1. A
// plain file is read whole; a zip gives its chosen entry's size and CRC32 from its central
// directory; a 7z archive from 7-Zip's technical listing (archive/SevenZip.h). The entry
// chosen is the one a launch would start (archive/RomChoice.h). The SHA1 of an archived ROM
// means reading that one entry (into memory, never onto the disk), so it is only taken when
// asked for.

#include <QByteArray>
#include <QString>

#include <functional>

struct RomPrint
{
    enum Kind : char {
        Rom = 'R',        // size and CRC32 (and perhaps SHA1) of the ROM
        NoRom = 'N',      // an archive without a ROM, or one a launch could not use
        TooLarge = 'L',   // a plain file larger than any cartridge: not read
        Unreadable = 'U', // could not be read now; never kept
    };
    Kind kind = Unreadable;
    qint64 size = 0;
    quint32 crc = 0;
    QByteArray sha1; // 20 bytes, or empty when not taken
    QString member;  // archives: the entry that is the ROM, as listed
    qint64 index = -1; // zip: that entry's index in the central directory

    bool operator==(const RomPrint &) const = default;
};

// Reads game files of one ROM folder. `sevenZip` is the 7-Zip program (empty: 7z archives
// are unreadable). `cancelled`, when set, stops a running 7-Zip early.
class RomPrintReader
{
public:
    static constexpr qint64 kMaxRomBytes = 4 * 1024 * 1024;

    explicit RomPrintReader(QString sevenZip = {}, std::function<bool()> cancelled = {});

    // The print of the game file at `path`, by its ending (archiveKindOf; anything else plain).
    RomPrint read(const QString &path) const;
    // The SHA1 of the ROM `print` describes; empty when it cannot be read.
    QByteArray sha1(const QString &path, const RomPrint &print) const;

private:
    RomPrint readPlain(const QString &path) const;
    RomPrint readZip(const QString &path) const;
    RomPrint readSevenZip(const QString &path) const;
    bool runSevenZip(const QStringList &arguments, QByteArray *output) const;

    QString m_sevenZip;
    std::function<bool()> m_cancelled;
};
