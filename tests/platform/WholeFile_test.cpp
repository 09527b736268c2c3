// Writing a file whole: the new bytes replace the file in one step, with its permissions, and
// nothing is left beside it; a failed write leaves the old bytes and says why; the temporary
// file's name is one the start-up cleanup removes.

#include "platform/WholeFile.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An existing file is truncated first; a failed open or a short write is a fatal failure that ends
// this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that can't be opened reads as the marker "<unreadable>", so comparing it with expected
// bytes fails.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Hidden and system entries are listed too, so a dot-named temporary file left behind would show;
// sorting by name keeps the list comparable to a fixed one.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// lstat reports a symbolic link itself rather than its target; a failed call is a non-fatal
// failure and returns the zeroed struct.
struct stat statOf(const QString &path)
{
    struct stat info{};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

// The process's umask for one test, put back after it.
struct Umask
{
    mode_t old;
    // umask returns the previous mask, and the destructor puts it back so later tests see the
    // process's own mask.
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
};

} // namespace

TEST(WholeFile, AWriteMakesOrReplacesTheFileWithItsPermissions)
{
    // Fixes the mask so each afterMode in the table holds wherever the tests run.
    const Umask umask(022);
    const struct
    {
        const char *what;
        const char *before;        // nullptr: no file
        // Set with chmod on the old file, so the mask doesn't change it.
        mode_t beforeMode;
        WholeFile::Options options;
        WholeFile::Failure failure;
        const char *after;
        // Expected permission bits after the write; with 0660 already on the file and newFileMode
        // 0600 given, the table expects 0660, so the existing file's mode wins.
        mode_t afterMode;
    } cases[] = {
        {"new file", nullptr, 0, {}, WholeFile::Failure::None, "new", 0644},
        {"new file of given permissions", nullptr, 0, {.replace = true, .newFileMode = 0640},
         WholeFile::Failure::None, "new", 0640},
        {"replaced file", "old", 0604, {}, WholeFile::Failure::None, "new", 0604},
        {"replaced file, given permissions for a new one", "old", 0660, {.replace = true, .newFileMode = 0600},
         WholeFile::Failure::None, "new", 0660},
        {"only a missing file is made", "old", 0644, {.replace = false}, WholeFile::Failure::Exists, "old", 0644},
        {"only a missing file is made: none there", nullptr, 0, {.replace = false, .newFileMode = 0644},
         WholeFile::Failure::None, "new", 0644},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kelpa2600.ini"));
        ino_t inode = 0;
        if (c.before) {
            writeFile(path, c.before);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.beforeMode), 0);
            // The old inode is kept to tell whether the old file was rewritten or a new one took
            // its name.
            inode = statOf(path).st_ino;
        }

        const WholeFile::Result result = WholeFile::write(path, "new", c.options);
        EXPECT_EQ(result.failure, c.failure) << WholeFile::reason(result).toStdString();
        EXPECT_EQ(readFile(path), c.after);
        EXPECT_EQ(statOf(path).st_mode & 07777, c.afterMode);
        // Only checked when an old file existed and the write succeeded; in the Exists case the
        // old file stays as it is.
        if (c.before && result.ok())
            EXPECT_NE(statOf(path).st_ino, inode) << "a new file, renamed over the old";
        // After success or failure the folder must hold only the target, so no temporary file
        // stays.
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("kelpa2600.ini")});
    }
}

// A link stays a link; the file it leads to gets the bytes, and its folder the temporary file.
TEST(WholeFile, AWriteThroughALinkReplacesTheLinksTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("links")));
    const QString real = dir.filePath(QStringLiteral("real/kelpa2600.ini"));
    writeFile(real, "old");
    // links/middle points at the real file by absolute path, and links/kelpa2600.ini points at
    // middle by a relative name, so the write follows two links.
    ASSERT_TRUE(QFile::link(real, dir.filePath(QStringLiteral("links/middle"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("middle"), dir.filePath(QStringLiteral("links/kelpa2600.ini"))));

    const WholeFile::Result result = WholeFile::write(dir.filePath(QStringLiteral("links/kelpa2600.ini")), "new");
    ASSERT_TRUE(result.ok()) << WholeFile::reason(result).toStdString();
    EXPECT_EQ(readFile(real), "new");
    // isSymLink looks at the path itself, so this fails if a plain file replaced the link.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("links/kelpa2600.ini"))).isSymLink());
    // Only the target remains in real/, and links/ still holds exactly its two links.
    EXPECT_EQ(entries(dir.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("kelpa2600.ini")});
    EXPECT_EQ(entries(dir.filePath(QStringLiteral("links"))), (QStringList{"kelpa2600.ini", "middle"}));
}

TEST(WholeFile, AFailedWriteKeepsWhatWasThereAndSaysWhy)
{
    const struct
    {
        const char *what;
        std::function<void(const QString &path)> prepare; // the file holds "old" when this runs
        WholeFile::Failure failure;
        // The errno the result must carry; 0 in the NotAFile and ReadOnly cases.
        int error;
    } cases[] = {
        {"a folder at the path",
         [](const QString &path) {
             // The file is removed and a folder of the same name takes the path.
             QFile::remove(path);
             QDir().mkdir(path);
         },
         WholeFile::Failure::NotAFile, 0},
        {"read-only file, whoever writes", [](const QString &path) { ::chmod(QFile::encodeName(path).constData(), 0444); },
         WholeFile::Failure::ReadOnly, 0},
        {"folder gone", [](const QString &path) { QDir(QFileInfo(path).path()).removeRecursively(); },
         WholeFile::Failure::System, ENOENT},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        // The file sits in a subfolder so the "folder gone" case can delete its folder while dir
        // remains for the listing.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QString path = dir.filePath(QStringLiteral("folder/favourites.txt"));
        writeFile(path, "old");
        c.prepare(path);
        // Listed after prepare, so the final comparison shows the failed write added and removed
        // nothing; with the folder gone, both listings are empty.
        const QStringList before = entries(dir.filePath(QStringLiteral("folder")));
        // False when a folder took the path or the folder is gone; only an existing file is
        // checked for its old bytes.
        const bool wasFile = QFileInfo(path).isFile();

        const WholeFile::Result result = WholeFile::write(path, "new");
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.error, c.error);
        EXPECT_FALSE(WholeFile::reason(result).isEmpty());
        if (wasFile)
            EXPECT_EQ(readFile(path), "old");
        EXPECT_EQ(entries(dir.filePath(QStringLiteral("folder"))), before);
    }
}

// A real full disk: a small tmpfs. The write must fail, not leave a short file.
TEST(WholeFile, AFullDiskKeepsTheOldBytes)
{
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    const SmallDisk small(disk);
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << small.error() << ")";

    const QString path = disk + QStringLiteral("/recent-games.txt");
    const QByteArray before = "# recent\n" + QByteArray(3000, 'a') + '\n';
    writeFile(path, before);
    {
        QFile filler(disk + QStringLiteral("/filler"));
        // Unbuffered, so each 4096-byte write reaches the file system and the loop stops at the
        // first short or failed write, when the disk is full.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
    }

    // About 20 KB, more than the filled disk has left, so the new bytes can't be written in full.
    const WholeFile::Result result = WholeFile::write(path, "# recent\n" + QByteArray(20000, 'b') + '\n');
    EXPECT_EQ(result.failure, WholeFile::Failure::System);
    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_EQ(WholeFile::reason(result), QStringLiteral("No space left on device"));
    EXPECT_EQ(readFile(path), before);
    // Only the filler and the target stay, with no partial temporary file.
    EXPECT_EQ(entries(disk), (QStringList{"filler", "recent-games.txt"}));
}

// The name the temporary file has before the rename, seen by inotify, is one the cleanup
// removes once it is old: a write killed just then leaves nothing for good.
TEST(WholeFile, TheTemporaryNameIsOneTheCleanupRemoves)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kelpa2600.ini"));
    writeFile(path, "old");
    // Non-blocking, so the read below returns at once with an error instead of hanging if no
    // rename happened.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // IN_MOVED_FROM reports the old name of a rename inside the folder, which here is the
    // temporary file's name.
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_MOVED_FROM), 0);
    ASSERT_TRUE(WholeFile::write(path, "new").ok());
    QString temporary;
    alignas(inotify_event) char buffer[4096];
    const ssize_t got = ::read(watch, buffer, sizeof buffer);
    ::close(watch);
    ASSERT_GT(got, 0) << "the file was not renamed into place";
    const auto *event = reinterpret_cast<const inotify_event *>(buffer);
    temporary = QFile::decodeName(event->name);
    EXPECT_TRUE(temporary.startsWith(QStringLiteral("kelpa2600.ini."))) << temporary.toStdString();

    // Left behind an hour ago.
    writeFile(dir.filePath(temporary), "half");
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    // Access and modification times are both set one hour back, which makes the file an old
    // leftover.
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(temporary)).constData(), times, 0), 0);
    // Given the target's path, removeLeftovers must find and delete the temporary name beside it.
    WholeFile::removeLeftovers(path);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("kelpa2600.ini")});
    EXPECT_EQ(readFile(path), "new");
}
