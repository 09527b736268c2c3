// Archives that are no game are refused from their directory, before anything big is
// written; only ROM entries are unpacked.

#include "support/FilesBelow.h"
#include "launcher/LaunchRig.h"

#include <QDirIterator>

using namespace launchtest;

namespace {

// A 4 KB ROM, far under the limit, for the entries that are a real game.
const QByteArray kLimitRom = romBytes(4096, 5);
// The most an archive's ROM entries may unpack to, one or all together.
constexpr int kAtTheLimit = 16 * 1024 * 1024;

// Sums the sizes of every file, hidden ones included, in the folder and all below it; 0 means not
// a byte was written, not even a partial file.
qint64 bytesBelow(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

} // namespace

TEST(ArchiveLimits, RomEntriesOverTheLimitAreRefusedBeforeAnythingIsWritten)
{
    // 17 MB is over the limit alone; two 9 MB halves are each under it but 18 MB together, so the
    // sum is what gets checked.
    const QByteArray zeros(17 * 1024 * 1024, '\0');
    const QByteArray half(9 * 1024 * 1024, '\0');
    const struct
    {
        const char *what;
        Entries entries;
    } cases[] = {
        {"one entry (a zip bomb)", {{"Game.bin", zeros}}},
        {"one entry, capital ending, in a folder", {{"x/y/GAME.A26", zeros}}},
        {"two entries together", {{"A.bin", half}, {"B.a26", half}}},
        {"a small ROM with a big one", {{"A.bin", kLimitRom}, {"z/B.bin", zeros}}},
        {"one entry a byte over", {{"Game.bin", QByteArray(kAtTheLimit + 1, '\0')}}},
        {"two entries a byte over together",
         {{"A.bin", QByteArray(kAtTheLimit / 2, '\0')}, {"z/B.a26", QByteArray(kAtTheLimit / 2 + 1, '\0')}}},
    };
    // Every case runs as a zip and as a 7z, each in a fresh rig so nothing carries over between
    // runs.
    for (const auto &c : cases) {
        for (const char *name : {"Big.zip", "Big.7z"}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(name);
            LaunchRig rig;
            if (QLatin1String(name).endsWith(QLatin1String(".zip")))
                rig.makeZip(QLatin1String(name), c.entries);
            else
                rig.make7z(QLatin1String(name), c.entries);
            auto launch = rig.openLaunch();
            launch->start(rig.request(QLatin1String(name)));
            // Polls for up to 10 s until the launch is no longer busy; a refusal ends it without
            // starting z26.
            QDeadlineTimer deadline(10000);
            while (launch->isBusy() && !deadline.hasExpired())
                QTest::qWait(5);
            // Exactly one message, beginning with the archive's full path and the refusal
            // sentence.
            ASSERT_EQ(rig.program.prompts.calls().size(), 1);
            EXPECT_TRUE(rig.program.prompts.calls().first().text.startsWith(
                rig.romDir() + QLatin1Char('/') + QLatin1String(name)
                + QStringLiteral(" is too large to be an Atari 2600 game.")))
                << rig.program.prompts.calls().first().text.toStdString();
            // The refusal comes before unpacking, so the extraction folder holds nothing at all.
            EXPECT_EQ(bytesBelow(rig.extractionFolder()), 0);
            EXPECT_FALSE(rig.launchedWithin(300));
            EXPECT_FALSE(launch->isBusy());
        }
    }
}

// Right at the limit is still a game: it starts, and nothing is said.
TEST(ArchiveLimits, RomEntriesRightAtTheLimitStart)
{
    const struct
    {
        const char *what;
        Entries entries;
        const char *zipRom; // the ROM started: folders kept by the zip way, dropped by 7-Zip
        const char *sevenZipRom;
    } cases[] = {
        {"one entry", {{"Game.bin", QByteArray(kAtTheLimit, '\0')}}, "Game.bin", "Game.bin"},
        {"two entries together",
         {{"A.bin", QByteArray(kAtTheLimit / 2, '\0')}, {"z/B.a26", QByteArray(kAtTheLimit / 2, '\0')}},
         "A.bin", "B.a26"},
    };
    for (const auto &c : cases) {
        for (const char *name : {"Big.zip", "Big.7z"}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(name);
            LaunchRig rig;
            const bool zip = QLatin1String(name).endsWith(QLatin1String(".zip"));
            if (zip)
                rig.makeZip(QLatin1String(name), c.entries);
            else
                rig.make7z(QLatin1String(name), c.entries);
            auto launch = rig.openLaunch();
            launch->start(rig.request(QLatin1String(name)));
            // Two 8 MB entries make exactly 16 MB and both unpack; the zip way keeps "z/" and
            // starts the top-level A.bin, while 7-Zip flattens both to the top and starts B.a26,
            // since .a26 wins over .bin.
            EXPECT_EQ(rig.waitForLaunch(30000).value(0),
                      rig.extractionFolder() + QLatin1Char('/') + QLatin1String(zip ? c.zipRom : c.sevenZipRom));
            // Every byte of the ROM entries is written: nothing is cut off at the limit.
            EXPECT_EQ(bytesBelow(rig.extractionFolder()), kAtTheLimit);
            EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
        }
    }
}

// z26 needs the ROM only: an archive's other entries, however big, are left in it. 7-Zip
// drops the folders.
TEST(ArchiveLimits, OnlyRomEntriesAreUnpacked)
{
    // The 20 MB manual alone would break the limit if it were counted or unpacked; only
    // box/Game.BIN is unpacked, and the manual, readme and z26.cfg stay in the archive.
    const Entries entries{{"docs/manual.pdf", QByteArray(20 * 1024 * 1024, 'm')},
                          {"readme.txt", "hello"},
                          {"box/Game.BIN", kLimitRom},
                          {"z26.cfg", "x"}};
    const struct
    {
        const char *archive;
        const char *rom;
    } cases[] = {{"Game.zip", "box/Game.BIN"}, {"Game.7z", "Game.BIN"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.archive);
        LaunchRig rig;
        const QString archive = QLatin1String(c.archive);
        if (archive.endsWith(QLatin1String(".zip")))
            rig.makeZip(archive, entries);
        else
            rig.make7z(archive, entries);
        auto launch = rig.openLaunch();
        launch->start(rig.request(archive));
        EXPECT_EQ(rig.waitForLaunch().value(0), rig.extractionFolder() + QLatin1Char('/') + QLatin1String(c.rom));
        // filesBelow gives paths relative to the folder, so this also proves that nothing but the
        // ROM was written.
        EXPECT_EQ(filesBelow(rig.extractionFolder()), QStringList{QLatin1String(c.rom)});
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
    }
}

// 7-Zip's wildcards take a folder named like a ROM whole: what is in it counts against the
// limit as the ROM entries do.
TEST(ArchiveLimits, SevenZipFolderNamedLikeARomCountsWhole)
{
    LaunchRig rig;
    // "Scans.bin" is a folder whose name ends like a ROM: the 17 MB inside it is counted, so the
    // archive is refused though its ROM is small.
    rig.make7z(QStringLiteral("Game.7z"), {{"Game.a26", kLimitRom},
                                            {"Scans.bin/manual.pdf", QByteArray(17 * 1024 * 1024, 'm')}});
    auto launch = rig.openLaunch();
    launch->start(rig.request(QStringLiteral("Game.7z")));
    // Waits for the launch to end rather than for a message, then checks that there was exactly
    // one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launch->isBusy(); }, 10000));
    ASSERT_EQ(rig.program.prompts.calls().size(), 1);
    EXPECT_TRUE(rig.program.prompts.calls().first().text.contains(QStringLiteral("is too large")));
    EXPECT_EQ(bytesBelow(rig.extractionFolder()), 0);
    // Waits 300 ms to be sure z26 is not started late.
    EXPECT_FALSE(rig.launchedWithin(300));
}
