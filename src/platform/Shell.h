#pragma once
// Finding and starting the program the desktop associates with a file type, over GIO.

#include <QString>
#include <QStringList>

namespace Shell {

// The full path of the executable of the user's default application for the type of `file`,
// as GIO sees it from the file's name and its first bytes. Empty when the file cannot be
// read or no usable application is registered for its type.
QString findExecutable(const QString &file);

// Starts `program` with `arguments` as its own argument list (no shell in between) and does
// not wait for it. False when the program could not be started.
bool execute(const QString &program, const QStringList &arguments);

} // namespace Shell
