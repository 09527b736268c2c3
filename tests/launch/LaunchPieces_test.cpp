#include "launch/GameLaunch.h"

#include "unzip/UnzipTestSupport.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Way = GameLaunch::Way;

TEST(LaunchPieces, WayFollowsTheEndingInAnyCase)
{
    const struct { const char *entry; Way way; } cases[] = {
        {"MyGame.zip", Way::Zip},   {".zip", Way::Zip},       {"MyGame.7z", Way::SevenZip},
        {"MyGame.ZIP", Way::Zip},   {"MyGame.Zip", Way::Zip}, {"MyGame.7Z", Way::SevenZip},
        {"MyGame.zIp", Way::Zip},   {"MyGame.7zip", Way::Plain}, {"MyGame.ZIP ", Way::Plain},
        {"MyGame.bin", Way::Plain}, {"MyGame.a26", Way::Plain}, {"", Way::Plain},
        {"zip", Way::Plain},        {"a.zip.bin", Way::Plain},  {"a.7z.zip", Way::Zip},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GameLaunch::wayFor(QLatin1String(c.entry)), c.way) << c.entry;
}

namespace {

void makeProgram(const QString &path, bool executable = true)
{
    unziptest::writeFile(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | (executable ? QFileDevice::ExeOwner : QFileDevice::Permissions()));
}

} // namespace

TEST(LaunchPieces, SevenZipIsTheProgramFoldersThenPathsSevenZThenSevenZz)
{
    QTemporaryDir temp;
    const QString program = temp.filePath(QStringLiteral("program"));
    const QString first = temp.filePath(QStringLiteral("bin1"));
    const QString second = temp.filePath(QStringLiteral("bin2"));
    QDir().mkpath(program);
    makeProgram(first + QStringLiteral("/7zz"));
    makeProgram(second + QStringLiteral("/7z"));
    makeProgram(program + QStringLiteral("/7z"), false);

    const ScopedEnvironment path("PATH", (first + QLatin1Char(':') + second).toUtf8());
    // 7z anywhere on the path wins over 7zz earlier on it; a 7z that cannot run is skipped.
    EXPECT_EQ(GameLaunch::findSevenZip(program), second + QStringLiteral("/7z"));
    QFile::remove(second + QStringLiteral("/7z"));
    EXPECT_EQ(GameLaunch::findSevenZip(program), first + QStringLiteral("/7zz"));
    makeProgram(program + QStringLiteral("/7z"));
    EXPECT_EQ(GameLaunch::findSevenZip(program), program + QStringLiteral("/7z"));

    const ScopedEnvironment empty("PATH", temp.filePath(QStringLiteral("nothing")).toUtf8());
    EXPECT_EQ(GameLaunch::findSevenZip(temp.filePath(QStringLiteral("nowhere"))), QString());
}

TEST(LaunchPieces, SubFoldersInSearchOrderWithoutFollowingLinks)
{
    QTemporaryDir temp;
    for (const char *folder : {"b", "A/z", "A/c", ".hidden", "a"})
        QDir().mkpath(temp.filePath(QLatin1String(folder)));
    QTemporaryDir outside;
    QDir().mkpath(outside.filePath(QStringLiteral("inner")));
    ASSERT_TRUE(QFile::link(outside.path(), temp.filePath(QStringLiteral("link"))));
    ASSERT_TRUE(QFile::link(temp.path(), temp.filePath(QStringLiteral("A/loop"))));
    EXPECT_EQ(GameLaunch::subFolders(temp.path()),
              (QStringList{".hidden", "A", "A/c", "A/z", "a", "b"}));
    EXPECT_EQ(GameLaunch::subFolders(temp.filePath(QStringLiteral("missing"))), QStringList());
}

TEST(LaunchPieces, SevenZipFailureLineSaysWhy)
{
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
    for (const auto &c : cases)
        EXPECT_EQ(GameLaunch::sevenZipFailureLine(QLatin1String(c.output)), QLatin1String(c.line)) << c.output;
}
