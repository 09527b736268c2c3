// The options the launcher leaves at their defaults, each doing what its name says.

#include "UnzipTestSupport.h"

#include <QDateTime>

using namespace unziptest;

namespace {

class UnzipOptions : public UnzipTest
{
protected:
    QString target() const { return path(QStringLiteral("_tmp")); }
    QString in(const QString &name) const { return target() + QLatin1Char('/') + name; }

    static void setTime(const QString &file, const QDateTime &when)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
};

TEST_F(UnzipOptions, PromptOverwriteAsksForEachExistingFileAndObeysTheAnswer)
{
    makeZip(QStringLiteral("four.zip"), {{QStringLiteral("a.bin"), "new a"}, {QStringLiteral("b.bin"), "new b"},
                                         {QStringLiteral("c.bin"), "new c"}, {QStringLiteral("d.bin"), "new d"},
                                         {QStringLiteral("fresh.bin"), "new fresh"}});
    for (const char *name : {"a.bin", "b.bin", "c.bin", "d.bin"})
        writeFile(in(QString::fromLatin1(name)), "old");
    m_prompts.queueMessage(PromptAnswer::No);     // a: 100, kept
    m_prompts.queueMessage(PromptAnswer::Yes);    // b: 102, replaced
    m_prompts.queueMessage(PromptAnswer::Cancel); // c: 104, kept, and no more questions

    CGUnzipFiles unz(m_module);
    unz.PromptOverwrite(true);
    // The run is expected to give 0 even though one question was cancelled.
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("four.zip")), target()), 0);

    EXPECT_EQ(readFile(in(QStringLiteral("a.bin"))), QByteArray("old"));
    EXPECT_EQ(readFile(in(QStringLiteral("b.bin"))), QByteArray("new b"));
    EXPECT_EQ(readFile(in(QStringLiteral("c.bin"))), QByteArray("old"));
    EXPECT_EQ(readFile(in(QStringLiteral("d.bin"))), QByteArray("old"));
    EXPECT_EQ(readFile(in(QStringLiteral("fresh.bin"))), QByteArray("new fresh")) << "a new file needs no question";
    // Exactly three questions, one per answer, show that d.bin and fresh.bin were never asked
    // about. The second question must name b.bin by its full path in the target.
    ASSERT_EQ(m_prompts.calls().size(), 3);
    EXPECT_EQ(m_prompts.calls().at(1).question.kind, UserQuestion::Overwrite);
    EXPECT_EQ(m_prompts.calls().at(1).question.file, in(QStringLiteral("b.bin")));
}

TEST_F(UnzipOptions, WithoutOverWriteFilesExistingFilesStay)
{
    makeZip(QStringLiteral("two.zip"), {{QStringLiteral("a.bin"), "new a"}, {QStringLiteral("b.bin"), "new b"}});
    writeFile(in(QStringLiteral("a.bin")), "old");
    CGUnzipFiles unz(m_module);
    unz.OverWriteFiles(false);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("two.zip")), target()), 0);
    EXPECT_EQ(readFile(in(QStringLiteral("a.bin"))), QByteArray("old"));
    EXPECT_EQ(readFile(in(QStringLiteral("b.bin"))), QByteArray("new b"));
    EXPECT_TRUE(m_prompts.calls().isEmpty());
}

TEST_F(UnzipOptions, WithoutHonorDirectoriesEveryFileLandsAtTheTop)
{
    // makeZip stores the two files from src-deep, the folder named after deep.zip's base name. The
    // second zip run adds folder a with -r, which also puts directory entries for a/ and a/b/ into
    // the archive.
    makeZip(QStringLiteral("deep.zip"), {{QStringLiteral("a/b/c.bin"), "c"}, {QStringLiteral("d/e.a26"), "e"}});
    runZip(path(QStringLiteral("src-deep")), {QStringLiteral("-r"), path(QStringLiteral("deep.zip")), QStringLiteral("a")});
    CGUnzipFiles unz(m_module);
    unz.HonorDirectories(false);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("deep.zip")), target()), 0);
    // Without directories, both names lose their folders, so only the two base names are expected
    // below the target.
    EXPECT_EQ(filesBelow(target()), (QStringList {QStringLiteral("c.bin"), QStringLiteral("e.a26")}));
}

TEST_F(UnzipOptions, TestZipChecksWithoutWriting)
{
    const QByteArray rom = romBytes(3000, 30);
    // -0 stores the entry uncompressed, so the ROM's bytes appear verbatim in the archive and can
    // be found by their content.
    makeZip(QStringLiteral("good.zip"), {{QStringLiteral("a.bin"), rom}}, {QStringLiteral("-0")});
    QByteArray bad = readFile(path(QStringLiteral("good.zip")));
    // A 16-byte run from inside the ROM locates the stored data. Flipping its lowest bit corrupts
    // the content but no header, so only the CRC check can catch it.
    const qsizetype at = bad.indexOf(rom.mid(1000, 16));
    bad[at] = static_cast<char>(bad[at] ^ 1);
    writeFile(path(QStringLiteral("bad.zip")), bad);

    CGUnzipFiles unz(m_module);
    unz.TestZip(true);
    // Level 0 makes the message name each tested entry, which is what the first check reads.
    unz.MessageLevel(0);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("good.zip")), target()), 0);
    EXPECT_TRUE(unz.GetLastMessage().contains(QStringLiteral("testing: a.bin"))) << unz.GetLastMessage().toStdString();
    // The corrupt copy gives 2, and neither run creates the target folder, since testing writes
    // nothing.
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("bad.zip")), target()), 2);
    EXPECT_FALSE(QFileInfo::exists(target()));
}

TEST_F(UnzipOptions, NewerOptionsCompareTimes)
{
    // 12:00:00 is an even second, so it survives zip's two-second DOS timestamps unchanged and can
    // be compared exactly afterwards.
    const QDateTime entryTime(QDate(2020, 1, 1), QTime(12, 0, 0));
    const QString source = path(QStringLiteral("src"));
    // All three entries get entryTime before zipping, so the archive records that time for each of
    // them.
    for (const char *name : {"older.bin", "newer.bin", "missing.bin"}) {
        writeFile(source + QLatin1Char('/') + QString::fromLatin1(name), "from the archive");
        setTime(source + QLatin1Char('/') + QString::fromLatin1(name), entryTime);
    }
    runZip(source, {path(QStringLiteral("times.zip")), QStringLiteral("older.bin"), QStringLiteral("newer.bin"),
                    QStringLiteral("missing.bin")});

    // freshen selects ExtractNewer, otherwise ExtractOnlyNewer. ExtractOnlyNewer also creates
    // missing.bin, while ExtractNewer only refreshes files already on disk, so its missing.bin
    // stays absent.
    struct Case
    {
        const char *option;
        bool freshen;
        QByteArray older, newer, missing; // contents afterwards; empty = absent
    } const cases[] = {
        {"ExtractOnlyNewer", false, "from the archive", "on disk", "from the archive"},
        {"ExtractNewer", true, "from the archive", "on disk", ""},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty target, so a missing.bin written by the first case cannot
        // affect the second.
        QDir(target()).removeRecursively();
        // older.bin is a day older than the entry and newer.bin a day newer. In both cases only
        // older.bin is replaced, and newer.bin keeps "on disk".
        writeFile(in(QStringLiteral("older.bin")), "on disk");
        setTime(in(QStringLiteral("older.bin")), entryTime.addDays(-1));
        writeFile(in(QStringLiteral("newer.bin")), "on disk");
        setTime(in(QStringLiteral("newer.bin")), entryTime.addDays(1));

        CGUnzipFiles unz(m_module);
        // Overwriting is off, yet older.bin is expected to be replaced, so the time option alone
        // decides here.
        unz.OverWriteFiles(false);
        if (c.freshen)
            unz.ExtractNewer(true);
        else
            unz.ExtractOnlyNewer(true);
        EXPECT_EQ(unz.Unzip(path(QStringLiteral("times.zip")), target()), 0) << c.option;

        EXPECT_EQ(readFile(in(QStringLiteral("older.bin"))), c.older) << c.option;
        EXPECT_EQ(readFile(in(QStringLiteral("newer.bin"))), c.newer) << c.option;
        // readFile returns an empty array for a file it cannot open, which is how an absent
        // missing.bin matches the empty expectation.
        EXPECT_EQ(readFile(in(QStringLiteral("missing.bin"))), c.missing) << c.option;
        // The replaced older.bin takes the entry's time, not the time of extraction.
        EXPECT_EQ(QFileInfo(in(QStringLiteral("older.bin"))).lastModified(), entryTime) << "the entry's time is kept";
    }
}

TEST_F(UnzipOptions, SpaceToUnderScoreRenamesEveryComponent)
{
    makeZip(QStringLiteral("spaces.zip"), {{QStringLiteral("my games/space invaders.bin"), "si"}});
    CGUnzipFiles unz(m_module);
    // Both the folder and the file name have their spaces replaced: "my games/space invaders.bin"
    // becomes "my_games/space_invaders.bin".
    unz.SpaceToUnderScore(true);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("spaces.zip")), target()), 0);
    EXPECT_EQ(filesBelow(target()), QStringList {QStringLiteral("my_games/space_invaders.bin")});
}

TEST_F(UnzipOptions, ConvertCRtoCRLFChangesTextEntriesOnly)
{
    const QByteArray rom = romBytes(2000, 31);
    makeZip(QStringLiteral("mixed.zip"), {{QStringLiteral("notes.txt"), "one\ntwo\r\nthree\rfour\n"},
                                          {QStringLiteral("game.bin"), rom}});
    CGUnzipFiles unz(m_module);
    // Traced on notes.txt: a lone \n becomes \r\n, the existing \r\n stays as it is without
    // gaining a second \r, and the bare \r after "three" becomes \r\n. game.bin holds binary bytes
    // and must come out byte for byte.
    unz.ConvertCRtoCRLF(true);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("mixed.zip")), target()), 0);
    EXPECT_EQ(readFile(in(QStringLiteral("notes.txt"))), QByteArray("one\r\ntwo\r\nthree\r\nfour\r\n"));
    EXPECT_EQ(readFile(in(QStringLiteral("game.bin"))), rom);
}

TEST_F(UnzipOptions, MessageLevelZeroReportsEveryEntry)
{
    makeZip(QStringLiteral("game.zip"), {{QStringLiteral("dir/a.bin"), romBytes(500, 32)}});
    CGUnzipFiles unz(m_module);
    // At level 0 the message begins with the Archive line, with two spaces after the colon. It
    // also holds a line ending in ": " plus the full extracted path.
    unz.MessageLevel(0);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("game.zip")), target()), 0);
    const QString message = unz.GetLastMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Archive:  ") + path(QStringLiteral("game.zip")))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral(": ") + in(QStringLiteral("dir/a.bin")) + "\n")) << message.toStdString();
}

TEST_F(UnzipOptions, OptionsThatWriteNoFiles)
{
    makeZip(QStringLiteral("game.zip"), {{QStringLiteral("readme.txt"), "Hello from the archive\n"}});
    // -z reads the archive comment from standard input, and the line holding only a dot ends it.
    runZip(path(QStringLiteral("src-game")), {QStringLiteral("-z"), path(QStringLiteral("game.zip"))},
           "A comment for the archive\n.\n");

    // set is a plain function pointer, which the captureless lambdas below convert to.
    struct Case
    {
        const char *option;
        void (*set)(CGUnzipFiles &);
        const char *printed;
    } const cases[] = {
        {"WriteToStdOut", [](CGUnzipFiles &u) { u.WriteToStdOut(true); }, "Hello from the archive\n"},
        {"ExtractList", [](CGUnzipFiles &u) { u.ExtractList(1); }, "readme.txt"},
        {"DisplayComment", [](CGUnzipFiles &u) { u.DisplayComment(true); }, "A comment for the archive"},
    };
    for (const Case &c : cases) {
        // A fresh CGUnzipFiles for each case keeps one option from carrying over into the next.
        CGUnzipFiles unz(m_module);
        c.set(unz);
        EXPECT_EQ(unz.Unzip(path(QStringLiteral("game.zip")), target()), 0) << c.option;
        EXPECT_TRUE(unz.GetLastMessage().contains(QString::fromLatin1(c.printed))) << c.option << ": "
                                                                                   << unz.GetLastMessage().toStdString();
        // None of the three options writes files, so the target folder must never appear.
        EXPECT_FALSE(QFileInfo::exists(target())) << c.option;
    }
}

} // namespace
