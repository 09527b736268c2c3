#pragma once
// Shared by the software-list and identification tests: a software list of our own, made in
// the test from the test's own ROM bytes, and the checksums it needs worked out here, bit by
// bit, apart from the code under test.

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QString>

namespace gamestest {

// CRC32 (IEEE 802.3, as zip and MAME use it), one bit at a time.
inline quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QString crcText(const QByteArray &bytes)
{
    return QStringLiteral("%1").arg(crc32(bytes), 8, 16, QLatin1Char('0'));
}

inline QString sha1Text(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

struct ListedGame
{
    QString title;
    QString publisher;
    QString year;
    QString compatibility; // empty: no <sharedfeat>
    QByteArray rom;        // its size and CRC32 (and SHA1) are listed
    QString sha1 = {};     // instead of the ROM's own SHA1, when set
    QString name = {};     // its short name; empty: "game" and its place in the list
    QString cloneOf = {};  // its parent's short name, for a version of another entry
    QString slot = {};     // its cartridge type; empty: "a26_f8"
};

// A software list in MAME's layout, with the licence comment MAME's lists carry.
inline QByteArray softwareList(const QList<ListedGame> &games)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE softwarelist SYSTEM \"softwarelist.dtd\">\n"
                                 "<!--\nlicense:CC0-1.0\n-->\n"
                                 "<softwarelist name=\"a2600\" description=\"Atari 2600 cartridges\">\n");
    int n = 0;
    for (const ListedGame &g : games) {
        ++n;
        const QString name = g.name.isEmpty() ? QStringLiteral("game%1").arg(n) : g.name;
        xml += g.cloneOf.isEmpty()
                   ? QStringLiteral("\t<software name=\"%1\">\n").arg(name)
                   : QStringLiteral("\t<software name=\"%1\" cloneof=\"%2\">\n").arg(name, g.cloneOf);
        xml += QStringLiteral("\t\t<description>%1</description>\n").arg(g.title.toHtmlEscaped());
        if (!g.year.isEmpty())
            xml += QStringLiteral("\t\t<year>%1</year>\n").arg(g.year);
        xml += QStringLiteral("\t\t<publisher>%1</publisher>\n").arg(g.publisher.toHtmlEscaped());
        xml += QStringLiteral("\t\t<info name=\"serial\" value=\"X-%1\" />\n").arg(n);
        if (!g.compatibility.isEmpty())
            xml += QStringLiteral("\t\t<sharedfeat name=\"compatibility\" value=\"%1\" />\n").arg(g.compatibility);
        xml += QStringLiteral("\t\t<part name=\"cart\" interface=\"a2600_cart\">\n"
                              "\t\t\t<feature name=\"slot\" value=\"%5\" />\n"
                              "\t\t\t<dataarea name=\"rom\" size=\"%1\">\n"
                              "\t\t\t\t<rom name=\"game%2.bin\" size=\"%1\" crc=\"%3\" sha1=\"%4\"/>\n"
                              "\t\t\t</dataarea>\n\t\t</part>\n")
                   .arg(g.rom.size())
                   .arg(n)
                   .arg(crcText(g.rom), g.sha1.isEmpty() ? sha1Text(g.rom) : g.sha1,
                        g.slot.isEmpty() ? QStringLiteral("a26_f8") : g.slot);
        xml += QStringLiteral("\t</software>\n");
    }
    xml += QStringLiteral("</softwarelist>\n");
    return xml.toUtf8();
}

} // namespace gamestest
