// The 16 MB limit on an archive's ROM entries, at its very edge: added up as a listing gives
// the sizes, and through real zips and real 7z archives.

#include "archive/RomLimit.h"
#include "archive/SevenZip.h"
#include "archive/ZipRoms.h"

#include "unzip/UnzipTestSupport.h"

#include <QProcess>

namespace {

// A short name for the limit, used by every case in this file.
constexpr quint64 kLimit = kMaxUnpackedRomBytes;

// One archive to build: its ROM entries, and whether the limit refuses them.
struct LimitCase
{
    const char *what;
    QList<QPair<QString, quint64>> entries; // ROM entries and their sizes
    bool tooLarge;
};

// The edge itself: every case sits a byte from it.
const QList<LimitCase> &limitCases()
{
    // Built once and shared by the zip and 7-Zip tests, so both kinds of archive meet the same
    // edge.
    static const QList<LimitCase> cases{
        {"one entry at the limit", {{"Game.bin", kLimit}}, false},
        {"one entry a byte over", {{"Game.bin", kLimit + 1}}, true},
        {"two entries at the limit together", {{"A.bin", kLimit / 2}, {"b/B.a26", kLimit / 2}}, false},
        {"two entries a byte over together", {{"A.bin", kLimit / 2}, {"b/B.a26", kLimit / 2 + 1}}, true},
    };
    return cases;
}

} // namespace

// Feeds sizes one by one to RomSizeTally and checks both its final verdict and each add's return
// value.
TEST(RomLimit, TallyRefusesTheFirstByteOverOneOrAll)
{
    const struct
    {
        const char *what;
        QList<quint64> sizes;
        bool tooLarge;
    } cases[] = {
        {"nothing", {}, false},
        {"empty entries", {0, 0}, false},
        {"one at the limit", {kLimit}, false},
        {"one a byte over", {kLimit + 1}, true},
        {"two at the limit together", {kLimit - 1, 1}, false},
        {"two a byte over together", {kLimit, 1}, true},
        {"three a byte over together", {kLimit / 2, kLimit / 2, 1}, true},
        {"one too large among small ones", {1, ~quint64(0), 1}, true},
        {"sizes that would wrap the sum", {~quint64(0), ~quint64(0), 2}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RomSizeTally tally;
        bool accepted = true;
        for (const quint64 size : c.sizes)
            accepted = tally.add(size) && accepted;
        // The last case adds two maximal sizes and 2, which would wrap a 64-bit sum to zero. The
        // tally must still report the archive as too large.
        EXPECT_EQ(tally.tooLarge(), c.tooLarge);
        EXPECT_EQ(accepted, !c.tooLarge);
    }
}

// Builds each limit case as a real archive inside the UnzipTest fixture's temporary folder.
class RomLimitArchives : public unziptest::UnzipTest
{
protected:
    // The entries' files, zeros of their sizes, in a folder of their own.
    QString stage(const LimitCase &c)
    {
        const QString source = path(QStringLiteral("stage"));
        // Clears the previous case's files so each archive holds only its own entries.
        QDir(source).removeRecursively();
        for (const auto &[name, size] : c.entries)
            unziptest::writeFile(source + QLatin1Char('/') + name, QByteArray(qsizetype(size), '\0'));
        return source;
    }
    QStringList names(const LimitCase &c) const
    {
        QStringList names;
        for (const auto &entry : c.entries)
            names << entry.first;
        return names;
    }
};

TEST_F(RomLimitArchives, ARealZipIsRefusedFromTheFirstByteOver)
{
    for (const LimitCase &c : limitCases()) {
        SCOPED_TRACE(c.what);
        const QString archive = path(QStringLiteral("Game.zip"));
        QFile::remove(archive);
        // Runs zip in the stage folder with the archive path followed by relative names, so
        // entries keep paths like "b/B.a26".
        unziptest::runZip(stage(c), QStringList{archive} + names(c));
        const QString out = path(QStringLiteral("out"));
        QDir(out).removeRecursively();
        QDir().mkpath(out);

        // Unpacks through the fixture's m_module into a freshly emptied out folder. The message is
        // printed if the outcome differs.
        const ZipRomUnpack unpack = unpackZipRoms(m_module, archive, out);
        EXPECT_EQ(unpack.outcome, c.tooLarge ? ZipRomUnpack::TooLarge : ZipRomUnpack::Unpacked)
            << unpack.message.toStdString();
        // A refused archive must leave nothing unpacked. An accepted one must leave every entry,
        // compared with the names sorted.
        EXPECT_EQ(filesBelow(out), c.tooLarge ? QStringList() : [&] {
            QStringList sorted = names(c);
            sorted.sort();
            return sorted;
        }());
    }
}

TEST_F(RomLimitArchives, ARealSevenZipListingIsRefusedFromTheFirstByteOver)
{
    // This test needs 7-Zip installed and fails rather than skips without it.
    const QString sevenZip = findSevenZip(QString());
    ASSERT_FALSE(sevenZip.isEmpty()) << "7-Zip is needed";
    for (const LimitCase &c : limitCases()) {
        SCOPED_TRACE(c.what);
        const QString archive = path(QStringLiteral("Game.7z"));
        QFile::remove(archive);
        QProcess make;
        make.setWorkingDirectory(stage(c));
        // "a" adds the named files relative to the working directory, and "-bd" turns off the
        // progress indicator.
        make.start(sevenZip, QStringList{QStringLiteral("a"), QStringLiteral("-bd"), archive} + names(c));
        ASSERT_TRUE(make.waitForFinished(60000));
        ASSERT_EQ(make.exitCode(), 0) << make.readAll().toStdString();

        QProcess list;
        list.start(sevenZip, sevenZipListArguments(archive));
        ASSERT_TRUE(list.waitForFinished(30000));
        ASSERT_EQ(list.exitCode(), 0);
        // Only the listing is judged here; the archive itself is never unpacked.
        EXPECT_EQ(sevenZipRomsTooLarge(parseSevenZipListing(QString::fromUtf8(list.readAllStandardOutput()))),
                  c.tooLarge);
    }
}
