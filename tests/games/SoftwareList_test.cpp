// The software list as read from XML: what each entry says, how a ROM is looked up, and the
// lists that are refused whole.

#include "games/SoftwareList.h"
#include "games/GamesTestSupport.h"
#include "unzip/UnzipTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace listtest {

using namespace gamestest;

const QByteArray kRiver = unziptest::romBytes(4096, 1);
const QByteArray kFrog = unziptest::romBytes(8192, 2);
const QByteArray kUnknownMaker = unziptest::romBytes(2048, 3);
const QByteArray kSecam = unziptest::romBytes(4096, 4);
const QByteArray kTaggedNtsc = unziptest::romBytes(4096, 5);
const QByteArray kFeatureWins = unziptest::romBytes(4096, 6);

QByteArray sha1Of(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

std::optional<SoftwareList> readList(const QByteArray &xml, QString *why = nullptr)
{
    return SoftwareList::read(xml, why);
}

TEST(SoftwareList, EachEntrySaysWhatItKnows)
{
    const QByteArray xml = softwareList({
        {"River Raid", "Activision", "1982", "", kRiver},
        {"Frogger (PAL, alt)", "Parker Brothers", "1983?", "", kFrog},
        {"Mystery  Cart\n", "<unknown>", "19??", "", kUnknownMaker},
        {"Cosmic Ark (SECAM)", "Imagic", "198?", "", kSecam},
        {"Pitfall! (NTSC)", "Activision", "1982", "", kTaggedNtsc},
        {"Crackpots", "Activision", "1983", "PAL", kFeatureWins},
    });
    QString why;
    const std::optional<SoftwareList> list = readList(xml, &why);
    ASSERT_TRUE(list) << why.toStdString();
    EXPECT_EQ(list->gameCount(), 6);

    const struct
    {
        QByteArray rom;
        const char *line;
    } cases[] = {
        // No tag and no feature: the list names NTSC releases plainly.
        {kRiver, "River Raid \u2014 Activision, 1982 \u2014 NTSC"},
        {kFrog, "Frogger (PAL, alt) \u2014 Parker Brothers, 1983?"},
        // "<unknown>" and a year without its decade say nothing; blanks are tidied.
        {kUnknownMaker, "Mystery Cart \u2014 NTSC"},
        {kSecam, "Cosmic Ark (SECAM) \u2014 Imagic, 198?"},
        {kTaggedNtsc, "Pitfall! (NTSC) \u2014 Activision, 1982"},
        // The feature says PAL though the title does not.
        {kFeatureWins, "Crackpots \u2014 Activision, 1983 \u2014 PAL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const SoftwareList::Match match = list->find(c.rom.size(), crc32(c.rom));
        ASSERT_TRUE(match.game);
        EXPECT_FALSE(match.needsSha1);
        EXPECT_EQ(match.game->line(), QString::fromUtf8(c.line));
    }
    // The same CRC32 at another size, and another CRC32 at a listed size, are not games.
    EXPECT_FALSE(list->find(kRiver.size() + 1, crc32(kRiver)).game);
    EXPECT_FALSE(list->find(kRiver.size(), crc32(kRiver) ^ 1).game);
    EXPECT_TRUE(list->hasRomOfSize(2048));
    EXPECT_FALSE(list->hasRomOfSize(1024));
}

// The controllers and the cartridge type, as MAME writes them: the joyports are shared
// features of the entry, the slot a feature of its part; the ROM's size is its data area's.
TEST(SoftwareList, ControllersAndCartridgeType)
{
    const QByteArray paddles = unziptest::romBytes(8192, 7);
    const QByteArray plain = unziptest::romBytes(4096, 8);
    const QString entry = QStringLiteral(
        "\t<software name=\"%1\">\n\t\t<description>%2</description>\n\t\t<year>1983</year>\n"
        "\t\t<publisher>Atari</publisher>\n%3"
        "\t\t<part name=\"cart\" interface=\"a2600_cart\">\n%4"
        "\t\t\t<dataarea name=\"rom\" size=\"%5\">\n"
        "\t\t\t\t<rom name=\"x.bin\" size=\"%5\" crc=\"%6\" sha1=\"%7\"/>\n"
        "\t\t\t</dataarea>\n\t\t</part>\n\t</software>\n");
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<softwarelist name=\"a2600\">\n")
        + entry.arg(QStringLiteral("warlords"), QStringLiteral("Warlords"),
                    QStringLiteral("\t\t<sharedfeat name=\"joyport1_default\" value=\"pad\" />\n"
                                   "\t\t<sharedfeat name=\"joyport2_default\" value=\"keypad\" />\n"),
                    QStringLiteral("\t\t\t<feature name=\"slot\" value=\"a26_f8\" />\n"))
              .arg(paddles.size()).arg(crcText(paddles), sha1Text(paddles))
        + entry.arg(QStringLiteral("combat"), QStringLiteral("Combat"), QString(), QString())
              .arg(plain.size()).arg(crcText(plain), sha1Text(plain))
        + QStringLiteral("</softwarelist>\n");
    QString why;
    const std::optional<SoftwareList> list = readList(xml.toUtf8(), &why);
    ASSERT_TRUE(list) << why.toStdString();
    const GameInfo *warlords = list->find(paddles.size(), crc32(paddles)).game;
    ASSERT_TRUE(warlords);
    EXPECT_EQ(warlords->leftController, QStringLiteral("pad"));
    EXPECT_EQ(warlords->rightController, QStringLiteral("keypad"));
    EXPECT_EQ(warlords->cartridgeType(), QStringLiteral("F8"));
    EXPECT_EQ(warlords->romSize, 8192);
    // Nothing said: the joystick, and a type known by the size alone.
    const GameInfo *combat = list->find(plain.size(), crc32(plain)).game;
    ASSERT_TRUE(combat);
    EXPECT_TRUE(combat->leftController.isEmpty());
    EXPECT_TRUE(combat->rightController.isEmpty());
    EXPECT_TRUE(combat->cartridgeType().isEmpty());
    EXPECT_EQ(combat->romSize, 4096);
}

TEST(SoftwareList, TwoEntriesWithOneCrcAreToldApartByTheirSha1)
{
    const QByteArray rom = unziptest::romBytes(4096, 7);
    const QString otherSha1 = sha1Text("not the same bytes");
    const std::optional<SoftwareList> list = readList(softwareList({
        {"Decoy", "Somebody", "1984", "", rom, otherSha1},
        {"The Real One", "Atari", "1982", "", rom},
    }));
    ASSERT_TRUE(list);
    const SoftwareList::Match asked = list->find(rom.size(), crc32(rom));
    EXPECT_FALSE(asked.game);
    EXPECT_TRUE(asked.needsSha1);

    const SoftwareList::Match told = list->find(rom.size(), crc32(rom), sha1Of(rom));
    ASSERT_TRUE(told.game);
    EXPECT_EQ(told.game->title, QStringLiteral("The Real One"));
    EXPECT_EQ(list->find(rom.size(), crc32(rom), QByteArray::fromHex(otherSha1.toLatin1())).game->title,
              QStringLiteral("Decoy"));
    // Same size and CRC32, but neither SHA1: neither game.
    const SoftwareList::Match neither = list->find(rom.size(), crc32(rom), sha1Of("something else"));
    EXPECT_FALSE(neither.game);
    EXPECT_FALSE(neither.needsSha1);
}

TEST(SoftwareList, BrokenOrHostileListsAreRefusedWhole)
{
    const QByteArray good = softwareList({{"River Raid", "Activision", "1982", "", kRiver}});
    QByteArray cutShort = good.left(good.size() - 40);
    QByteArray badNesting = good;
    badNesting.replace("</publisher>", "</year>");
    QByteArray hugeTitle = good;
    hugeTitle.replace("River Raid", QByteArray(5 * 1024 * 1024, 'R'));
    // Without a DOCTYPE nothing can declare it.
    QByteArray undeclaredEntity = good;
    undeclaredEntity.replace("<!DOCTYPE softwarelist SYSTEM \"softwarelist.dtd\">", "");
    undeclaredEntity.replace("River Raid", "River &raid;");
    // "Billion laughs": each entity ten of the one before.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE softwarelist [\n<!ENTITY l0 \"ha\">\n";
    for (int i = 1; i <= 9; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">\n")
                      .arg(i)
                      .arg(i - 1)
                      .toLatin1();
    laughs += "]>\n" + good.mid(good.indexOf("<softwarelist"));
    laughs.replace("River Raid", "&l9;");
    QByteArray externalEntity = good;
    externalEntity.replace("<!DOCTYPE softwarelist SYSTEM \"softwarelist.dtd\">",
                           "<!DOCTYPE softwarelist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>");
    externalEntity.replace("River Raid", "&x;");
    QByteArray otherRoot = good;
    otherRoot.replace("softwarelist", "mame");
    QByteArray noRoms = good;
    noRoms.replace("crc=", "nocrc=");

    const struct
    {
        const char *what;
        QByteArray xml;
    } cases[] = {
        {"empty", ""},
        {"not XML at all", unziptest::romBytes(3000, 9)},
        {"cut short", cutShort},
        {"bad nesting", badNesting},
        {"a title of 5 MB", hugeTitle},
        {"an undeclared entity", undeclaredEntity},
        {"entities that multiply", laughs},
        {"an external entity", externalEntity},
        {"another kind of list", otherRoot},
        {"no ROM with a CRC32", noRoms},
        {"two roots", good + good.mid(good.indexOf("<softwarelist"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        EXPECT_FALSE(readList(c.xml, &why));
        EXPECT_FALSE(why.isEmpty());
    }
    EXPECT_TRUE(readList(good));
}

TEST(SoftwareList, ReadsFromADeviceUpToItsLimit)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a2600.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(softwareList({{"River Raid", "Activision", "1982", "", kRiver}}));
    file.seek(0);
    EXPECT_TRUE(SoftwareList::read(file));

    // Blanks after the list make it larger than any list, not different: refused from its
    // size alone (the file is sparse, nothing is read).
    ASSERT_TRUE(file.resize(SoftwareList::kMaxBytes + 1));
    file.seek(0);
    QString why;
    EXPECT_FALSE(SoftwareList::read(file, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("larger")));
}

} // namespace listtest
