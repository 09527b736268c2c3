#pragma once
// Finding the program the desktop associates with a file type, over GIO. Starting it is
// Process::startDetached's job.

#include <QString>

namespace Shell {

// The full path of the executable of the user's default application for the type of `file`,
// as GIO sees it from the file's name and its first bytes. Empty when the file cannot be
// read or no usable application is registered for its type.
QString findExecutable(const QString &file);

} // namespace Shell
