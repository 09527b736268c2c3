#pragma once
// File-system helpers on std::filesystem.

#include <QString>
#include <QStringList>

#include <QRegularExpression>

#include <chrono>

namespace Files {

// Deletes `path` with everything below it, read-only files and folders included. Symbolic
// links are removed as links and never followed. Returns true when nothing is left.
bool removeTree(const QString &path);

// The order in which folders are listed: by the case-folded names, then by the names
// themselves, so two names that differ only in case still come in the same order every time.
bool nameLess(const QString &a, const QString &b);

// The names (without folder) of the files in `folder` that match the wildcard `pattern`
// (`*` and `?`) without regard to case, in nameLess order. Hidden files (a leading ".")
// are included, folders never are. A folder that is missing, unreadable or given as empty
// text yields an empty list.
QStringList matchingFiles(const QString &folder, const QString &pattern);

// Removes the files of `folder` whose whole name matches `name` and that were last changed
// at least `age` ago: plain files of this user only, never links or folders. Returns how many
// went.
int removeOldFiles(const QString &folder, const QRegularExpression &name, std::chrono::seconds age);

} // namespace Files
