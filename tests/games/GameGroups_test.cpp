// The titles view's games: the versions of a game together, identical files once, unknown files
// a game each, and the version a game row starts. The games come from a software list of our
// own read by the real reader.

#include "games/ChosenVersions.h"
#include "games/Collection.h"
#include "games/GameGroups.h"
#include "games/GamesTestSupport.h"
#include "games/SoftwareList.h"
#include "unzip/UnzipTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace groupstest {

using gamestest::ListedGame;
using unziptest::romBytes;

const QByteArray kRiver = romBytes(4096, 101);
const QByteArray kRiverCce = romBytes(4096, 102);
const QByteArray kJagdflieger = romBytes(4096, 103);
const QByteArray kRiverProto = romBytes(4096, 104);
const QByteArray kPitfallPal = romBytes(4096, 105);
const QByteArray kPitfallCce = romBytes(4096, 106);
const QByteArray kZaxxon = romBytes(4096, 107);
const QByteArray kAsteroidsAlt = romBytes(8192, 108);
const QByteArray kAsteroidsPal = romBytes(8192, 109);
const QByteArray kAsteroidsSears = romBytes(8192, 110);
const QByteArray kFroggerPal = romBytes(4096, 111);
const QByteArray kFroggerProto = romBytes(4096, 112);
const QByteArray kLoneHack = romBytes(2048, 113);
const QByteArray kStranger = romBytes(2048, 114);

const QList<ListedGame> kList = {
    {"River Raid", "Activision", "1982", "", kRiver, {}, "riverrai"},
    {"River Raid (CCE)", "CCE", "1983", "", kRiverCce, {}, "riverraicce", "riverrai"},
    {"River Raid - Jagdflieger (PAL)", "Activision", "1982", "", kJagdflieger, {}, "riverraijag", "riverrai"},
    {"River Raid (prototype)", "Activision", "1982", "", kRiverProto, {}, "riverraip", "riverrai"},
    // Pitfall! itself is not in the folder.
    {"Pitfall!", "Activision", "1982", "", romBytes(4096, 199), {}, "pitfall"},
    {"Pitfall! (PAL)", "Activision", "1982", "", kPitfallPal, {}, "pitfallpal", "pitfall"},
    {"Pitfall! (CCE)", "CCE", "1983", "", kPitfallCce, {}, "pitfallcce", "pitfall"},
    {"Zaxxon", "Coleco", "1983", "", kZaxxon, {}, "zaxxon"},
    {"Asteroids", "Atari", "1981", "", romBytes(8192, 198), {}, "asteroid"},
    {"Asteroids (alt)", "Atari", "1981", "", kAsteroidsAlt, {}, "asteroida", "asteroid"},
    {"Asteroids (PAL)", "Atari", "1981", "", kAsteroidsPal, {}, "asteroidp", "asteroid"},
    {"Asteroids (Sears)", "Sears", "1981", "", kAsteroidsSears, {}, "asteroids", "asteroid"},
    {"Frogger", "Parker Brothers", "1983", "", romBytes(4096, 197), {}, "frogger"},
    {"Frogger (PAL)", "Parker Brothers", "1983", "", kFroggerPal, {}, "froggerp", "frogger"},
    {"Frogger (prototype)", "Parker Brothers", "1983", "", kFroggerProto, {}, "froggerx", "frogger"},
    // Its parent is not in the list at all: a game of its own.
    {"Lone Ranger (hack)", "", "", "", kLoneHack, {}, "lone", "nosuchgame"},
    // No file of these: a missing game, and a version of one.
    {"Missile Command", "Atari", "1981", "", romBytes(4096, 196), {}, "missilec"},
    {"Missile Command (PAL)", "Atari", "1981", "", romBytes(4096, 195), {}, "missilecp", "missilec"},
};

// The folder: file names in their order, each with the ROM it holds (an archive's as it would
// be identified).
const QList<QPair<QString, QByteArray>> kFolder = {
    {"aaa.a26", kStranger},
    {"AST1.BIN", kAsteroidsAlt},
    {"AST2.BIN", kAsteroidsPal},
    {"AST3.BIN", kAsteroidsSears},
    {"FROGP.BIN", kFroggerPal},
    {"FROGX.BIN", kFroggerProto},
    {"JAGD.BIN", kJagdflieger},
    {"LONE.BIN", kLoneHack},
    {"Pitfall CCE.zip", kPitfallCce},
    {"PITPAL.BIN", kPitfallPal},
    {"RIVER.7z", kRiver},
    {"RIVERR02.BIN", kRiverCce},
    {"RIVERRAI.BIN", kRiver},
    {"RIVERRAI.ZIP", kRiver},
    {"RIVERRP.BIN", kRiverProto},
    {"STRANGE.BIN", kStranger},
    {"ZAXXON.BIN", kZaxxon},
};

class Folder
{
public:
    Folder()
    {
        QString why;
        m_list = SoftwareList::read(gamestest::softwareList(kList), &why);
        EXPECT_TRUE(m_list) << why.toStdString();
        for (const auto &[entry, rom] : kFolder) {
            m_entries << entry;
            GameInfo info;
            if (const GameInfo *known = m_list->find(rom.size(), gamestest::crc32(rom)).game) {
                info = *known;
                info.romSize = rom.size();
                info.romCrc = gamestest::crc32(rom);
            }
            m_info.insert(entry, info);
        }
    }

    const SoftwareList &list() const { return *m_list; }

    QList<GameGroup> group(bool showCopies = false) const
    {
        return GameGroups::group(m_entries, [this](const QString &e) { return m_info.value(e); }, showCopies);
    }

private:
    std::optional<SoftwareList> m_list;
    QStringList m_entries;
    QHash<QString, GameInfo> m_info;
};

const GameGroup &gameTitled(const QList<GameGroup> &games, const QString &title)
{
    static const GameGroup none;
    for (const GameGroup &game : games) {
        if (game.title == title)
            return game;
    }
    ADD_FAILURE() << "no game " << title.toStdString();
    return none;
}

QStringList titles(const QList<GameGroup> &games)
{
    QStringList out;
    for (const GameGroup &game : games)
        out << game.title;
    return out;
}

// "title = entry (+ copies)" for each version.
QStringList versionRows(const GameGroup &game)
{
    QStringList out;
    for (const GameVersion &v : game.versions) {
        QString row = (v.info.isKnown() ? v.info.title : QStringLiteral("?")) + QStringLiteral(" = ") + v.entry;
        if (!v.copies.isEmpty())
            row += QStringLiteral(" + ") + v.copies.join(QLatin1Char(','));
        out << row;
    }
    return out;
}

TEST(GameGroups, VersionsOfAGameAreOneGameAndUnknownFilesAGameEach)
{
    const QList<GameGroup> games = Folder().group();
    // By title; unknown files among them by file name; a clone without its parent goes under
    // the parent's title, one whose parent the list lacks under its own.
    EXPECT_EQ(titles(games), (QStringList{"aaa.a26", "Asteroids", "Frogger", "Lone Ranger (hack)", "Pitfall!",
                                          "River Raid", "STRANGE.BIN", "Zaxxon"}));

    const GameGroup &river = gameTitled(games, "River Raid");
    EXPECT_EQ(river.key, QStringLiteral("riverrai"));
    EXPECT_EQ(versionRows(river), (QStringList{"River Raid = RIVERRAI.BIN + RIVER.7z,RIVERRAI.ZIP",
                                               "River Raid (CCE) = RIVERR02.BIN",
                                               "River Raid (prototype) = RIVERRP.BIN",
                                               "River Raid - Jagdflieger (PAL) = JAGD.BIN"}));
    EXPECT_EQ(river.parent, 0);
    EXPECT_EQ(river.publisher, QStringLiteral("Activision"));
    EXPECT_TRUE(river.isKnown());

    const GameGroup &pitfall = gameTitled(games, "Pitfall!");
    EXPECT_EQ(pitfall.key, QStringLiteral("pitfall"));
    EXPECT_EQ(pitfall.parent, -1);
    EXPECT_EQ(pitfall.publisher, QString()); // its versions come from two makers
    EXPECT_EQ(versionRows(pitfall), (QStringList{"Pitfall! (CCE) = Pitfall CCE.zip", "Pitfall! (PAL) = PITPAL.BIN"}));

    const GameGroup &lone = gameTitled(games, "Lone Ranger (hack)");
    EXPECT_EQ(versionRows(lone), QStringList{"Lone Ranger (hack) = LONE.BIN"});
    EXPECT_EQ(lone.parent, 0);

    // Unknown files are never copies of one another, whatever they hold.
    for (const char *unknown : {"aaa.a26", "STRANGE.BIN"}) {
        const GameGroup &game = gameTitled(games, unknown);
        EXPECT_FALSE(game.isKnown());
        EXPECT_EQ(game.key, QLatin1String(unknown));
        EXPECT_EQ(versionRows(game), QStringList{QStringLiteral("? = ") + QLatin1String(unknown)});
    }

    // Every file is in one game, once.
    QStringList seen;
    for (const GameGroup &game : games) {
        for (const GameVersion &v : game.versions)
            seen << v.entry << v.copies;
    }
    EXPECT_EQ(seen.size(), kFolder.size());
    EXPECT_EQ(QSet<QString>(seen.cbegin(), seen.cend()).size(), kFolder.size());
}

TEST(GameGroups, ShowingCopiesMakesEachFileAVersion)
{
    const QList<GameGroup> games = Folder().group(true);
    EXPECT_EQ(versionRows(gameTitled(games, "River Raid")),
              (QStringList{"River Raid = RIVER.7z", "River Raid = RIVERRAI.BIN", "River Raid = RIVERRAI.ZIP",
                           "River Raid (CCE) = RIVERR02.BIN", "River Raid (prototype) = RIVERRP.BIN",
                           "River Raid - Jagdflieger (PAL) = JAGD.BIN"}));
    EXPECT_EQ(gameTitled(games, "River Raid").parent, 0);
}

// Which file of identical ones a version starts: a ROM as it stands before an archive, then
// the first by name.
TEST(GameGroups, ACopyRowStartsTheFileThatNeedsNoUnpacking)
{
    const struct
    {
        QStringList files; // in name order
        const char *row;
    } cases[] = {
        {{"A.zip", "B.7z", "C.bin"}, "River Raid = C.bin + A.zip,B.7z"},
        {{"A.zip", "B.zip"}, "River Raid = A.zip + B.zip"},
        {{"A.bin", "B.a26", "C.zip"}, "River Raid = A.bin + B.a26,C.zip"},
        {{"A.7z", "B.A26", "C.BIN"}, "River Raid = B.A26 + A.7z,C.BIN"},
        {{"A.bin"}, "River Raid = A.bin"},
    };
    GameInfo river{"River Raid", "Activision", "1982", "NTSC", "riverrai"};
    river.romSize = 4096;
    river.romCrc = 0x12345678;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.files.join(QLatin1Char(' ')).toStdString());
        const QList<GameGroup> games = GameGroups::group(c.files, [&](const QString &) { return river; }, false);
        ASSERT_EQ(games.size(), 1);
        EXPECT_EQ(versionRows(games.first()), QStringList{QString::fromUtf8(c.row)});
    }
}

// Copies are the same ROM: a CRC32 shared by files of other sizes is a coincidence, not a copy.
TEST(GameGroups, CopiesAgreeInSizeAndCrc32)
{
    const struct
    {
        const char *what;
        qint64 otherSize;
        quint32 otherCrc;
        QStringList rows;
    } cases[] = {
        {"same size and CRC32", 4096, 0x12345678, {"River Raid = A.bin + B.bin"}},
        {"same CRC32, another size", 8192, 0x12345678, {"River Raid = A.bin", "River Raid = B.bin"}},
        {"same size, another CRC32", 4096, 0x87654321, {"River Raid = A.bin", "River Raid = B.bin"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto infoOf = [&](const QString &entry) {
            GameInfo river{"River Raid", "Activision", "1982", "NTSC", "riverrai"};
            river.romSize = entry == QLatin1String("A.bin") ? 4096 : c.otherSize;
            river.romCrc = entry == QLatin1String("A.bin") ? 0x12345678 : c.otherCrc;
            return river;
        };
        const QList<GameGroup> games = GameGroups::group({"A.bin", "B.bin"}, infoOf, false);
        ASSERT_EQ(games.size(), 1);
        EXPECT_EQ(versionRows(games.first()), c.rows);
    }
}

TEST(GameGroups, AGameRowStartsTheVersionChosenInThisOrder)
{
    const QList<GameGroup> games = Folder().group();
    const auto chosen = [&](const char *title, const QString &marked, const QStringList &recent) {
        const GameGroup &game = gameTitled(games, title);
        const int at = game.chosenVersion(marked, recent);
        return at < 0 ? QStringLiteral("(none)") : game.versions.at(at).entry;
    };
    const struct
    {
        const char *game;
        QString marked;
        QStringList recent; // newest first
        const char *starts;
    } cases[] = {
        // The version the player marked, even over the one started last.
        {"River Raid", "RIVERR02.BIN", {"JAGD.BIN"}, "RIVERR02.BIN"},
        // A copy marked stands for its version.
        {"River Raid", "RIVERRAI.ZIP", {"JAGD.BIN"}, "RIVERRAI.BIN"},
        // A mark on a file no longer there counts for nothing: the newest version started.
        {"River Raid", "GONE.BIN", {"ZAXXON.BIN", "JAGD.BIN", "RIVERR02.BIN"}, "JAGD.BIN"},
        {"River Raid", {}, {"RIVER.7z"}, "RIVERRAI.BIN"},
        // Else the parent, tagged or not among its versions.
        {"River Raid", {}, {"ZAXXON.BIN"}, "RIVERRAI.BIN"},
        // No parent: the first version without a side tag (alt, PAL are passed over).
        {"Asteroids", {}, {}, "AST3.BIN"},
        {"Pitfall!", {}, {}, "Pitfall CCE.zip"},
        // Every version tagged: the first.
        {"Frogger", {}, {}, "FROGP.BIN"},
        {"Frogger", {}, {"FROGX.BIN"}, "FROGX.BIN"},
        {"STRANGE.BIN", {}, {}, "STRANGE.BIN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.game) + " marked " + c.marked.toStdString() + " recent "
                     + c.recent.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(chosen(c.game, c.marked, c.recent), QString::fromUtf8(c.starts));
    }
    EXPECT_EQ(GameGroup{}.chosenVersion({}, {}), -1);
}

TEST(GameGroups, SideTagsAreTheWholeWordsOfATag)
{
    const struct
    {
        const char *title;
        bool side;
    } cases[] = {
        {"River Raid", false},
        {"River Raid (PAL)", true},
        {"Frogger (PAL, alt 2)", true},
        {"Pitfall! (PAL60)", true},
        {"Cosmic Ark (SECAM)", true},
        {"Gravitar (Prototype)", true},
        {"Pac-Man (hack)", true},
        {"Asteroids (alt)", true},
        {"River Raid (CCE)", false},
        {"Palace Escape (Sears)", false},
        {"Hacker (USA)", false},
        {"Maze (alternative)", false},
        {"Odd (PAL", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GameGroups::hasSideTag(QString::fromUtf8(c.title)), c.side) << c.title;
}

TEST(ChosenVersions, AMarkIsKeptPerGameAndTwoLaunchersLoseNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chosen-versions.txt"));
    ChosenVersions first(file);
    ChosenVersions second(file);
    SaveFailure error;
    ASSERT_TRUE(first.set(QStringLiteral("riverrai"), QStringLiteral("RIVER R02 #1.BIN"), &error))
        << englishReason(error).toStdString();
    ASSERT_TRUE(second.set(QStringLiteral("pitfall"), QStringLiteral("PITPAL.BIN"), &error));
    // Another mark for the same game replaces the first.
    ASSERT_TRUE(second.set(QStringLiteral("riverrai"), QStringLiteral("JAGD.BIN"), &error));

    ChosenVersions again(file);
    EXPECT_EQ(again.entry(QStringLiteral("riverrai")), QStringLiteral("JAGD.BIN"));
    EXPECT_EQ(again.entry(QStringLiteral("pitfall")), QStringLiteral("PITPAL.BIN"));
    EXPECT_EQ(again.entry(QStringLiteral("zaxxon")), QString());

    ASSERT_TRUE(again.set(QStringLiteral("pitfall"), QString(), &error));
    EXPECT_EQ(ChosenVersions(file).entry(QStringLiteral("pitfall")), QString());
    EXPECT_EQ(ChosenVersions(file).entry(QStringLiteral("riverrai")), QStringLiteral("JAGD.BIN"));

    // A file name that reads like a comment or holds a line end survives the trip.
    ASSERT_TRUE(again.set(QStringLiteral("zaxxon"), QStringLiteral("#zax\nxon.bin"), &error));
    EXPECT_EQ(ChosenVersions(file).entry(QStringLiteral("zaxxon")), QStringLiteral("#zax\nxon.bin"));

    // Without a file the marks live for this run only.
    ChosenVersions none;
    ASSERT_TRUE(none.set(QStringLiteral("riverrai"), QStringLiteral("JAGD.BIN"), &error));
    EXPECT_EQ(none.entry(QStringLiteral("riverrai")), QStringLiteral("JAGD.BIN"));
}

TEST(Collection, CountsEntriesAndGamesAndListsWhatIsMissingUnknownAndHeldTwice)
{
    const Folder folder;
    const Collection c = Collection::of(folder.list().games(), folder.group());
    // 18 entries, 13 of them held; 7 games (a parent, or an entry whose parent the list lacks),
    // 6 held, Pitfall! by its versions alone.
    EXPECT_EQ(c.listEntries, 18);
    EXPECT_EQ(c.entriesPresent, 13);
    EXPECT_EQ(c.listGames, 7);
    EXPECT_EQ(c.gamesPresent, 6);
    ASSERT_EQ(c.missing.size(), 1);
    EXPECT_EQ(c.missing.first().line(), QStringLiteral("Missile Command \u2014 Atari, 1981 \u2014 NTSC"));
    EXPECT_EQ(c.unknown, (QStringList{"aaa.a26", "STRANGE.BIN"}));
    ASSERT_EQ(c.copies.size(), 1);
    EXPECT_EQ(c.copies.first().entry, QStringLiteral("RIVERRAI.BIN"));
    EXPECT_EQ(c.copies.first().copies, (QStringList{"RIVER.7z", "RIVERRAI.ZIP"}));

    // Without a list there is nothing to count against.
    const Collection none = Collection::of({}, folder.group());
    EXPECT_EQ(none.listEntries, 0);
    EXPECT_EQ(none.listGames, 0);
    EXPECT_TRUE(none.missing.isEmpty());
}

TEST(Collection, CsvQuotesWhatWouldBreakAField)
{
    const QList<QStringList> rows{
        {"Title", "Publisher"},
        {"Pitfall!, the game", "say \"hi\""},
        {"two\nlines", ""},
        {QString::fromUtf8("Jogos em falta \u00e9"), "x"},
    };
    EXPECT_EQ(csvOf(rows), QByteArray("Title,Publisher\r\n\"Pitfall!, the game\",\"say \"\"hi\"\"\"\r\n"
                                      "\"two\nlines\",\r\nJogos em falta \xc3\xa9,x\r\n"));
}

} // namespace groupstest
