// Which file of an archive is its ROM: read from a listing (identification) and searched for on
// the disk (the launch) by the one rule. Real launches are checked against identification in
// tests/launcher/GameIdentification_test.cpp.

#include "archive/RomChoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The files laid out below a temporary folder, empty, as an unpacking would leave them.
QString unpacked(const QTemporaryDir &temp, const QStringList &files)
{
    const QString root = temp.filePath(QStringLiteral("out"));
    QDir().mkpath(root);
    for (const QString &path : files) {
        QDir().mkpath(QFileInfo(root + QLatin1Char('/') + path).absolutePath());
        QFile file(root + QLatin1Char('/') + path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    return root;
}

} // namespace

TEST(RomChoice, TheFileALaunchWouldStart)
{
    const struct
    {
        const char *what;
        QStringList files;
        const char *folders; // chooseRom: folders kept
        const char *flat;    // chooseRomFlattened: 7-Zip's "e"
    } cases[] = {
        {"one ROM", {"Game.bin"}, "Game.bin", "Game.bin"},
        {"the last .bin in name order", {"b.bin", "A.bin", "c.BIN"}, "c.BIN", "c.BIN"},
        {"an .a26 over any .bin", {"z.bin", "a.a26", "m.A26"}, "m.A26", "m.A26"},
        {"other files are not ROMs", {"readme.txt", "game.bin.txt", "bin", "x.binx"}, "", ""},
        {"a hidden .bin is a ROM", {".bin"}, ".bin", ".bin"},
        {"top level before folders", {"sub/Other.a26", "Top.bin"}, "Top.bin", "Other.a26"},
        {"a ROM in a folder", {"readme.txt", "games/deep/Game.bin"}, "games/deep/Game.bin", "Game.bin"},
        {"folders in name order, each before its own",
         {"b/x.bin", "a/z/y.bin", "a-b/w.bin"}, "a/z/y.bin", "y.bin"},
        {"a folder's files before its sub-folders'", {"a/z/y.bin", "a/x.a26"}, "a/x.a26", "x.a26"},
        {"folder names without regard to case", {"B/x.bin", "a/y.bin"}, "a/y.bin", "y.bin"},
        {"two files of one name stop 7-Zip", {"a/Game.bin", "b/Game.bin"}, "a/Game.bin", ""},
        {"nothing", {}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chooseRom(c.files), QLatin1String(c.folders));
        EXPECT_EQ(chooseRomFlattened(c.files), QLatin1String(c.flat));
        // The launch, searching the folder the archive unpacked to, finds that same file.
        QTemporaryDir temp;
        EXPECT_EQ(findUnpackedRom(unpacked(temp, c.files)), QLatin1String(c.folders));
    }
}

// What only the disk has: links, and folders named like ROMs.
TEST(RomChoice, OnTheDiskLinksToFilesCountAndFoldersAreNoRoms)
{
    QTemporaryDir temp;
    QTemporaryDir outside;
    const QString root = unpacked(temp, {"a/Inner.bin"});
    QDir().mkpath(root + QStringLiteral("/z.a26/Deep.bin"));
    QDir().mkpath(outside.filePath(QStringLiteral("far")));
    QFile(outside.filePath(QStringLiteral("far/Far.a26"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("far")), root + QStringLiteral("/0")));
    EXPECT_EQ(findUnpackedRom(root), QStringLiteral("a/Inner.bin"));

    ASSERT_TRUE(QFile::link(root + QStringLiteral("/a/Inner.bin"), root + QStringLiteral("/Top.bin")));
    EXPECT_EQ(findUnpackedRom(root), QStringLiteral("Top.bin"));
    EXPECT_EQ(findUnpackedRom(temp.filePath(QStringLiteral("missing"))), QString());
}

TEST(RomChoice, SubFoldersInSearchOrderWithoutFollowingLinks)
{
    QTemporaryDir temp;
    for (const char *folder : {"b", "A/z", "A/c", ".hidden", "a"})
        QDir().mkpath(temp.filePath(QLatin1String(folder)));
    QTemporaryDir outside;
    QDir().mkpath(outside.filePath(QStringLiteral("inner")));
    ASSERT_TRUE(QFile::link(outside.path(), temp.filePath(QStringLiteral("link"))));
    ASSERT_TRUE(QFile::link(temp.path(), temp.filePath(QStringLiteral("A/loop"))));
    EXPECT_EQ(romSearchFolders(temp.path()),
              (QStringList{".hidden", "A", "A/c", "A/z", "a", "b"}));
    EXPECT_EQ(romSearchFolders(temp.filePath(QStringLiteral("missing"))), QStringList());
}

// The launch abandoned: the search ends before the next folder, however far its ROM.
TEST(RomChoice, AStoppedSearchEndsAtTheNextFolder)
{
    QTemporaryDir temp;
    const QString root = unpacked(temp, {"a/readme.txt", "b/x/readme.txt", "z/Game.bin"});
    int asked = 0;
    EXPECT_EQ(findUnpackedRom(root, [&asked] { return ++asked > 2; }), QString());
    EXPECT_EQ(asked, 3); // the top level and "a" listed, then no more
    EXPECT_EQ(findUnpackedRom(root, [] { return false; }), QStringLiteral("z/Game.bin"));
}
