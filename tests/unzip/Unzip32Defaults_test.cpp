// What the launcher relies on, with the options it never changes: folders kept,
// files replaced silently, the extraction folder created.

#include "UnzipTestSupport.h"

using namespace unziptest;

namespace {

class UnzipDefaults : public UnzipTest
{
};

// An entry's folder path is kept, and every missing level of the target is created. No question is
// asked, and at message level 2 a clean run prints nothing.
TEST_F(UnzipDefaults, RomInsideAFolderLandsInTheSameSubFolderOfAMissingExtractionFolder)
{
    const QByteArray rom = romBytes(8192, 1);
    const QByteArray notes = "Play with the left joystick.\n";
    makeZip(QStringLiteral("game.zip"), {{QStringLiteral("Pitfall/pitfall.bin"), rom},
                                         {QStringLiteral("readme.txt"), notes}});
    // Three levels of the target are missing, so folder creation must be recursive.
    const QString target = path(QStringLiteral("program/deeper/_tmp")); // no part of it exists yet

    CGUnzipFiles unz(m_module);
    const int result = unz.Unzip(path(QStringLiteral("game.zip")), target);

    EXPECT_EQ(result, 0) << unz.GetLastMessage().toStdString();
    // filesBelow gives paths relative to the folder, in the order shown here.
    EXPECT_EQ(filesBelow(target), (QStringList {QStringLiteral("Pitfall/pitfall.bin"), QStringLiteral("readme.txt")}));
    EXPECT_EQ(readFile(target + QStringLiteral("/Pitfall/pitfall.bin")), rom);
    EXPECT_EQ(readFile(target + QStringLiteral("/readme.txt")), notes);
    EXPECT_TRUE(m_prompts.calls().isEmpty());
    EXPECT_TRUE(unz.GetLastMessage().isEmpty()) << "the default message level prints only problems";
}

// Files that already exist are replaced without a prompt, and no extra files are left next to
// them.
TEST_F(UnzipDefaults, ExistingFilesAreReplacedWithoutAQuestion)
{
    const QByteArray rom = romBytes(4096, 2);
    makeZip(QStringLiteral("game.zip"), {{QStringLiteral("combat.bin"), rom}, {QStringLiteral("sub/b.a26"), rom}});
    const QString target = path(QStringLiteral("_tmp"));
    // The old file is longer than the new one, so equal contents after the run show that the old
    // tail is gone too.
    writeFile(target + QStringLiteral("/combat.bin"), "an older, longer file left from the last launch ....");
    writeFile(target + QStringLiteral("/sub/b.a26"), "x");

    CGUnzipFiles unz(m_module);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("game.zip")), target), 0);

    EXPECT_EQ(readFile(target + QStringLiteral("/combat.bin")), rom);
    EXPECT_EQ(readFile(target + QStringLiteral("/sub/b.a26")), rom);
    EXPECT_TRUE(m_prompts.calls().isEmpty());
    EXPECT_EQ(filesBelow(target).size(), 2) << "no temporary files left beside them";
}

// An empty archive name or folder falls back to the one used last, and each argument falls back on
// its own. After the runs the properties hold the last values used.
TEST_F(UnzipDefaults, EmptyArgumentsReuseThePreviousArchiveAndFolder)
{
    makeZip(QStringLiteral("first.zip"), {{QStringLiteral("a.bin"), romBytes(100, 3)}});
    makeZip(QStringLiteral("second.zip"), {{QStringLiteral("b.bin"), romBytes(100, 4)}});
    CGUnzipFiles unz(m_module);
    ASSERT_EQ(unz.Unzip(path(QStringLiteral("first.zip")), path(QStringLiteral("one"))), 0);
    // Deleting the folder first lets the next run's files show that the old folder was used again.
    QDir(path(QStringLiteral("one"))).removeRecursively();

    EXPECT_EQ(unz.Unzip(QString(), QString()), 0);
    EXPECT_EQ(filesBelow(path(QStringLiteral("one"))), QStringList {QStringLiteral("a.bin")});

    // Each argument on its own: a new archive into the old folder, then the old archive elsewhere.
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("second.zip")), QString()), 0);
    EXPECT_EQ(filesBelow(path(QStringLiteral("one"))), (QStringList {QStringLiteral("a.bin"), QStringLiteral("b.bin")}));
    EXPECT_EQ(unz.Unzip(QString(), path(QStringLiteral("two"))), 0);
    EXPECT_EQ(filesBelow(path(QStringLiteral("two"))), QStringList {QStringLiteral("b.bin")});
    EXPECT_EQ(unz.ZipFileName(), path(QStringLiteral("second.zip")));
    EXPECT_EQ(unz.ExtractDir(), path(QStringLiteral("two")));
}

// A missing file and a text file both give 9 and leave a non-empty message; an archive that can be
// read gives 0.
TEST_F(UnzipDefaults, ResultCodesTellFailuresApart)
{
    writeFile(path(QStringLiteral("notes.zip")), "this is a text file with a zip name\n");
    makeZip(QStringLiteral("empty-source.zip"), {{QStringLiteral("a.bin"), romBytes(10, 5)}});

    struct Case
    {
        const char *archive;
        int result;
    } const cases[] = {
        {"missing.zip", 9},
        {"notes.zip", 9},
        {"empty-source.zip", 0},
    };
    for (const Case &c : cases) {
        CGUnzipFiles unz(m_module);
        EXPECT_EQ(unz.Unzip(path(QString::fromLatin1(c.archive)), path(QStringLiteral("out"))), c.result) << c.archive;
        if (c.result != 0)
            EXPECT_FALSE(unz.GetLastMessage().isEmpty()) << "a failure is explained: " << c.archive;
    }
}

} // namespace
