#include "platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>
#include <system_error>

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

QStringList Files::matchingFiles(const QString &folder, const QString &pattern,
                                 const std::function<void()> &whileReading)
{
    QStringList names;
    if (folder.isEmpty())
        return names;

    const QByteArray wildcard = pattern.toUtf8();
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder.toStdString()), ec);
    unsigned entries = 0;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (whileReading && (++entries % 512) == 0)
            whileReading();
        // Match on the name before asking for the file type: most entries fail the pattern,
        // and the type may cost a stat() call.
        const std::string &full = it->path().native();
        const char *name = full.c_str() + full.rfind('/') + 1;
        if (fnmatch(wildcard.constData(), name, FNM_CASEFOLD) != 0)
            continue;
        std::error_code typeError;
        if (it->is_regular_file(typeError)) // follows links: a link to a ROM is a ROM
            names.append(QString::fromUtf8(name));
    }
    std::sort(names.begin(), names.end(), nameLess);
    return names;
}
