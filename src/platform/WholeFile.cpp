#include "platform/WholeFile.h"

#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WholeFile {
namespace {

constexpr int kNameAttempts = 100;

Result systemError(int error)
{
    return {Failure::System, error};
}

class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() { reset(); }

    int get() const { return m_fd; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The end of a chain of links, where the write goes: the link itself stays a link.
QString targetOf(const QString &file)
{
    QFileInfo info(file);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? file : info.filePath();
}

QByteArray folderOf(const QByteArray &target)
{
    return QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
}

// The target's name, a dot and six letters or digits.
QByteArray temporaryName(const QByteArray &target)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return name;
}

// An unnamed file gets its name through /proc; without /proc it cannot get one.
bool canNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// The file the new bytes go into until they replace the target; removed unless published.
struct Temporary
{
    Descriptor fd;
    QByteArray name; // empty while the file has no name

    Temporary() = default;
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;
    ~Temporary()
    {
        if (!name.isEmpty())
            ::unlink(name.constData());
    }
};

// `mode`: the permissions the file gets; without it 0666 less the umask.
Result openTemporary(const QByteArray &target, std::optional<mode_t> mode, Temporary &temp)
{
    // Until its permissions are set, no one else may open it.
    const mode_t createMode = mode ? 0600 : 0666;
    int fd = -1;
    if (canNameUnnamedFiles()) {
        // Unnamed: a killed writer leaves nothing behind.
        fd = ::open(folderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode);
        // File systems without unnamed files say so in these ways.
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return systemError(errno);
    }
    for (int attempt = 0; fd < 0 && attempt < kNameAttempts; ++attempt) {
        const QByteArray name = temporaryName(target);
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (fd >= 0)
            temp.name = name;
        else if (errno != EEXIST)
            return systemError(errno);
    }
    if (fd < 0)
        return systemError(EEXIST);
    temp.fd.reset(fd);
    if (mode && ::fchmod(fd, *mode) != 0)
        return systemError(errno);
    return {};
}

bool writeAllAt(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t put = ::pwrite(fd, data.constData() + done, std::size_t(data.size() - done), done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put == 0)
            errno = EIO;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// Gives the written temporary file the target's name.
Result publish(Temporary &temp, const QByteArray &target, bool replace)
{
    if (temp.name.isEmpty()) {
        const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(temp.fd.get());
        // A link never takes the place of an existing file.
        if (!replace) {
            if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
                return {};
            return errno == EEXIST ? Result{Failure::Exists} : systemError(errno);
        }
        // Only a rename replaces a file in one step, and it needs a name to rename.
        for (int attempt = 0; temp.name.isEmpty(); ++attempt) {
            const QByteArray name = temporaryName(target);
            if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                temp.name = name;
            else if (errno != EEXIST || attempt == kNameAttempts)
                return systemError(errno);
        }
    } else if (!replace) {
        if (::renameat2(AT_FDCWD, temp.name.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST)
                return {Failure::Exists};
            if (errno != EINVAL && errno != ENOSYS)
                return systemError(errno);
            // A file system without that rename: a second name, which never replaces a file.
            if (::link(temp.name.constData(), target.constData()) != 0)
                return errno == EEXIST ? Result{Failure::Exists} : systemError(errno);
            ::unlink(temp.name.constData());
        }
        temp.name.clear();
        return {};
    }
    if (::rename(temp.name.constData(), target.constData()) != 0)
        return systemError(errno);
    temp.name.clear();
    return {};
}

// Writes, syncs and publishes the opened temporary file, then syncs the folder.
Result finish(Temporary &temp, const QByteArray &target, const QByteArray &bytes, bool replace)
{
    if (!writeAllAt(temp.fd.get(), bytes))
        return systemError(errno);
    // Some file systems only report a full disk here.
    if (::fsync(temp.fd.get()) != 0)
        return systemError(errno);
    const Result published = publish(temp, target, replace);
    if (!published.ok())
        return published;
    temp.fd.reset();
    // The new name is durable once the folder is; the file is in place whatever this gives.
    const Descriptor folder(::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return {};
}

// Why this user may not replace the file, or nothing.
std::optional<Result> whyNotWritable(const QByteArray &path, const struct stat &info)
{
    // No write bit at all is the read-only attribute here; it holds even for root, as on Windows.
    if (!(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return Result{Failure::ReadOnly};
    // Also catches an immutable file, which even root may not change.
    if (::access(path.constData(), W_OK) != 0)
        return systemError(errno);
    return std::nullopt;
}

// The file opened and locked for one update; the lock goes with the descriptor.
struct Locked
{
    Descriptor fd;
    struct stat info{};
};

Result lock(const QByteArray &path, Locked &locked)
{
    // Another update may rename a new file over the path while this one waits for the lock;
    // the lock on the old file then guards nothing, so take it again on the new one. No limit:
    // each retry means another update finished, and a busy writer can win many in a row.
    for (;;) {
        // O_NONBLOCK: a FIFO at the path must not hang the update.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return errno == ENOENT ? Result{Failure::Missing} : systemError(errno);
        locked.fd.reset(fd);
        if (::fstat(fd, &locked.info) != 0)
            return systemError(errno);
        if (!S_ISREG(locked.info.st_mode))
            return {Failure::NotAFile};
        int result;
        do
            result = ::flock(fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        // A file system without locks (some network shares) still gets its file written.
        if (result != 0)
            return {};
        struct stat named{};
        if (::stat(path.constData(), &named) != 0)
            return errno == ENOENT ? Result{Failure::Missing} : systemError(errno);
        if (sameFile(named, locked.info))
            return {};
    }
}

Result readAll(int fd, QByteArray &data)
{
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0)
            return {};
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return systemError(errno);
        }
        data.append(chunk, qsizetype(got));
    }
}

// For a writable file in a folder that refuses the temporary file. The space is taken before
// any byte changes, so a full disk leaves the old file; only a crash midway can mix the two.
Result rewriteInPlace(const QByteArray &path, const struct stat &locked, const QByteArray &data)
{
    // No O_TRUNC: the old bytes stay until the new ones are known to fit.
    const Descriptor fd(::open(path.constData(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT ? Result{Failure::Missing} : systemError(errno);
    struct stat opened{};
    if (::fstat(fd.get(), &opened) != 0)
        return systemError(errno);
    if (!sameFile(opened, locked))
        return {Failure::ReplacedMeanwhile};
    if (!data.isEmpty()) {
        const int allocated = ::posix_fallocate(fd.get(), 0, off_t(data.size()));
        if (allocated != 0) {
            // A partly done allocation can leave the file longer; give it back its length.
            struct stat now{};
            // Nothing more can be done when this fails too: the old bytes are still there.
            if (::fstat(fd.get(), &now) == 0 && now.st_size != opened.st_size
                && ::ftruncate(fd.get(), opened.st_size) != 0)
                qWarning("could not give %s back its length", path.constData());
            return systemError(allocated);
        }
    }
    if (!writeAllAt(fd.get(), data) || ::ftruncate(fd.get(), off_t(data.size())) != 0
        || ::fsync(fd.get()) != 0)
        return systemError(errno);
    return {};
}

bool folderRefusesNewFiles(const QByteArray &target)
{
    return ::access(folderOf(target).constData(), W_OK | X_OK) != 0;
}

} // namespace

QString reason(const Result &result)
{
    switch (result.failure) {
    case Failure::None: return {};
    case Failure::Missing: return QStringLiteral("the file does not exist");
    case Failure::NotAFile: return QStringLiteral("not a file");
    case Failure::ReadOnly: return QStringLiteral("the file is read-only");
    case Failure::Exists: return QStringLiteral("the file exists already");
    case Failure::ReplacedMeanwhile: return QStringLiteral("the file was replaced during the save");
    case Failure::System: break;
    }
    // strerror's text in English whatever the locale, as the other reasons are.
    const char *text = ::strerrordesc_np(result.error);
    return text ? QString::fromLatin1(text) : QStringLiteral("error %1").arg(result.error);
}

Result write(const QString &file, const QByteArray &bytes, const Options &options)
{
    const QByteArray target = QFile::encodeName(targetOf(file));
    struct stat existing{};
    std::optional<mode_t> mode = options.newFileMode;
    if (::lstat(target.constData(), &existing) == 0) {
        if (!options.replace)
            return {Failure::Exists};
        if (!S_ISREG(existing.st_mode))
            return {Failure::NotAFile};
        if (const std::optional<Result> why = whyNotWritable(target, existing))
            return *why;
        mode = existing.st_mode & 0777;
    } else if (errno != ENOENT) {
        return systemError(errno);
    }
    Temporary temp;
    const Result opened = openTemporary(target, mode, temp);
    return opened.ok() ? finish(temp, target, bytes, options.replace) : opened;
}

Result update(const QString &file, const Edit &edit)
{
    const QByteArray path = QFile::encodeName(file);
    Locked locked;
    if (const Result taken = lock(path, locked); !taken.ok())
        return taken;
    // Read under the lock, so what another program wrote meanwhile is kept.
    QByteArray current;
    if (const Result read = readAll(locked.fd.get(), current); !read.ok())
        return read;
    if (const std::optional<Result> why = whyNotWritable(path, locked.info))
        return *why;
    const std::optional<QByteArray> updated = edit(current);
    if (!updated)
        return {};

    const QByteArray target = QFile::encodeName(targetOf(file));
    Temporary temp;
    const Result opened = openTemporary(target, locked.info.st_mode & 0777, temp);
    if (!opened.ok())
        return folderRefusesNewFiles(target) ? rewriteInPlace(path, locked.info, *updated) : opened;
    return finish(temp, target, *updated, true);
}

void removeLeftovers(const QString &file)
{
    const QFileInfo info(file);
    const QRegularExpression name(QRegularExpression::escape(info.fileName())
                                  + QStringLiteral("\\.[A-Za-z0-9]{6}"));
    Files::removeOldFiles(info.absolutePath(), name, std::chrono::minutes(1));
}

} // namespace WholeFile
