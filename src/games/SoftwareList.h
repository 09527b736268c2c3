#pragma once
// A MAME software list of Atari 2600 cartridges (hash/a2600.xml): each game's title, publisher,
// year and TV system, and the size, CRC32 and SHA1 of its ROM data, indexed for lookup.
//
// read() takes the XML as MAME writes it and rejects, whole, anything else: a root element
// other than <softwarelist>, an XML error anywhere (bad nesting, an undeclared entity, entity
// expansion beyond QXmlStreamReader's limit), a text longer than kMaxText, more than
// kMaxBytes, or a list without a single usable ROM.
//
// The TV system is the entry's <sharedfeat name="compatibility">, else a tag of its title
// ("(PAL)", "(PAL, alt)", "(SECAM)"), else NTSC: the list marks its PAL and SECAM releases
// and names the NTSC ones plainly. "<unknown>" publishers and years without a decade
// ("19??") are left empty. A clone names its parent (cloneof) and carries the parent's title;
// a cloneof naming no entry of the list leaves the entry a game of its own.
//
// Only Qt Core: the fuzz target builds this file on its own.

#include "games/GameInfo.h"

#include <QByteArray>
#include <QList>

#include <optional>

class QIODevice;

class SoftwareList
{
public:
    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    static constexpr int kMaxText = 4096;

    // The list in `xml`; nothing, with the reason in `why`, when it is not a usable list.
    static std::optional<SoftwareList> read(QIODevice &xml, QString *why = nullptr);
    static std::optional<SoftwareList> read(const QByteArray &xml, QString *why = nullptr);

    struct Match
    {
        const GameInfo *game = nullptr; // null: no entry has this ROM
        bool needsSha1 = false;         // several entries share size and CRC32: call again with the SHA1
    };
    // The game whose ROM has this size and CRC32. Where several entries share both, the SHA1
    // (20 bytes) decides; without it the answer is needsSha1.
    Match find(qint64 size, quint32 crc, const QByteArray &sha1 = {}) const;
    // Whether any ROM of the list has this size: a file of another size needs no reading.
    bool hasRomOfSize(qint64 size) const;

    qsizetype gameCount() const { return m_games.size(); }
    // Every entry, in the list's order.
    const QList<GameInfo> &games() const { return m_games; }
    qsizetype romCount() const { return m_roms.size(); }

    // The tags a title gives in its parentheses, each trimmed: "Pitfall! (PAL, alt) (hack)"
    // gives PAL, alt and hack. Views into `title`.
    static QList<QStringView> titleTags(QStringView title);
    // The first TV system among a title's tags ("PAL", "PAL60", "SECAM", "NTSC"...); empty
    // when it names none. File names carry the same tags: "Pitfall (PAL).bin".
    static QString tvSystemOf(const QString &title);

private:
    struct Rom
    {
        quint32 size;
        quint32 crc;
        QByteArray sha1; // 20 bytes, or empty when the list gives none
        int game;
    };

    QList<GameInfo> m_games;
    QList<Rom> m_roms; // by size, then CRC32
};
