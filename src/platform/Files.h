#pragma once
// File-system helpers on std::filesystem.

#include <QString>

namespace Files {

// Deletes `path` with everything below it, read-only files and folders included. Symbolic
// links are removed as links and never followed. Returns true when nothing is left.
bool removeTree(const QString &path);

} // namespace Files
