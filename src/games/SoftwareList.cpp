/*
 * Parses a MAME software list into games and a sorted table of ROM fingerprints, then answers
 * lookups by size and CRC32. read(QIODevice) gathers at most kMaxBytes and hands the bytes to
 * read(QByteArray). That walks <softwarelist>, <software>, <part>, <dataarea name="rom"> and <rom>
 * with nested lambdas that share one QXmlStreamReader and the list being built. Each ROM records
 * the index its game will take, so a game is appended only after its parts are read, and a game
 * dropped for lacking a title takes its trailing ROMs with it. Afterwards clone links are resolved
 * by name, and the ROMs are stable-sorted by size, then CRC32, the order find() and hasRomOfSize()
 * binary-search.
 */
#include "games/SoftwareList.h"

#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

bool failed(QString *why, const QString &reason)
{
    // The reason is stored only when the caller passed somewhere to put it; the return value is
    // always false.
    if (why)
        *why = reason;
    return false;
}

QString text(QXmlStreamReader &xml)
{
    // SkipChildElements takes only the element's own text, so markup nested inside a title is
    // dropped rather than failing the read.
    const QString value = xml.readElementText(QXmlStreamReader::SkipChildElements);
    // MAME's texts are a line each; megabytes of them are an attack, not a title.
    if (value.size() > SoftwareList::kMaxText) {
        // raiseError makes the reader report an error, which ends every readNextStartElement loop
        // and fails the whole read().
        xml.raiseError(QStringLiteral("a text longer than %1 characters").arg(SoftwareList::kMaxText));
        return QString();
    }
    // simplified() trims the text and folds each inner run of whitespace into one space.
    return value.simplified();
}

// "<unknown>" says nothing.
QString publisherFrom(const QString &value)
{
    return value.startsWith(QLatin1Char('<')) && value.endsWith(QLatin1Char('>')) ? QString() : value;
}

// "1982", "1982?" and "198?" say something; "19??" does not.
QString yearFrom(const QString &value)
{
    const auto digits = std::count_if(value.cbegin(), value.cend(), [](QChar c) { return c.isDigit(); });
    return digits >= 3 ? value : QString();
}

bool isTvTag(QStringView tag)
{
    // Matches are exact and case-sensitive: the bare name, or the name followed by "60", "-M" or
    // "-N". So "PAL-N" and "NTSC60" are TV tags, but "pal" and "PAL50" are not.
    for (const char *system : {"NTSC", "PAL", "SECAM"}) {
        const QLatin1String name(system);
        if (tag == name)
            return true;
        if (tag.startsWith(name)) { // "PAL60", "PAL-M"
            const QStringView rest = tag.mid(name.size());
            if (rest == u"60" || rest == u"-M" || rest == u"-N")
                return true;
        }
    }
    return false;
}

// The first TV system named among the title's tags: "(PAL)", "(PAL, alt)".
QString tvSystemOfTitle(const QString &title)
{
    for (QStringView tag : SoftwareList::titleTags(title)) {
        if (isTvTag(tag))
            return tag.toString();
    }
    return QString();
}

bool readNumber(QStringView text, quint32 &out)
{
    bool ok = false;
    qulonglong value = 0;
    // A "0x" or "0X" prefix reads hexadecimal, anything else decimal. An empty or missing
    // attribute fails the conversion.
    if (text.startsWith(u"0x") || text.startsWith(u"0X"))
        value = text.mid(2).toULongLong(&ok, 16);
    else
        value = text.toULongLong(&ok, 10);
    // Values beyond 32 bits are refused: "0x100000000" gives false.
    if (!ok || value > 0xFFFFFFFFu)
        return false;
    out = quint32(value);
    return true;
}

} // namespace

QString SoftwareList::tvSystemOf(const QString &title)
{
    return tvSystemOfTitle(title);
}

QList<QStringView> SoftwareList::titleTags(QStringView title)
{
    QList<QStringView> tags;
    // Each '(' is paired with the first ')' after it, and text after an unclosed '(' gives no
    // tags: "A (b, c) (d" gives b and c.
    qsizetype open = title.indexOf(QLatin1Char('('));
    while (open >= 0) {
        const qsizetype close = title.indexOf(QLatin1Char(')'), open);
        if (close < 0)
            break;
        for (QStringView tag : title.mid(open + 1, close - open - 1).split(QLatin1Char(',')))
            tags << tag.trimmed();
        // The next search starts at the ')' just closed, so a '(' inside a tag is passed over: "(a
        // (b) c)" gives the single tag "a (b".
        open = title.indexOf(QLatin1Char('('), close);
    }
    return tags;
}

std::optional<SoftwareList> SoftwareList::read(QIODevice &xml, QString *why)
{
    // In pieces: QIODevice::read(n) sets n bytes aside before it reads.
    const auto tooLarge = [why] {
        failed(why, QStringLiteral("larger than %1 bytes").arg(kMaxBytes));
        return std::nullopt;
    };
    // For a file, the bytes left from the current position are checked before any reading. A
    // sequential device has no size and is checked as it is read.
    if (!xml.isSequential() && xml.size() - xml.pos() > kMaxBytes)
        return tooLarge();
    QByteArray bytes;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = xml.read(piece.data(), piece.size());
        // End of data (0) and a read error (-1) both end the loop.
        if (got <= 0)
            break;
        bytes.append(piece.constData(), got);
        // The check follows each 64 KiB piece, so at most one piece beyond kMaxBytes is ever held.
        if (bytes.size() > kMaxBytes)
            return tooLarge();
    }
    return read(bytes, why);
}

std::optional<SoftwareList> SoftwareList::read(const QByteArray &bytes, QString *why)
{
    QXmlStreamReader xml(bytes);
    SoftwareList list;
    const auto readRoms = [&](int game) {
        // Inside <dataarea name="rom">: its <rom> elements.
        while (xml.readNextStartElement()) {
            if (xml.name() != u"rom") {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            // `game` is the index the game will take in m_games when it is appended.
            Rom rom{0, 0, {}, game};
            const QStringView crc = a.value(QLatin1String("crc"));
            bool crcRead = false;
            // Only an eight-digit hexadecimal crc is taken. A ROM without one, or without a
            // readable size, is left out of the table.
            rom.crc = crc.size() == 8 ? crc.toUInt(&crcRead, 16) : 0;
            if (crcRead && readNumber(a.value(QLatin1String("size")), rom.size)) {
                const QByteArray sha1 = QByteArray::fromHex(a.value(QLatin1String("sha1")).toLatin1());
                // A sha1 that does not decode to 20 bytes leaves the field empty, which find()
                // treats as a match for any SHA1.
                if (sha1.size() == 20)
                    rom.sha1 = sha1;
                list.m_roms.append(rom);
            }
            // Skips the rest of <rom>, leaving the reader past its end tag for the next
            // readNextStartElement.
            xml.skipCurrentElement();
        }
    };
    // The value attribute of the current element, trimmed and cut to kMaxText characters.
    const auto feature = [&] { return xml.attributes().value(QLatin1String("value")).trimmed().left(kMaxText).toString(); };
    const auto readPart = [&](int game, GameInfo &info) {
        while (xml.readNextStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"dataarea" && a.value(QLatin1String("name")) == u"rom") {
                quint32 size = 0;
                // romSize is set only while it is still negative, so the first rom data area with
                // a readable size decides it.
                if (info.romSize < 0 && readNumber(a.value(QLatin1String("size")), size))
                    info.romSize = size;
                readRoms(game);
            } else {
                // The first slot feature met in any part is kept.
                if (xml.name() == u"feature" && a.value(QLatin1String("name")) == u"slot" && info.slot.isEmpty())
                    info.slot = feature();
                xml.skipCurrentElement();
            }
        }
    };
    const auto readSoftware = [&] {
        GameInfo info;
        const QXmlStreamAttributes attributes = xml.attributes();
        info.name = attributes.value(QLatin1String("name")).left(kMaxText).toString();
        info.cloneOf = attributes.value(QLatin1String("cloneof")).left(kMaxText).toString();
        QString compatibility;
        // The index this game will have in m_games if it is kept; readPart tags its ROMs with it.
        const int game = int(list.m_games.size());
        while (xml.readNextStartElement()) {
            const QStringView name = xml.name();
            if (name == u"description") {
                info.title = text(xml);
            } else if (name == u"year") {
                info.year = yearFrom(text(xml));
            } else if (name == u"publisher") {
                info.publisher = publisherFrom(text(xml));
            } else if (name == u"sharedfeat") {
                const QStringView feat = xml.attributes().value(QLatin1String("name"));
                if (feat == u"compatibility")
                    compatibility = feature();
                else if (feat == u"joyport1_default")
                    info.leftController = feature();
                else if (feat == u"joyport2_default")
                    info.rightController = feature();
                xml.skipCurrentElement();
            } else if (name == u"part") {
                readPart(game, info);
            } else {
                xml.skipCurrentElement();
            }
        }
        if (info.title.isEmpty()) {
            // Nothing to show for it: its ROMs go with it.
            while (!list.m_roms.isEmpty() && list.m_roms.last().game == game)
                list.m_roms.removeLast();
            return;
        }
        // Example: "Pitfall! (PAL)" with no compatibility feature gets "PAL", and a title without
        // a TV tag gets "NTSC".
        info.tvSystem = !compatibility.isEmpty() ? compatibility : tvSystemOfTitle(info.title);
        if (info.tvSystem.isEmpty())
            info.tvSystem = QStringLiteral("NTSC");
        list.m_games.append(info);
    };

    if (!xml.readNextStartElement()) {
        // An empty or broken document fails here, with the reader's own message when it has one.
        failed(why, xml.hasError() ? xml.errorString() : QStringLiteral("no XML element"));
        return std::nullopt;
    }
    if (xml.name() != u"softwarelist") {
        // Only the first 40 characters of the wrong root name go into the message.
        failed(why, QStringLiteral("not a software list (root element <%1>)").arg(xml.name().left(40)));
        return std::nullopt;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == u"software")
            readSoftware();
        else
            xml.skipCurrentElement();
    }
    // The rest of the document must be well formed too.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    if (xml.hasError()) {
        failed(why, QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber()));
        return std::nullopt;
    }
    if (list.m_roms.isEmpty()) {
        // A list whose entries hold no ROM with both a size and a CRC32 could never match a file.
        failed(why, QStringLiteral("no ROM with a size and a CRC32"));
        return std::nullopt;
    }
    QHash<QString, int> byName;
    byName.reserve(list.m_games.size());
    // Where two entries share a name, the later one wins.
    for (int i = 0; i < list.m_games.size(); ++i)
        byName.insert(list.m_games.at(i).name, i);
    for (GameInfo &info : list.m_games) {
        if (info.cloneOf.isEmpty())
            continue;
        const int parent = byName.value(info.cloneOf, -1);
        // A parent that is itself a clone would make chains; the list has none, and they are cut.
        if (parent < 0 || info.cloneOf == info.name || !list.m_games.at(parent).cloneOf.isEmpty())
            info.cloneOf.clear();
        else
            info.parentTitle = list.m_games.at(parent).title;
    }
    // The sort is stable, so ROMs of equal size and CRC32 keep the list's order, and find() takes
    // the first SHA1 match in document order.
    std::stable_sort(list.m_roms.begin(), list.m_roms.end(), [](const Rom &a, const Rom &b) {
        return a.size != b.size ? a.size < b.size : a.crc < b.crc;
    });
    // Frees the spare capacity left over from appending.
    list.m_games.squeeze();
    list.m_roms.squeeze();
    return list;
}

SoftwareList::Match SoftwareList::find(qint64 size, quint32 crc, const QByteArray &sha1) const
{
    // Sizes are kept as 32 bits, so any size outside that range matches nothing.
    if (size < 0 || size > 0xFFFFFFFFll)
        return {};
    const Rom key{quint32(size), crc, {}, 0};
    // This uses the same ordering as the sort in read(), which std::equal_range requires.
    const auto range = std::equal_range(m_roms.cbegin(), m_roms.cend(), key, [](const Rom &a, const Rom &b) {
        return a.size != b.size ? a.size < b.size : a.crc < b.crc;
    });
    const auto first = range.first;
    const auto last = range.second;
    if (first == last)
        return {};
    // When every entry with this size and CRC belongs to one game, because one game lists the same
    // data more than once, no SHA1 is needed.
    const bool oneGame = std::all_of(first, last, [&](const Rom &r) { return r.game == first->game; });
    if (oneGame)
        return {&m_games.at(first->game), false};
    // needsSha1 asks the caller to call again with the SHA1.
    if (sha1.isEmpty())
        return {nullptr, true};
    for (auto it = first; it != last; ++it) {
        if (it->sha1 == sha1)
            return {&m_games.at(it->game), false};
    }
    // A SHA1 that none of them has: this is none of them, unless an entry gives no SHA1.
    for (auto it = first; it != last; ++it) {
        // The first such entry in the range answers.
        if (it->sha1.isEmpty())
            return {&m_games.at(it->game), false};
    }
    return {};
}

bool SoftwareList::hasRomOfSize(qint64 size) const
{
    if (size < 0 || size > 0xFFFFFFFFll)
        return false;
    // A lower_bound on size alone is valid because the table is sorted by size first.
    const auto it = std::lower_bound(m_roms.cbegin(), m_roms.cend(), quint32(size),
                                     [](const Rom &r, quint32 s) { return r.size < s; });
    return it != m_roms.cend() && it->size == quint32(size);
}
