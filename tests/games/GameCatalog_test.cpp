// Identifying the games of a ROM folder in the background: every kind of game file, the
// cache between runs, and a folder without a software list.

#include "games/GameCatalog.h"
#include "games/GamesTestSupport.h"
#include "unzip/UnzipTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace catalogtest {

using namespace gamestest;

using Members = QList<QPair<QString, QByteArray>>;

// Four of these ROMs are 4096 bytes long, as is kUnknown, so a match on size alone could not tell
// them apart.
const QByteArray kRiver = unziptest::romBytes(4096, 21);
const QByteArray kFrogger = unziptest::romBytes(2048, 22);
const QByteArray kPitfall = unziptest::romBytes(8192, 23);
const QByteArray kDeep = unziptest::romBytes(4096, 24);
const QByteArray kSeven = unziptest::romBytes(4096, 25);
const QByteArray kNested = unziptest::romBytes(2048, 26);
const QByteArray kTwin = unziptest::romBytes(4096, 27);
// The same size as a listed ROM, other bytes: never in the list.
const QByteArray kUnknown = unziptest::romBytes(4096, 99);

// Prefers 7z on the PATH and falls back to 7zz; with neither, the empty name leaves make7z's
// process unable to start.
QString sevenZipProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("7z"));
    return found.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("7zz")) : found;
}

class CatalogRig
{
public:
    CatalogRig()
    {
        QDir().mkpath(romDir());
        QDir().mkpath(m_dir.filePath(QStringLiteral("stage")));
    }

    QString romDir() const { return m_dir.filePath(QStringLiteral("roms")); }
    QString listFile() const { return m_dir.filePath(QStringLiteral("data/mame/hash/a2600.xml")); }
    QString cacheFile() const { return m_dir.filePath(QStringLiteral("cache/games.cache")); }
    QString path(const QString &entry) const { return romDir() + QLatin1Char('/') + entry; }

    void writeList(const QList<ListedGame> &games) const { unziptest::writeFile(listFile(), softwareList(games)); }
    void writeRom(const QString &entry, const QByteArray &bytes) const { unziptest::writeFile(path(entry), bytes); }
    void makeZip(const QString &entry, const Members &members) const
    {
        unziptest::runZip(stage(entry, members), QStringList{QStringLiteral("-r"), path(entry), QStringLiteral(".")});
    }
    void make7z(const QString &entry, const Members &members) const
    {
        QProcess sevenZip;
        // Run inside the staged folder with "." as input, so members are stored by relative path,
        // such as t/Twin.bin; -bd turns off the progress indicator.
        sevenZip.setWorkingDirectory(stage(entry, members));
        sevenZip.start(sevenZipProgram(), {QStringLiteral("a"), QStringLiteral("-bd"), path(entry), QStringLiteral(".")});
        ASSERT_TRUE(sevenZip.waitForFinished(30000));
        ASSERT_EQ(sevenZip.exitCode(), 0) << sevenZip.readAll().toStdString();
    }
    // A modification time of whole seconds, so it can be put back exactly.
    void setTime(const QString &entry, qint64 seconds) const
    {
        // The file is opened because QFileDevice::setFileTime works only on an open file;
        // ReadWrite without Truncate keeps its bytes.
        QFile file(path(entry));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime));
    }

    std::unique_ptr<GameCatalog> open() const
    {
        // Each call builds a fresh catalog on the same list and cache file, which is how the cache
        // test starts over as a new run of the launcher would.
        return std::make_unique<GameCatalog>(GameCatalog::Sources{{listFile()}, cacheFile(), sevenZipProgram()});
    }
    // Identifies the entries and waits for the end of the run.
    static void identify(GameCatalog &catalog, const QString &folder, const QStringList &entries)
    {
        catalog.identify(folder, entries);
        // qWaitFor keeps the event loop turning, so the background run can finish and report;
        // after 30 s the helper fails.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog.isBusy(); }, 30000));
    }

private:
    QString stage(const QString &entry, const Members &members) const
    {
        // Each archive gets its own folder, stage/<entry>, and a member name with slashes lands in
        // subfolders of it.
        const QString folder = m_dir.filePath(QStringLiteral("stage/") + entry);
        for (const auto &[name, bytes] : members)
            unziptest::writeFile(folder + QLatin1Char('/') + name, bytes);
        return folder;
    }

    QTemporaryDir m_dir;
};

const QList<ListedGame> kList = {
    {"River Raid", "Activision", "1982", "", kRiver},
    {"Frogger (PAL)", "Parker Brothers", "1983", "", kFrogger},
    {"Pitfall II", "Activision", "1984", "", kPitfall},
    {"Deep Game", "Homebrew", "2001", "", kDeep},
    {"Seven Game", "Homebrew", "2002", "", kSeven},
    {"Nested Game", "Homebrew", "2003", "", kNested},
    // Two entries, one size and CRC32: the SHA1 tells them apart.
    {"Twin Decoy", "Nobody", "1990", "", kTwin, sha1Text("other bytes")},
    {"Twin", "Atari", "1982", "", kTwin},
};

TEST(GameCatalog, IdentifiesEachKindOfGameFile)
{
    CatalogRig rig;
    rig.writeList(kList);
    rig.writeRom(QStringLiteral("RIVERRAI.BIN"), kRiver);
    rig.writeRom(QStringLiteral("Frogger.a26"), kFrogger);
    // Several members, an upper-case ending; the launch would take the last .bin of the top level.
    rig.makeZip(QStringLiteral("PITFALL2.ZIP"), {{"readme.txt", "hello"},
                                                 {"Another.bin", kUnknown},
                                                 {"pitfall2.bin", kPitfall},
                                                 {"extra/zzz.bin", kUnknown}});
    // The only ROM sits two folders down, beside a text file in another folder.
    rig.makeZip(QStringLiteral("Deep.zip"), {{"docs/readme.txt", "x"}, {"games/atari/Deep.bin", kDeep}});
    rig.make7z(QStringLiteral("Seven.7z"), {{"notes.txt", "x"}, {"Seven.bin", kSeven}});
    // An upper-case .7Z whose only ROM is a .a26 file one folder down.
    rig.make7z(QStringLiteral("Nested.7Z"), {{"games/Nested.a26", kNested}});
    // Twin's bytes in all three forms; each must come out as Twin, not Twin Decoy.
    rig.writeRom(QStringLiteral("Twin.bin"), kTwin);
    rig.makeZip(QStringLiteral("Twin.zip"), {{"Twin.bin", kTwin}});
    rig.make7z(QStringLiteral("Twin.7z"), {{"t/Twin.bin", kTwin}});
    rig.writeRom(QStringLiteral("Unknown.bin"), kUnknown);
    rig.makeZip(QStringLiteral("NoRom.zip"), {{"readme.txt", "no ROM"}});
    // Raw ROM bytes under an archive ending: even River Raid's bytes must stay unknown, so the
    // ending decides how a file is read.
    rig.writeRom(QStringLiteral("NotAZip.zip"), kRiver);
    rig.writeRom(QStringLiteral("NotA7z.7z"), kRiver);
    rig.writeRom(QStringLiteral("Empty.bin"), "");
    ASSERT_EQ(::mkfifo(QFile::encodeName(rig.path(QStringLiteral("Pipe.bin"))).constData(), 0644), 0);
    QDir().mkpath(rig.path(QStringLiteral("Folder.bin")));

    const struct
    {
        const char *entry;
        const char *title; // empty: unknown
    } cases[] = {
        {"RIVERRAI.BIN", "River Raid"},
        {"Frogger.a26", "Frogger (PAL)"},
        {"PITFALL2.ZIP", "Pitfall II"},
        {"Deep.zip", "Deep Game"},
        {"Seven.7z", "Seven Game"},
        {"Nested.7Z", "Nested Game"},
        {"Twin.bin", "Twin"},
        {"Twin.zip", "Twin"},
        {"Twin.7z", "Twin"},
        {"Unknown.bin", ""},
        {"NoRom.zip", ""},
        {"NotAZip.zip", ""},
        {"NotA7z.7z", ""},
        {"Empty.bin", ""},
        {"Pipe.bin", ""},     // never opened: it would wait for a writer
        {"Folder.bin", ""},
        {"Gone.bin", ""},     // listed, then removed
    };
    // Gone.bin is never created, so it reaches identify() only as a name.
    QStringList entries;
    for (const auto &c : cases)
        entries << QLatin1String(c.entry);

    auto catalog = rig.open();
    // Set up before identify(), the spy sees every batch of the run.
    QSignalSpy batches(catalog.get(), &GameCatalog::identified);
    CatalogRig::identify(*catalog, rig.romDir(), entries);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        // Unknown entries give an empty title, which the table writes as "".
        EXPECT_EQ(catalog->info(QLatin1String(c.entry)).title, QLatin1String(c.title));
    }
    // For a known game line() puts title, publisher and year together, with a TV standard at the
    // end.
    EXPECT_EQ(catalog->info(QStringLiteral("RIVERRAI.BIN")).line(),
              QStringLiteral("River Raid \u2014 Activision, 1982 \u2014 NTSC"));
    QStringList announced;
    for (const QList<QVariant> &batch : batches)
        announced << batch.first().toStringList();
    announced.sort();
    // The batches are joined and sorted, so only their combined content is checked: exactly the
    // nine files that match the list, and no unknown entry.
    EXPECT_EQ(announced, (QStringList{"Deep.zip", "Frogger.a26", "Nested.7Z", "PITFALL2.ZIP", "RIVERRAI.BIN",
                                      "Seven.7z", "Twin.7z", "Twin.bin", "Twin.zip"}));
    // The print of every ROM read, known to the list or not, the one a launch would start.
    const auto printOf = [](const QByteArray &rom) { return GamePrint{rom.size(), crc32(rom)}; };
    EXPECT_EQ(catalog->print(QStringLiteral("Unknown.bin")), printOf(kUnknown));
    // The print is of pitfall2.bin, not Another.bin or extra/zzz.bin.
    EXPECT_EQ(catalog->print(QStringLiteral("PITFALL2.ZIP")), printOf(kPitfall));
    // With no ROM at its top level, the one a folder down is taken.
    EXPECT_EQ(catalog->print(QStringLiteral("Nested.7Z")), printOf(kNested));
    for (const char *none : {"NoRom.zip", "NotAZip.zip", "Empty.bin", "Folder.bin", "Gone.bin"})
        EXPECT_EQ(catalog->print(QLatin1String(none)), std::nullopt) << none;
    // A run with a list leaves the cache on disk for the next catalog.
    EXPECT_TRUE(QFile::exists(rig.cacheFile()));
}

// The next start reads the prints from the cache: a file that kept its size and time is not
// read again; one whose time changed is.
TEST(GameCatalog, TheCacheIsReusedAndRefreshedAfterAChange)
{
    CatalogRig rig;
    rig.writeList(kList);
    rig.writeRom(QStringLiteral("a.bin"), kRiver);
    rig.makeZip(QStringLiteral("b.zip"), {{"b.bin", kDeep}});
    rig.writeRom(QStringLiteral("c.bin"), kUnknown);
    for (const char *entry : {"a.bin", "b.zip", "c.bin"})
        rig.setTime(QLatin1String(entry), 1600000000);
    const QStringList entries{"a.bin", "b.zip", "c.bin"};
    {
        auto first = rig.open();
        CatalogRig::identify(*first, rig.romDir(), entries);
        EXPECT_EQ(first->info(QStringLiteral("a.bin")).title, QStringLiteral("River Raid"));
        EXPECT_EQ(first->knownCount(), 2);
    }

    // Other bytes of the same size, the time put back: the cache still speaks for them.
    rig.writeRom(QStringLiteral("a.bin"), kTwin);
    rig.setTime(QStringLiteral("a.bin"), 1600000000);
    rig.writeRom(QStringLiteral("c.bin"), kSeven);
    rig.setTime(QStringLiteral("c.bin"), 1600000000);
    {
        auto second = rig.open();
        CatalogRig::identify(*second, rig.romDir(), entries);
        // River Raid comes from the cache: the new bytes, which the list knows as Twin, were not
        // read.
        EXPECT_EQ(second->info(QStringLiteral("a.bin")).title, QStringLiteral("River Raid"));
        EXPECT_EQ(second->info(QStringLiteral("b.zip")).title, QStringLiteral("Deep Game"));
        // c.bin now holds Seven Game's bytes but stays unknown, for the same reason.
        EXPECT_FALSE(second->info(QStringLiteral("c.bin")).isKnown());
    }

    // Now the times say they changed, and a file that grew needs no time to say it.
    rig.setTime(QStringLiteral("a.bin"), 1600000100);
    rig.setTime(QStringLiteral("c.bin"), 1600000100);
    // The added z.bin makes the zip larger, and its time is set back, so only the size tells of
    // the change.
    rig.makeZip(QStringLiteral("b.zip"), {{"b.bin", kDeep}, {"z.bin", kPitfall}});
    rig.setTime(QStringLiteral("b.zip"), 1600000000);
    {
        auto third = rig.open();
        CatalogRig::identify(*third, rig.romDir(), entries);
        EXPECT_EQ(third->info(QStringLiteral("a.bin")).title, QStringLiteral("Twin"));
        // b.zip was read again and now names Pitfall II, from z.bin, the later top-level .bin;
        // a.bin and c.bin were read again because their times moved.
        EXPECT_EQ(third->info(QStringLiteral("b.zip")).title, QStringLiteral("Pitfall II"));
        EXPECT_EQ(third->info(QStringLiteral("c.bin")).title, QStringLiteral("Seven Game"));
    }

    // A refresh of the same folder keeps what it knew until the run says otherwise, and then
    // forgets the games that went.
    auto catalog = rig.open();
    CatalogRig::identify(*catalog, rig.romDir(), entries);
    QFile::remove(rig.path(QStringLiteral("a.bin")));
    // Made only now, the spy sees the refresh's batches and not those of the run before.
    QSignalSpy changed(catalog.get(), &GameCatalog::identified);
    catalog->identify(rig.romDir(), {QStringLiteral("b.zip"), QStringLiteral("c.bin")});
    // The run works in the background: just after identify() returns, a.bin, no longer among the
    // entries, is still known.
    EXPECT_TRUE(catalog->info(QStringLiteral("a.bin")).isKnown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog->isBusy(); }, 30000));
    EXPECT_FALSE(catalog->info(QStringLiteral("a.bin")).isKnown());
    EXPECT_TRUE(catalog->info(QStringLiteral("b.zip")).isKnown());
    // The last batch names a.bin, so listeners learn that it went.
    EXPECT_TRUE(changed.last().first().toStringList().contains(QStringLiteral("a.bin")));
}

TEST(GameCatalog, WithoutAListNothingIsKnownAndNothingRead)
{
    CatalogRig rig;
    rig.writeRom(QStringLiteral("a.bin"), kRiver);
    auto catalog = rig.open();
    CatalogRig::identify(*catalog, rig.romDir(), {QStringLiteral("a.bin")});
    // Without a software list a.bin, River Raid's bytes, stays unknown and no cache file is
    // written.
    EXPECT_EQ(catalog->knownCount(), 0);
    EXPECT_FALSE(QFile::exists(rig.cacheFile()));
}

// Another folder, or the same folder again, stops the run under way; only the last run speaks.
TEST(GameCatalog, ANewRunReplacesTheOneUnderWay)
{
    CatalogRig rig;
    rig.writeList(kList);
    QStringList many;
    // g000 to g399, zero-padded; odd numbers hold River Raid's bytes, so 200 of the 400 match.
    for (int i = 0; i < 400; ++i) {
        const QString entry = QStringLiteral("g%1.bin").arg(i, 3, 10, QLatin1Char('0'));
        rig.writeRom(entry, i % 2 ? kRiver : kUnknown);
        many << entry;
    }
    QTemporaryDir other;
    unziptest::writeFile(other.filePath(QStringLiteral("x.bin")), kFrogger);

    auto catalog = rig.open();
    catalog->identify(rig.romDir(), many);
    // Asked for another folder at once, the catalog ends the 400-file run, and none of those files
    // comes out known.
    catalog->identify(other.path(), {QStringLiteral("x.bin")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog->isBusy(); }, 30000));
    // Only x.bin counts: g001.bin, one of the River Raid files, is unknown.
    EXPECT_EQ(catalog->knownCount(), 1);
    EXPECT_EQ(catalog->info(QStringLiteral("x.bin")).title, QStringLiteral("Frogger (PAL)"));
    EXPECT_FALSE(catalog->info(QStringLiteral("g001.bin")).isKnown());

    CatalogRig::identify(*catalog, rig.romDir(), many);
    // Run again to the end, the folder yields all 200 River Raid files.
    EXPECT_EQ(catalog->knownCount(), 200);
}

} // namespace catalogtest
