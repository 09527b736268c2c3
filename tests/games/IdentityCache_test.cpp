// The file that keeps what was read of each game between runs.

#include "games/IdentityCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cachetest {


// Builds a print of kind Rom from its parts; an empty SHA1, an empty member and an index of -1 are
// the defaults most entries below use.
RomPrint romPrint(qint64 size, quint32 crc, const QByteArray &sha1 = {}, const QString &member = {}, qint64 index = -1)
{
    RomPrint print;
    print.kind = RomPrint::Rom;
    print.size = size;
    print.crc = crc;
    print.sha1 = sha1;
    print.member = member;
    print.index = index;
    return print;
}

TEST(IdentityCache, KeepsEachFilesPrintUntilTheFileChanges)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sub/games.cache"));
    // Prints of the other two kinds carry no CRC, so the round trip must keep them by their kind
    // alone, and the TooLarge one by its size as well.
    RomPrint none;
    none.kind = RomPrint::NoRom;
    RomPrint large;
    large.kind = RomPrint::TooLarge;
    large.size = 1 << 30;
    // The names hold a tab, a newline and a percent sign, and the folder a non-ASCII letter, so
    // the saved form must carry such characters through save and load unchanged; the first
    // modified time needs far more than 32 bits.
    IdentityCache::Folder roms{
        {QStringLiteral("River.bin"), {4096, 1700000000123456789, romPrint(4096, 0xc3eb7e1e, QByteArray(20, '\x5a'))}},
        {QStringLiteral("odd\tname\nwith 100% of it.zip"),
         {300, 5, romPrint(8192, 0x0badf00d, {}, QStringLiteral("dir/Game 1.bin"), 3)}},
        {QStringLiteral("notes.zip"), {22, 6, none}},
        {QStringLiteral("huge.bin"), {1 << 30, 7, large}},
    };
    IdentityCache cache;
    cache.replaceFolder(QStringLiteral("/roms/é"), roms);
    // The "sub" folder does not exist in a fresh temporary folder, so this succeeds only if save
    // makes the folders on the way to the file.
    ASSERT_TRUE(cache.save(file));

    IdentityCache again;
    again.load(file);
    for (auto it = roms.cbegin(); it != roms.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // An entry is found by folder, file name, file size and modified time together, each equal
        // to what was saved.
        const RomPrint *kept = again.find(QStringLiteral("/roms/é"), it.key(), it->fileSize, it->modified);
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, it->print);
    }
    // Another size or time is another file; another folder knows nothing of these.
    EXPECT_FALSE(again.find(QStringLiteral("/roms/é"), QStringLiteral("River.bin"), 4097, 1700000000123456789));
    // A time one less than the saved one is already a miss; no nearness is allowed.
    EXPECT_FALSE(again.find(QStringLiteral("/roms/é"), QStringLiteral("River.bin"), 4096, 1700000000123456788));
    EXPECT_FALSE(again.find(QStringLiteral("/other"), QStringLiteral("River.bin"), 4096, 1700000000123456789));
    // Saving what is already there changes nothing.
    EXPECT_FALSE(again.replaceFolder(QStringLiteral("/roms/é"), roms));
}

TEST(IdentityCache, KeepsTheMostRecentFolders)
{
    IdentityCache cache;
    // kMaxFolders + 3 folders are added, so /f0, /f1 and /f2 are dropped and /f3 is the oldest one
    // still kept.
    for (int i = 0; i < IdentityCache::kMaxFolders + 3; ++i)
        cache.replaceFolder(QStringLiteral("/f%1").arg(i), {{QStringLiteral("a.bin"), {1, 1, romPrint(1, 1)}}});
    // The oldest identified again moves to the front instead of leaving.
    cache.mergeIntoFolder(QStringLiteral("/f3"), {{QStringLiteral("b.bin"), {2, 2, romPrint(2, 2)}}});
    EXPECT_EQ(cache.folderCount(), IdentityCache::kMaxFolders);
    EXPECT_FALSE(cache.find(QStringLiteral("/f2"), QStringLiteral("a.bin"), 1, 1));
    EXPECT_TRUE(cache.find(QStringLiteral("/f3"), QStringLiteral("a.bin"), 1, 1));
    EXPECT_TRUE(cache.find(QStringLiteral("/f3"), QStringLiteral("b.bin"), 2, 2));
    EXPECT_TRUE(cache.find(QStringLiteral("/f4"), QStringLiteral("a.bin"), 1, 1));
}

TEST(IdentityCache, ADamagedFileReadsAsEmptyOrKeepsItsSoundLines)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("games.cache"));
    IdentityCache cache;
    // Two entries, so damage to one line can be shown to leave the other readable.
    cache.replaceFolder(QStringLiteral("/roms"), {{QStringLiteral("a.bin"), {1, 2, romPrint(4096, 7)}},
                                                 {QStringLiteral("b.bin"), {3, 4, romPrint(2048, 8)}}});
    ASSERT_TRUE(cache.save(file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray good = in.readAll();
    in.close();

    const auto write = [&](const QByteArray &bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    QByteArray oneLineBroken = good;
    // Breaks a.bin's modified time and the field after it, so only that line should be dropped.
    oneLineBroken.replace("a.bin\t1\t2\tR", "a.bin\t1\tx\tQ");
    const struct
    {
        const char *what;
        QByteArray bytes;
        // Whether a.bin and b.bin are still found after loading; cutting five bytes off the end
        // reaches only b.bin's line, which is written after a.bin's.
        bool aKept, bKept;
    } cases[] = {
        {"whole", good, true, true},
        {"another version", QByteArray(good).replace(" 1\n", " 2\n"), false, false},
        {"junk", QByteArray(5000, '\t'), false, false},
        {"cut in the middle of a line", good.left(good.size() - 5), true, false},
        {"one line broken", oneLineBroken, false, true},
        {"empty", "", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        // A fresh cache for each case, so nothing read in an earlier case can be found.
        IdentityCache read;
        read.load(file);
        EXPECT_EQ(read.find(QStringLiteral("/roms"), QStringLiteral("a.bin"), 1, 2) != nullptr, c.aKept);
        EXPECT_EQ(read.find(QStringLiteral("/roms"), QStringLiteral("b.bin"), 3, 4) != nullptr, c.bKept);
    }
    IdentityCache missing;
    // A file that does not exist loads as no folders at all.
    missing.load(dir.filePath(QStringLiteral("none")));
    EXPECT_EQ(missing.folderCount(), 0);
}

} // namespace cachetest
