#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>
#include <vector>

bool Files::nameLess(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

namespace {

// Wildcard match as the classic file APIs do it: `*` any run of characters, `?` one
// character, letters without regard to (ASCII) case, every other character literally.
// fnmatch() would read `[` and `\` as pattern syntax, and in a UTF-8 locale it converts
// every name to wide characters first, which makes large folders slow.
bool wildcardMatch(const char *pattern, const char *name)
{
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    const auto skipCharacter = [](const char *s) {
        ++s;
        while ((static_cast<unsigned char>(*s) & 0xC0) == 0x80) // UTF-8 continuation bytes
            ++s;
        return s;
    };
    const char *star = nullptr, *resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = ++pattern;
            resume = name;
        } else if (*pattern == '?') {
            ++pattern;
            name = skipCharacter(name);
        } else if (*pattern && lower(*pattern) == lower(*name)) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star;
            name = resume = skipCharacter(resume);
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

// nameLess order, folding each name once rather than at every comparison.
QStringList sortedByName(const QStringList &names)
{
    if (names.size() < 2)
        return names;
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        keys.emplace_back(names.at(i).toCaseFolded(), i);
    std::sort(keys.begin(), keys.end(), [&names](const auto &a, const auto &b) {
        const int folded = QString::compare(a.first, b.first);
        return folded != 0 ? folded < 0 : names.at(a.second) < names.at(b.second);
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto &key : keys)
        sorted.append(names.at(key.second));
    return sorted;
}

// The entry's type without following a link, asking the file system only when the listing
// did not say.
unsigned char entryType(int folder, const dirent *entry)
{
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type;
    struct stat info;
    if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return DT_UNKNOWN;
    if (S_ISDIR(info.st_mode))
        return DT_DIR;
    if (S_ISLNK(info.st_mode))
        return DT_LNK;
    return S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
}

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool isGone(const QByteArray &path)
{
    struct stat info;
    return lstat(path.constData(), &info) != 0 && errno == ENOENT;
}

// Opens the folder `relative` below `root` (the root itself when empty) without following a
// link, opening it up first when its owner shut it.
int openFolderToEmpty(int root, const QByteArray &relative)
{
    const char *name = relative.isEmpty() ? "." : relative.constData();
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = openat(root, name, flags);
    if (fd < 0 && errno == EACCES && fchmodat(root, name, S_IRWXU, 0) == 0)
        fd = openat(root, name, flags);
    struct stat info;
    if (fd >= 0 && fstat(fd, &info) == 0 && (info.st_mode & S_IRWXU) != S_IRWXU)
        fchmod(fd, info.st_mode | S_IRWXU); // read-only: its entries could not go
    return fd;
}

// Removes the files (and links) of the folder `relative` below `root`; its sub-folders'
// names, for the caller to go into.
std::vector<QByteArray> removeFilesOf(int root, const QByteArray &relative, bool &complete)
{
    std::vector<QByteArray> folders;
    const int fd = openFolderToEmpty(root, relative);
    DIR *dir = fd < 0 ? nullptr : fdopendir(fd);
    if (!dir) {
        if (fd >= 0)
            close(fd);
        complete = false;
        return folders;
    }
    std::vector<QByteArray> files;
    while (const dirent *entry = readdir(dir)) {
        if (isDotOrDotDot(entry->d_name))
            continue;
        (entryType(fd, entry) == DT_DIR ? folders : files).emplace_back(entry->d_name);
    }
    for (const QByteArray &name : files) {
        if (unlinkat(fd, name.constData(), 0) != 0 && errno != ENOENT)
            complete = false;
    }
    closedir(dir);
    return folders;
}

constexpr char kAsideInfix[] = ".abandoned-";
constexpr int kAsideLetters = 6;

bool isFileOrLinkToFile(int folder, const dirent *entry)
{
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat info;
    return fstatat(folder, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

} // namespace

QStringList Files::matchingFiles(const QString &folder, const QString &pattern)
{
    QStringList names;
    if (folder.isEmpty())
        return names;

    const QByteArray wildcard = pattern.toUtf8();
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = readdir(dir)) {
        // Match on the name before asking for the file type: most entries fail the pattern.
        if (!wildcardMatch(wildcard.constData(), entry->d_name))
            continue;
        if (isFileOrLinkToFile(dirfd(dir), entry)) // a link to a ROM is a ROM
            names.append(QFile::decodeName(entry->d_name));
    }
    closedir(dir);
    return sortedByName(names);
}

bool Files::removeTree(const QString &path, const std::function<bool()> &stopped)
{
    const QByteArray root = QFile::encodeName(path);
    struct stat info;
    if (root.isEmpty() || lstat(root.constData(), &info) != 0)
        return isGone(root);
    if (!S_ISDIR(info.st_mode)) {
        unlink(root.constData());
        return isGone(root);
    }

    // Depth first, each folder's files as soon as it is listed and the folder itself once
    // its sub-folders have gone. Paths below the root are opened from it: no open folder
    // per level, so a deep tree cannot run out of descriptors.
    const int rootFd = open(root.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (rootFd < 0)
        return isGone(root);
    struct Level
    {
        QByteArray path;
        std::vector<QByteArray> folders;
    };
    bool complete = true;
    std::vector<Level> levels;
    levels.push_back({QByteArray(), removeFilesOf(rootFd, QByteArray(), complete)});
    bool stoppedEarly = false;
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.folders.empty()) {
            if (!level.path.isEmpty() && unlinkat(rootFd, level.path.constData(), AT_REMOVEDIR) != 0)
                complete = false;
            levels.pop_back();
            continue;
        }
        if (stopped && stopped()) {
            stoppedEarly = true;
            break;
        }
        const QByteArray path = level.path.isEmpty() ? level.folders.back()
                                                     : level.path + '/' + level.folders.back();
        level.folders.pop_back();
        std::vector<QByteArray> folders = removeFilesOf(rootFd, path, complete);
        levels.push_back({path, std::move(folders)});
    }
    close(rootFd);
    if (!stoppedEarly)
        rmdir(root.constData());
    return isGone(root);
}

bool Files::setAside(const QString &path, QString *asidePath)
{
    if (asidePath)
        asidePath->clear();
    const QByteArray from = QFile::encodeName(path);
    if (from.isEmpty() || isGone(from))
        return true;
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray to = from + kAsideInfix;
        for (int i = 0; i < kAsideLetters; ++i)
            to += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        int renamed = renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        // A file system without the flag: the name is checked first, then taken.
        if (renamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
            if (!isGone(to))
                continue;
            renamed = rename(from.constData(), to.constData());
        }
        if (renamed == 0) {
            if (asidePath)
                *asidePath = QFile::decodeName(to);
            return true;
        }
        if (errno == ENOENT)
            return isGone(from);
        if (errno != EEXIST && errno != ENOTEMPTY)
            return false;
    }
    return false;
}

bool Files::removeSetAside(const QString &path, const std::function<bool()> &stopped)
{
    const QFileInfo place(path);
    const QRegularExpression aside(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(place.fileName())
                                            + QRegularExpression::escape(QLatin1String(kAsideInfix))
                                            + QStringLiteral("[A-Za-z0-9]{%1}").arg(kAsideLetters)));
    QStringList found;
    DIR *dir = opendir(QFile::encodeName(place.absolutePath()).constData());
    if (!dir)
        return true;
    while (const dirent *entry = readdir(dir)) {
        struct stat info;
        if (aside.match(QFile::decodeName(entry->d_name)).hasMatch()
            && fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_uid == getuid())
            found << place.absolutePath() + QLatin1Char('/') + QFile::decodeName(entry->d_name);
    }
    closedir(dir);
    // Each goes as far as removeTree goes when stopped: a folder without sub-folders, the
    // usual one, whole.
    bool allGone = true;
    for (const QString &folder : found)
        allGone = removeTree(folder, stopped) && allGone;
    return allGone;
}

bool Files::walkFolders(const QString &root, const QStringList &patterns,
                        const std::function<bool(const QString &folder, const QStringList &names)> &visit,
                        const std::function<bool()> &stopped)
{
    std::vector<QByteArray> wildcards;
    for (const QString &pattern : patterns)
        wildcards.push_back(pattern.toUtf8());
    const auto wanted = [&wildcards](const char *name) {
        return std::any_of(wildcards.begin(), wildcards.end(),
                           [name](const QByteArray &w) { return wildcardMatch(w.constData(), name); });
    };

    // Folders still to list, the next on top. A folder's path is opened as its text names
    // it, so a name that is not UTF-8 leads nowhere, as it would for any QString path.
    const int rootFd = root.isEmpty() ? -1 : open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::vector<QString> pending{QString()};
    bool finished = true;
    while (!pending.empty()) {
        if (stopped && stopped()) {
            finished = false;
            break;
        }
        const QString folder = std::move(pending.back());
        pending.pop_back();
        QStringList names;
        QStringList folders;
        const int fd = rootFd < 0 ? -1
            : openat(rootFd, folder.isEmpty() ? "." : QFile::encodeName(folder).constData(),
                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (DIR *dir = fd < 0 ? nullptr : fdopendir(fd)) {
            while (const dirent *entry = readdir(dir)) {
                if (isDotOrDotDot(entry->d_name))
                    continue;
                if (entryType(fd, entry) == DT_DIR)
                    folders.append(QFile::decodeName(entry->d_name));
                else if (wanted(entry->d_name) && isFileOrLinkToFile(fd, entry)) // a link to a ROM is a ROM
                    names.append(QFile::decodeName(entry->d_name));
            }
            closedir(dir);
        } else if (fd >= 0) {
            close(fd);
        }
        if (!visit(folder, sortedByName(names))) {
            finished = false;
            break;
        }
        const QStringList sorted = sortedByName(folders);
        for (auto it = sorted.crbegin(); it != sorted.crend(); ++it)
            pending.push_back(folder.isEmpty() ? *it : folder + QLatin1Char('/') + *it);
    }
    if (rootFd >= 0)
        close(rootFd);
    return finished;
}

int Files::removeOldFiles(const QString &folder, const QRegularExpression &name,
                          std::chrono::seconds age)
{
    const QByteArray dirPath = QFile::encodeName(folder);
    DIR *dir = ::opendir(dirPath.constData());
    if (!dir)
        return 0;
    const QRegularExpression whole(QRegularExpression::anchoredPattern(name.pattern()),
                                   name.patternOptions());
    const std::time_t cutoff = std::time(nullptr) - std::time_t(age.count());
    int removed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (!whole.match(entryName).hasMatch())
            continue;
        struct stat info{};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // A shared folder (/tmp) holds other users' files of the same name.
        if (!S_ISREG(info.st_mode) || info.st_uid != ::getuid() || info.st_mtime > cutoff)
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}
