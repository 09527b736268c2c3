// Archives that try to write outside the extraction folder, damaged archives, a full disk:
// nothing lands outside, the result is nonzero, nothing crashes, no partial file stays.

#include "UnzipTestSupport.h"

#include <csignal>
#include <sys/resource.h>

using namespace unziptest;

namespace {

// Damage can turn on an entry's encryption flag; whoever is asked declines.
class DecliningPrompts final : public UserQuestions
{
public:
    // Answers No to every question, and askText returns an empty answer, which declines a
    // password; a damaged entry that asks for one is then skipped and not waited on.
    PromptAnswer ask(const UserQuestion &) override
    {
        return PromptAnswer::No;
    }
    QString askText(const UserQuestion &) override { return {}; }
};

// Extraction goes into box/inner/_tmp, so anything written higher up still lands inside box and
// can be found there.
class UnzipHostile : public UnzipTest
{
protected:
    // Extraction happens two levels down, so escapes by ".." or "/" would show in `path("")`.
    QString target() const { return path(QStringLiteral("box/inner/_tmp")); }

    // Every file under box whose path, relative to box, does not start with inner/_tmp/.
    QStringList everythingOutsideTheTarget() const
    {
        QStringList outside;
        for (const QString &file : filesBelow(path(QStringLiteral("box")))) {
            if (!file.startsWith(QStringLiteral("inner/_tmp/")))
                outside << file;
        }
        return outside;
    }
};

// Each placeholder is exactly as long as its hostile name, so renameEntries can swap the bytes in
// place. A climbing or absolute name has its leading parts removed, lands inside the target, and
// gives result 1 with a warning in the message.
TEST_F(UnzipHostile, EntryNamesThatClimbOutAreKeptInside)
{
    struct Case
    {
        QByteArray placeholder;
        QByteArray hostile;
        QString landsAt;
    } const cases[] = {
        {"xx_evil.bin", "../evil.bin", QStringLiteral("evil.bin")},
        {"xabs/evil.bin", "/abs/evil.bin", QStringLiteral("abs/evil.bin")},
        {"sub/xx/xx/evil2.bin", "sub/../../evil2.bin", QStringLiteral("sub/evil2.bin")},
        {"xxxxxxevil3.bin", "..\\..\\evil3.bin", QStringLiteral("evil3.bin")},
        {"xxxevil4.bin", "C:\\evil4.bin", QStringLiteral("evil4.bin")},
        {"xxxxxxxxxxxxxxxevil5.bin", "../../../../../evil5.bin", QStringLiteral("evil5.bin")},
    };
    for (const Case &c : cases) {
        // The ROM seed is the placeholder's length, so each case's contents differ.
        const QByteArray rom = romBytes(1000, c.placeholder.size());
        const QString archive = QStringLiteral("hostile.zip");
        // Old archives and results are removed, so each case starts from nothing.
        QFile::remove(path(archive));
        QDir(path(QStringLiteral("box"))).removeRecursively();
        makeZip(archive, {{QString::fromLatin1(c.placeholder), rom}});
        renameEntries(path(archive), c.placeholder, c.hostile);

        CGUnzipFiles unz(m_module);
        const int result = unz.Unzip(path(archive), target());

        EXPECT_EQ(result, 1) << c.hostile.toStdString() << ": a warning";
        EXPECT_EQ(everythingOutsideTheTarget(), QStringList()) << c.hostile.toStdString();
        EXPECT_EQ(filesBelow(target()), QStringList {c.landsAt}) << c.hostile.toStdString();
        EXPECT_EQ(readFile(target() + QLatin1Char('/') + c.landsAt), rom);
        EXPECT_TRUE(unz.GetLastMessage().contains(QStringLiteral("warning"))) << unz.GetLastMessage().toStdString();
    }
}

// runZip with -y stores dir and passwd as links, and the archive also gets dir/evil.bin. The run
// gives 1, neither link is created, and evil.bin lands in a real folder inside the target.
TEST_F(UnzipHostile, SymbolicLinksAreNotCreated)
{
    // "dir" is a link to a folder outside in the archive, then "dir/evil.bin" follows it.
    const QString linkSource = path(QStringLiteral("linksource"));
    QDir().mkpath(linkSource);
    ASSERT_TRUE(QFile::link(path(QStringLiteral("box")), linkSource + QStringLiteral("/dir")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), linkSource + QStringLiteral("/passwd")));
    runZip(linkSource, {QStringLiteral("-y"), path(QStringLiteral("links.zip")), QStringLiteral("dir"), QStringLiteral("passwd")});
    makeZip(QStringLiteral("links.zip"), {{QStringLiteral("dir/evil.bin"), romBytes(100, 20)}});

    CGUnzipFiles unz(m_module);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("links.zip")), target()), 1);

    EXPECT_FALSE(QFileInfo(target() + QStringLiteral("/passwd")).isSymLink());
    EXPECT_FALSE(QFileInfo(target() + QStringLiteral("/dir")).isSymLink());
    EXPECT_EQ(filesBelow(target()), QStringList {QStringLiteral("dir/evil.bin")});
    EXPECT_EQ(everythingOutsideTheTarget(), QStringList());
}

// Cut-short, non-zip, empty, folder and missing archives each give 9, write nothing, and leave a
// message.
TEST_F(UnzipHostile, ArchivesThatAreNoZipOrCutShortGiveNineAndWriteNothing)
{
    makeZip(QStringLiteral("good.zip"), {{QStringLiteral("a.bin"), romBytes(20000, 21)}, {QStringLiteral("b.bin"), romBytes(20000, 22)}});
    const QByteArray good = readFile(path(QStringLiteral("good.zip")));
    writeFile(path(QStringLiteral("half.zip")), good.left(good.size() / 2));
    // Only the last 10 bytes are cut, which leaves all the entry data but not the end of the
    // archive.
    writeFile(path(QStringLiteral("nearly.zip")), good.left(good.size() - 10));
    writeFile(path(QStringLiteral("text.zip")), "PK but not really a zip archive\n");
    writeFile(path(QStringLiteral("empty.zip")), QByteArray());
    QDir().mkpath(path(QStringLiteral("folder.zip")));

    for (const char *name : {"half.zip", "nearly.zip", "text.zip", "empty.zip", "folder.zip", "absent.zip"}) {
        CGUnzipFiles unz(m_module);
        EXPECT_EQ(unz.Unzip(path(QString::fromLatin1(name)), target()), 9) << name;
        EXPECT_TRUE(filesBelow(target()).isEmpty()) << name;
        EXPECT_FALSE(unz.GetLastMessage().isEmpty()) << name;
    }
}

TEST_F(UnzipHostile, ACrcErrorLeavesNoPartialFileAndKeepsTheOldOne)
{
    const QByteArray rom = romBytes(6000, 23);
    makeZip(QStringLiteral("bad.zip"), {{QStringLiteral("a.bin"), rom}, {QStringLiteral("b.bin"), romBytes(100, 24)}},
            {QStringLiteral("-0")});
    QByteArray bytes = readFile(path(QStringLiteral("bad.zip")));
    // The 16 bytes at offset 3000 are searched for because an uncompressed entry holds them
    // unchanged; a position of 0 or below would mean they were not found.
    const qsizetype at = bytes.indexOf(rom.mid(3000, 16));
    ASSERT_GT(at, 0);
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    writeFile(path(QStringLiteral("bad.zip")), bytes);
    // a.bin from an earlier run must survive, which shows the damaged data was not written over
    // it.
    writeFile(target() + QStringLiteral("/a.bin"), "from the last launch");

    CGUnzipFiles unz(m_module);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("bad.zip")), target()), 2);

    EXPECT_EQ(readFile(target() + QStringLiteral("/a.bin")), QByteArray("from the last launch"));
    EXPECT_EQ(filesBelow(target()), (QStringList {QStringLiteral("a.bin"), QStringLiteral("b.bin")}))
        << "the sound entry still comes out; no temporary file stays";
    EXPECT_TRUE(unz.GetLastMessage().contains(QStringLiteral("a.bin")));
}

// Every fifth byte of a good archive is damaged in turn. The result must never be negative,
// nothing may land outside the target, and no file whose name starts with a dot may stay behind.
TEST_F(UnzipHostile, DamageAnywhereNeverCrashesNorWritesOutside)
{
    makeZip(QStringLiteral("good.zip"), {{QStringLiteral("dir/a.bin"), QByteArray(3000, 'a') + romBytes(500, 25)},
                                         {QStringLiteral("b.txt"), QByteArray("line\n").repeated(200)}});
    const QByteArray good = readFile(path(QStringLiteral("good.zip")));
    DecliningPrompts declining;
    // Uses the real library with DecliningPrompts, so damage that makes an entry look encrypted is
    // declined rather than waiting on a scripted answer.
    CodeModule module(declining, QStringLiteral(KELPA_UNZIP32_PATH));
    for (qsizetype at = 0; at < good.size(); at += 5) {
        QByteArray damaged = good;
        damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
        writeFile(path(QStringLiteral("damaged.zip")), damaged);
        // Clears box on each pass so that files from one damaged archive are not counted for the
        // next.
        QDir(path(QStringLiteral("box"))).removeRecursively();

        CGUnzipFiles unz(module);
        const int result = unz.Unzip(path(QStringLiteral("damaged.zip")), target());

        EXPECT_GE(result, 0) << "byte " << at;
        EXPECT_EQ(everythingOutsideTheTarget(), QStringList()) << "byte " << at;
        for (const QString &file : filesBelow(target()))
            EXPECT_FALSE(QFileInfo(file).fileName().startsWith(QLatin1Char('.'))) << "byte " << at << ": " << file.toStdString();
    }
}

// With a 64 KiB file-size limit, big.bin (200000 bytes) fails part way. The run gives 50, stops
// there, and leaves neither a partial big.bin nor later.bin.
TEST_F(UnzipHostile, AFailedWriteGivesFiftyAndLeavesNoPartialFile)
{
    // A file-size limit stands in for a full disk: the write fails part way.
    makeZip(QStringLiteral("big.zip"), {{QStringLiteral("small.bin"), romBytes(1000, 26)},
                                        {QStringLiteral("big.bin"), romBytes(200000, 27)},
                                        {QStringLiteral("later.bin"), romBytes(1000, 28)}});
    // SIGXFSZ is ignored, so going over the limit makes the write fail instead of ending the test
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    CGUnzipFiles unz(m_module);
    const int result = unz.Unzip(path(QStringLiteral("big.zip")), target());

    // The limit and handler are restored before any check, so test output is written without the
    // limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result, 50);
    EXPECT_EQ(filesBelow(target()), QStringList {QStringLiteral("small.bin")}) << "stops at the failure, nothing partial";
    EXPECT_TRUE(unz.GetLastMessage().contains(QStringLiteral("big.bin")));
}

} // namespace
