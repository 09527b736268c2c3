// 7-Zip as the launch and identification use it: found, its technical listing read from the
// real program, and its failure line.

#include "archive/SevenZip.h"

#include "support/ScopedEnvironment.h"
#include "unzip/UnzipTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Writes a shell script header with the owner's permissions, adding the execute bit only when
// asked.
void makeProgram(const QString &path, bool executable = true)
{
    unziptest::writeFile(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | (executable ? QFileDevice::ExeOwner : QFileDevice::Permissions()));
}

} // namespace

TEST(SevenZip, IsTheProgramFoldersThenPathsSevenZThenSevenZz)
{
    QTemporaryDir temp;
    const QString program = temp.filePath(QStringLiteral("program"));
    const QString first = temp.filePath(QStringLiteral("bin1"));
    const QString second = temp.filePath(QStringLiteral("bin2"));
    QDir().mkpath(program);
    makeProgram(first + QStringLiteral("/7zz"));
    makeProgram(second + QStringLiteral("/7z"));
    // The program folder's 7z starts without the execute bit, so the search must pass it over.
    makeProgram(program + QStringLiteral("/7z"), false);

    // PATH lists bin1, which holds 7zz, before bin2, which holds 7z.
    const ScopedEnvironment path("PATH", (first + QLatin1Char(':') + second).toUtf8());
    // 7z anywhere on the path wins over 7zz earlier on it; a 7z that cannot run is skipped.
    EXPECT_EQ(findSevenZip(program), second + QStringLiteral("/7z"));
    // Once bin2's 7z is gone, the 7zz in bin1 is the only runnable candidate.
    QFile::remove(second + QStringLiteral("/7z"));
    EXPECT_EQ(findSevenZip(program), first + QStringLiteral("/7zz"));
    // With the execute bit set, the program folder's 7z is chosen ahead of everything on PATH.
    makeProgram(program + QStringLiteral("/7z"));
    EXPECT_EQ(findSevenZip(program), program + QStringLiteral("/7z"));

    // A PATH naming a missing folder and a missing program folder give an empty result.
    const ScopedEnvironment empty("PATH", temp.filePath(QStringLiteral("nothing")).toUtf8());
    EXPECT_EQ(findSevenZip(temp.filePath(QStringLiteral("nowhere"))), QString());
}

TEST(SevenZip, FailureLineSaysWhy)
{
    // Pairs 7-Zip output with the line expected from it. The expected line is not always the last
    // one: the fourth case ends in CRLF with "Sub items Errors" after it. Empty output gives an
    // empty line.
    const struct { const char *output; const char *line; } cases[] = {
        {"\n7-Zip (z) 26.02 (x64) : Copyright (c) 1999-2026 Igor Pavlov\n\nExtracting archive: bad.7z\n"
         "ERROR: bad.7z\nbad.7z\nOpen ERROR: Cannot open the file as [7z] archive\n\n\nERRORS:\nIs not archive\n",
         "Open ERROR: Cannot open the file as [7z] archive"},
        {"Extracting archive: enc.7z\n\nEnter password (will not be echoed):\n\nBreak signaled\n", "Break signaled"},
        {"Sub items Errors: 1\n\nArchives with Errors: 1\n\nSub items Errors: 1\nERROR: CRC Failed : g.bin\n",
         "ERROR: CRC Failed : g.bin"},
        {"ERROR: CRC Failed : g.bin\r\n\r\nSub items Errors: 1\r\n", "ERROR: CRC Failed : g.bin"},
        {"", ""},
    };
    // The whole output is printed on failure, so a mismatch shows what was parsed.
    for (const auto &c : cases)
        EXPECT_EQ(sevenZipFailureLine(QLatin1String(c.output)), QLatin1String(c.line)) << c.output;
}

// The listing of a real archive, as the real 7-Zip writes it.
TEST(SevenZip, ListingOfARealArchive)
{
    const QString sevenZip = findSevenZip(QString());
    ASSERT_FALSE(sevenZip.isEmpty()) << "7-Zip is needed";
    QTemporaryDir temp;
    const QString source = temp.filePath(QStringLiteral("source"));
    unziptest::writeFile(source + QStringLiteral("/Game.bin"), "hello");
    unziptest::writeFile(source + QStringLiteral("/docs/read me.txt"), "123456789");
    QDir().mkpath(source + QStringLiteral("/empty"));
    const QString archive = temp.filePath(QStringLiteral("Game.7z"));
    QProcess make;
    make.setWorkingDirectory(source);
    // The archive holds a file, a folder with a file whose name has a space, and an empty folder.
    make.start(sevenZip, {QStringLiteral("a"), QStringLiteral("-bd"), archive, QStringLiteral("Game.bin"),
                          QStringLiteral("docs"), QStringLiteral("empty")});
    ASSERT_TRUE(make.waitForFinished(30000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAll().toStdString();

    QProcess list;
    list.start(sevenZip, sevenZipListArguments(archive));
    ASSERT_TRUE(list.waitForFinished(30000));
    ASSERT_EQ(list.exitCode(), 0);
    QList<SevenZipEntry> entries = parseSevenZipListing(QString::fromUtf8(list.readAllStandardOutput()));
    // Sorted by path so the comparison does not depend on the order 7-Zip lists entries.
    std::sort(entries.begin(), entries.end(),
              [](const SevenZipEntry &a, const SevenZipEntry &b) { return a.path < b.path; });
    // CRC32 of "hello" and of "123456789"; folders have neither size nor CRC.
    const QList<SevenZipEntry> expected{
        {QStringLiteral("Game.bin"), 5, 0x3610A686, false},
        {QStringLiteral("docs"), 0, 0, true},
        {QStringLiteral("docs/read me.txt"), 9, 0xCBF43926, false},
        {QStringLiteral("empty"), 0, 0, true},
    };
    // Compares whole entries, so each path, size, CRC and folder flag must match.
    EXPECT_EQ(entries, expected);
}

// The launch refuses from the listing what the zip way refuses from its directory: ROM
// entries over the limit, counted with everything below a folder named like a ROM.
TEST(SevenZip, RomEntriesOfAListingAgainstTheLimit)
{
    // Written out as 16 MiB rather than taken from the header, so the cases pin the limit's value
    // too.
    constexpr quint64 limit = 16 * 1024 * 1024;
    const struct
    {
        const char *what;
        QList<SevenZipEntry> entries;
        bool tooLarge;
    } cases[] = {
        {"one ROM at the limit", {{"Game.bin", limit}}, false},
        {"one ROM a byte over", {{"Game.bin", limit + 1}}, true},
        {"two ROMs at the limit together", {{"A.bin", limit / 2}, {"b/B.A26", limit / 2}}, false},
        {"two ROMs a byte over together", {{"A.bin", limit / 2}, {"b/B.A26", limit / 2 + 1}}, true},
        {"other files do not count", {{"Game.bin", limit}, {"manual.pdf", limit}}, false},
        {"below a folder named like a ROM", {{"Game.bin", limit}, {"Scans.bin/x.txt", 1}}, true},
        {"a size that would wrap the sum", {{"A.bin", ~quint64(0)}, {"B.bin", 2}}, true},
    };
    // In the "Scans.bin/x.txt" case, the 1-byte file counts because its folder is named like a
    // ROM, bringing the total to limit + 1.
    for (const auto &c : cases)
        EXPECT_EQ(sevenZipRomsTooLarge(c.entries), c.tooLarge) << c.what;
}
