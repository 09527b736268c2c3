#include "platform/Files.h"

#include <filesystem>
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
