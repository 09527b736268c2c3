#pragma once
// File-system helpers on the POSIX calls.

#include <QString>
#include <QStringList>

#include <QRegularExpression>

#include <chrono>
#include <functional>

namespace Files {

// Deletes `path` with everything below it, read-only files and folders included. Symbolic
// links are removed as links and never followed. Returns true when nothing is left. With
// `stopped`, asked before each sub-folder is entered, a removal told to stop ends there and
// leaves the rest (false).
bool removeTree(const QString &path, const std::function<bool()> &stopped = {});

// Moves `path` out of its place in one step, renamed beside itself as
// "<name>.abandoned-XXXXXX", so that a tree slow to remove frees its place at once;
// removeSetAside removes it later. True when nothing is left at `path` (nothing was there, or
// it was renamed: `asidePath`, when given, gets the new name then, else empty text).
bool setAside(const QString &path, QString *asidePath = nullptr);
// Removes what setAside put beside `path` (this user's only), each by removeTree with
// `stopped`. True when none is left.
bool removeSetAside(const QString &path, const std::function<bool()> &stopped = {});

// The order in which folders are listed: by the case-folded names, then by the names
// themselves, so two names that differ only in case still come in the same order every time.
bool nameLess(const QString &a, const QString &b);

// The names (without folder) of the files in `folder` that match the wildcard `pattern`
// (`*` and `?`) without regard to case, in nameLess order. Hidden files (a leading ".")
// are included, folders never are. A folder that is missing, unreadable or given as empty
// text yields an empty list.
QStringList matchingFiles(const QString &folder, const QString &pattern);

// Walks `root` and the folders below it with one listing each: a folder before its own
// sub-folders, sub-folders in nameLess order, symbolic links to folders never followed.
// `visit(folder, names)` gets each folder's path relative to `root` (empty for `root`, else
// "a/b") and its files matching one of `patterns` as matchingFiles gives them. The walk ends
// when `visit` returns false, or when `stopped` (asked before each folder is listed) says so:
// false then. A folder that cannot be listed is visited without files or sub-folders.
bool walkFolders(const QString &root, const QStringList &patterns,
                 const std::function<bool(const QString &folder, const QStringList &names)> &visit,
                 const std::function<bool()> &stopped = {});

// Removes the files of `folder` whose whole name matches `name` and that were last changed
// at least `age` ago: plain files of this user only, never links or folders. Returns how many
// went.
int removeOldFiles(const QString &folder, const QRegularExpression &name, std::chrono::seconds age);

} // namespace Files
