// Archives that are no game are refused from their directory, before anything big is
// written; only ROM entries are unpacked.

#include "launcher/LaunchRig.h"

#include <QDirIterator>

using namespace launchtest;

namespace {

// A ROM small enough to pass the size check, used beside the big entries and in the zip with
// extras.
const QByteArray kLimitRom = romBytes(4096, 5);

// Sums the sizes of all files, hidden ones too, at every depth. A folder that does not exist
// yields nothing, so the total is 0.
qint64 bytesBelow(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

// Paths relative to folder, sorted so the comparison does not depend on the order the files are
// found.
QStringList filesBelow(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QDir(folder).relativeFilePath(it.next()));
    names.sort();
    return names;
}

} // namespace

TEST(ArchiveLimits, RomEntriesOverTheLimitAreRefusedBeforeAnythingIsWritten)
{
    // The zero bytes compress to little, so the archive is small while its listed size is large.
    const QByteArray zeros(17 * 1024 * 1024, '\0');
    // Each half is smaller than the big entry. The two-entry case shows that sizes are added up
    // across entries.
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
    };
    for (const auto &c : cases) {
        // Every case is checked both as a zip and as a 7z.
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
            // The loop polls for up to ten seconds but does not fail on timeout; the checks below
            // catch a launch still running.
            QDeadlineTimer deadline(10000);
            while (launch->isBusy() && !deadline.hasExpired())
                QTest::qWait(5);
            ASSERT_EQ(rig.program.prompts.calls().size(), 1);
            EXPECT_TRUE(rig.program.prompts.calls().first().text.startsWith(
                rig.romDir() + QLatin1Char('/') + QLatin1String(name)
                + QStringLiteral(" is too large to be an Atari 2600 game.")))
                << rig.program.prompts.calls().first().text.toStdString();
            // The result is 0 whether the folder was never made or was left empty.
            EXPECT_EQ(bytesBelow(rig.extractionFolder()), 0);
            EXPECT_FALSE(rig.launchedWithin(300));
            EXPECT_FALSE(launch->isBusy());
        }
    }
}

// z26 needs the ROM only: a zip's other entries, however big, are left in the archive.
TEST(ArchiveLimits, OnlyRomEntriesAreUnpacked)
{
    LaunchRig rig;
    // The 20 MiB manual is not a ROM, so it is neither unpacked nor counted toward refusing the
    // archive. The capitalised .BIN still counts as a ROM.
    rig.makeZip(QStringLiteral("Game.zip"), {{"docs/manual.pdf", QByteArray(20 * 1024 * 1024, 'm')},
                                              {"readme.txt", "hello"},
                                              {"box/Game.BIN", kLimitRom},
                                              {"z26.cfg", "x"}});
    auto launch = rig.openLaunch();
    launch->start(rig.request(QStringLiteral("Game.zip")));
    EXPECT_EQ(rig.waitForLaunch().value(0), rig.extractionFolder() + QStringLiteral("/box/Game.BIN"));
    // Only the ROM is written, keeping its folder inside the archive.
    EXPECT_EQ(filesBelow(rig.extractionFolder()), QStringList{"box/Game.BIN"});
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}
