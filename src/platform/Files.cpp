#include "platform/Files.h"

#include <QFile>

#include <algorithm>

#include <dirent.h>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

bool Files::removeTree(const QString &path)
{
    const fs::path root(path.toStdString());
    std::error_code ec;
    const auto rootStatus = fs::symlink_status(root, ec);
    if (ec || !fs::exists(rootStatus))
        return !fs::exists(rootStatus);

    // Read-only folders would refuse to give up their entries: open them up first.
    if (fs::is_directory(rootStatus)) {
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code statusError;
            if (it->is_directory(statusError) && !it->is_symlink(statusError))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add,
                                statusError);
        }
    }
    ec.clear();
    fs::remove_all(root, ec);
    return !fs::exists(fs::symlink_status(root, ec));
}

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
