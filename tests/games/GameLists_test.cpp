// The favourites and the recent games, each in its own file beside the settings: any file name
// survives the trip, a damaged file reads as what can be read of it, a change made by another
// launcher is kept (even one made at the same moment, or under the file's lock), and a file
// that cannot be written says why.

#include "games/Favourites.h"
#include "support/SmallDisk.h"
#include "games/GameNameFile.h"
#include "games/RecentGames.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Names a collection holds that a line-based file could get wrong.
const QStringList kHostileListNames{
    QStringLiteral("a=b.bin"),
    QStringLiteral("semi;colon.bin"),
    QStringLiteral("[General].bin"),
    QStringLiteral("\"quoted\" 'twice'.bin"),
    QStringLiteral("Ação no Espaço.a26"),
    QStringLiteral("川.zip"),
    QStringLiteral("  two leading blanks.bin"),
    QStringLiteral("a trailing blank.bin "),
    QStringLiteral(" "),
    QStringLiteral("#1 hit.bin"),
    QStringLiteral("100% & %41.bin"),
    QStringLiteral("tab\there.bin"),
    QStringLiteral("line\nbreak.bin"),
    QStringLiteral("cr\rhere.7z"),
    QStringLiteral("back\\slash.bin"),
};

QByteArray listFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeListFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST(GameLists, AnyFileNameSurvivesTheFile)
{
    QTemporaryDir dir;
    const QString favouritesFile = dir.filePath(QStringLiteral("favourites.txt"));
    const QString recentFile = dir.filePath(QStringLiteral("recent-games.txt"));
    {
        Favourites favourites(favouritesFile);
        RecentGames recent(recentFile);
        SaveFailure error;
        for (const QString &name : kHostileListNames) {
            ASSERT_TRUE(favourites.set(name, true, &error)) << englishReason(error).toStdString();
            ASSERT_TRUE(recent.add(name, &error)) << englishReason(error).toStdString();
        }
    }
    const Favourites favourites(favouritesFile);
    for (const QString &name : kHostileListNames)
        EXPECT_TRUE(favourites.contains(name)) << name.toStdString();
    EXPECT_FALSE(favourites.contains(QStringLiteral("two leading blanks.bin")));
    QStringList newestFirst(kHostileListNames.crbegin(), kHostileListNames.crbegin() + RecentGames::Limit);
    EXPECT_EQ(RecentGames(recentFile).entries(), newestFirst);

    // The file stays readable: letters as they are, only what would break a line escaped.
    const QByteArray bytes = listFileBytes(favouritesFile);
    EXPECT_TRUE(bytes.startsWith("# ")) << bytes.toStdString();
    for (const char *line : {"\na=b.bin\n", "\n[General].bin\n", "\nAção no Espaço.a26\n",
                             "\n%20 two leading blanks.bin\n", "\na trailing blank.bin%20\n",
                             "\n%231 hit.bin\n", "\n100%25 & %2541.bin\n", "\ntab%09here.bin\n",
                             "\nline%0Abreak.bin\n"})
        EXPECT_TRUE(bytes.contains(line)) << line;
}

TEST(GameLists, ADamagedFileReadsAsWhatCanBeReadOfIt)
{
    QByteArray noise(64 * 1024, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 256);
    const struct
    {
        const char *what;
        QByteArray bytes; // nothing written when null
        bool folder;
        QStringList names;
    } cases[] = {
        {"missing", QByteArray(), false, {}},
        {"empty", QByteArray(""), false, {}},
        {"a folder in its place", QByteArray(), true, {}},
        {"noise", noise, false, {}},
        {"only comments and blank lines", "# one\n\n#two\n\r\n", false, {}},
        {"Windows line ends, no last line end", "# x\r\nA.bin\r\nB.bin", false, {"A.bin", "B.bin"}},
        {"a line that is not UTF-8 among good ones", "A.bin\n\xff\xfe.bin\nB.bin\n", false, {"A.bin", "B.bin"}},
        {"a raw control character", "A.bin\nbad\x01.bin\nB.bin\n", false, {"A.bin", "B.bin"}},
        {"larger than any list", QByteArray(17 * 1024 * 1024, 'a'), false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("recent-games.txt"));
        if (c.folder)
            ASSERT_TRUE(QDir().mkdir(file));
        else if (!c.bytes.isNull())
            writeListFile(file, c.bytes);
        EXPECT_EQ(GameNameFile::read(file), c.names);
        EXPECT_EQ(RecentGames(file).entries(), c.names.mid(0, RecentGames::Limit));
    }
}

TEST(GameLists, RecentGamesAreNewestFirstEachOnceAtMostTen)
{
    QTemporaryDir dir;
    RecentGames recent(dir.filePath(QStringLiteral("recent-games.txt")));
    SaveFailure error;
    for (const char *name : {"A.bin", "B.zip", "C.7z", "B.zip"})
        ASSERT_TRUE(recent.add(QLatin1String(name), &error));
    EXPECT_EQ(recent.entries(), (QStringList{"B.zip", "C.7z", "A.bin"}));

    for (int i = 0; i < 12; ++i)
        recent.add(QStringLiteral("G%1.bin").arg(i), &error);
    ASSERT_EQ(recent.entries().size(), RecentGames::Limit);
    EXPECT_EQ(recent.entries().first(), QStringLiteral("G11.bin"));
    EXPECT_EQ(recent.entries().last(), QStringLiteral("G2.bin"));
    EXPECT_EQ(RecentGames(recent.file()).entries(), recent.entries());

    ASSERT_TRUE(recent.clear(&error));
    EXPECT_TRUE(recent.entries().isEmpty());
    EXPECT_TRUE(RecentGames(recent.file()).entries().isEmpty());

    // A game started from elsewhere is kept by its path; a name is found in the ROM folder.
    EXPECT_EQ(RecentGames::filePath(QStringLiteral("A.bin"), QStringLiteral("/roms")), QStringLiteral("/roms/A.bin"));
    EXPECT_EQ(RecentGames::filePath(QStringLiteral("/elsewhere/A.bin"), QStringLiteral("/roms")),
              QStringLiteral("/elsewhere/A.bin"));
}

TEST(GameLists, AChangeKeepsWhatAnotherLauncherWroteMeanwhile)
{
    QTemporaryDir dir;
    const QString favouritesFile = dir.filePath(QStringLiteral("favourites.txt"));
    const QString recentFile = dir.filePath(QStringLiteral("recent-games.txt"));
    Favourites mine(favouritesFile);
    Favourites theirs(favouritesFile);
    RecentGames myRecent(recentFile);
    RecentGames theirRecent(recentFile);
    SaveFailure error;
    ASSERT_TRUE(mine.set(QStringLiteral("A.bin"), true, &error));
    ASSERT_TRUE(theirs.set(QStringLiteral("B.bin"), true, &error));
    ASSERT_TRUE(mine.set(QStringLiteral("C.bin"), true, &error));
    ASSERT_TRUE(theirs.set(QStringLiteral("A.bin"), false, &error));
    ASSERT_TRUE(myRecent.add(QStringLiteral("A.bin"), &error));
    ASSERT_TRUE(theirRecent.add(QStringLiteral("B.bin"), &error));
    ASSERT_TRUE(myRecent.add(QStringLiteral("C.bin"), &error));

    const Favourites after(favouritesFile);
    EXPECT_FALSE(after.contains(QStringLiteral("A.bin")));
    EXPECT_TRUE(after.contains(QStringLiteral("B.bin")));
    EXPECT_TRUE(after.contains(QStringLiteral("C.bin")));
    EXPECT_EQ(RecentGames(recentFile).entries(), (QStringList{"C.bin", "B.bin", "A.bin"}));
}

TEST(GameLists, AFileThatCannotBeWrittenKeepsItsBytesAndSaysWhy)
{
    QTemporaryDir dir;
    // A folder where the file should be: no write replaces it, whoever runs the test.
    const QString blocked = dir.filePath(QStringLiteral("favourites.txt"));
    ASSERT_TRUE(QDir().mkdir(blocked));
    Favourites favourites(blocked);
    SaveFailure error;
    EXPECT_FALSE(favourites.set(QStringLiteral("A.bin"), true, &error));
    EXPECT_FALSE(englishReason(error).isEmpty());
    EXPECT_FALSE(favourites.set(QStringLiteral("B.bin"), true, &error));
    EXPECT_TRUE(favourites.contains(QStringLiteral("A.bin")) && favourites.contains(QStringLiteral("B.bin")))
        << "the changes hold for this run";
    EXPECT_TRUE(QFileInfo(blocked).isDir());

    RecentGames recent(dir.filePath(QStringLiteral("no such folder/recent-games.txt")));
    error = {};
    EXPECT_FALSE(recent.add(QStringLiteral("A.bin"), &error));
    EXPECT_FALSE(englishReason(error).isEmpty());
    EXPECT_FALSE(recent.add(QStringLiteral("B.bin"), &error));
    EXPECT_EQ(recent.entries(), (QStringList{"B.bin", "A.bin"}));

    // Without a file (no settings to keep them beside) the lists live for the run only.
    Favourites unsaved;
    EXPECT_TRUE(unsaved.set(QStringLiteral("A.bin"), true, &error));
    EXPECT_TRUE(unsaved.contains(QStringLiteral("A.bin")));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A real full disk (a small tmpfs): the change fails and says so, and the file keeps the list
// it had, whole, rather than a cut one.
TEST(GameLists, AFullDiskKeepsTheOldListAndSaysWhy)
{
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    const SmallDisk small(disk);
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << small.error() << ")";

    // Each name longer than what is left on the disk once it is full.
    const QString longName = QString(5000, QLatin1Char('n')) + QStringLiteral(".bin");
    const struct
    {
        const char *file;
        std::function<bool(const QString &file, SaveFailure *error)> change;
    } cases[] = {
        {"favourites.txt",
         [&](const QString &file, SaveFailure *error) { return Favourites(file).set(longName, true, error); }},
        {"recent-games.txt",
         [&](const QString &file, SaveFailure *error) { return RecentGames(file).add(longName, error); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = disk + QLatin1Char('/') + QLatin1String(c.file);
        writeListFile(file, "# a list\nCombat.bin\n" + QByteArray(3000, 'x') + "\n");
    }
    {
        QFile filler(disk + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = disk + QLatin1Char('/') + QLatin1String(c.file);
        SaveFailure error;
        EXPECT_FALSE(c.change(file, &error));
        EXPECT_EQ(englishReason(error), QStringLiteral("No space left on device"));
        EXPECT_EQ(listFileBytes(file), "# a list\nCombat.bin\n" + QByteArray(3000, 'x') + "\n");
    }
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"favourites.txt", "filler", "recent-games.txt"}));
}

// Two launchers marking favourites at the same moment, one change after another: every mark
// of both is kept, as each change is read, applied and written under the file's lock.
TEST(GameLists, TwoLaunchersMarkingFavouritesAtOnceKeepBoth)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("favourites.txt"));
    constexpr int count = 40;
    QProcess launchers[2];
    const char *prefixes[] = {"Mine ", "Theirs "};
    for (int i = 0; i < 2; ++i) {
        launchers[i].start(QStringLiteral(KELPA_GAMES_WRITER),
                           {QStringLiteral("favourites"), file, QLatin1String(prefixes[i]), QString::number(count)});
        ASSERT_TRUE(launchers[i].waitForReadyRead(10000)) << "launcher " << i << " did not start";
    }
    for (QProcess &launcher : launchers) {
        launcher.write("go\n");
        ASSERT_TRUE(launcher.waitForBytesWritten(10000));
    }
    for (QProcess &launcher : launchers) {
        ASSERT_TRUE(launcher.waitForFinished(60000));
        EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    }
    const Favourites after(file);
    for (const char *prefix : prefixes) {
        for (int n = 1; n <= count; ++n)
            EXPECT_TRUE(after.contains(QStringLiteral("%1%2.bin").arg(QLatin1String(prefix)).arg(n))) << prefix << n;
    }
}

// A program holding the list's lock is waited for, and what it wrote meanwhile is kept.
TEST(GameLists, AProgramHoldingTheListsLockIsWaitedFor)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("favourites.txt"));
    writeListFile(file, "# favourites\nA.bin\n");
    const int held = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    QProcess launcher;
    launcher.start(QStringLiteral(KELPA_GAMES_WRITER),
                   {QStringLiteral("favourites"), file, QStringLiteral("B"), QStringLiteral("1")});
    ASSERT_TRUE(launcher.waitForReadyRead(10000));
    launcher.write("go\n");
    ASSERT_TRUE(launcher.waitForBytesWritten(10000));
    // The kernel lists a process waiting for a lock with "->".
    const QByteArray waiting = " -> FLOCK  ADVISORY  WRITE " + QByteArray::number(launcher.processId()) + ' ';
    for (;;) {
        QFile locks(QStringLiteral("/proc/locks"));
        ASSERT_TRUE(locks.open(QIODevice::ReadOnly));
        if (locks.readAll().contains(waiting))
            break;
        ASSERT_FALSE(launcher.waitForFinished(5)) << "the launcher did not wait for the lock";
    }
    // The holder writes its change in place, as a program holding the lock may.
    writeListFile(file, "# favourites\nA.bin\nC.bin\n");
    ::close(held);
    ASSERT_TRUE(launcher.waitForFinished(10000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    const Favourites after(file);
    for (const char *name : {"A.bin", "B1.bin", "C.bin"})
        EXPECT_TRUE(after.contains(QLatin1String(name))) << name;
}
