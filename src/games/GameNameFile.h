#pragma once
// The file form of a list of game names (the favourites, the recent games): UTF-8 text, one
// name a line, in the list's order, after a line of comment that says what the file is.
// Any file name survives the trip, so a few characters are written as %XX (the hex of their
// UTF-8 bytes): '%' itself, control characters (line ends, tabs...), a blank at either end of
// the name (editors drop them), and a '#' at its start (lines starting with '#' are comments).
// Everything else ('=', ';', '[', quotes, non-ASCII letters) stands as it is.
//
// Reading is tolerant: a missing, unreadable or oversized file, or a folder in its place, is
// an empty list; a line that is not UTF-8 or holds a raw control character is passed over;
// empty lines and comments are skipped. A change is read, applied and written under the file's
// own lock (WholeFile::update, as the settings are saved), so two launchers changing a list at
// once keep both changes, and a program holding the lock is waited for. The file is replaced
// whole (a new file beside it, synced, then a rename), so a crash leaves the old list or the
// new one, never a mix; a folder that allows no new file gets the file rewritten in place, as
// WholeFile::update does. A full disk keeps the old list and the change says why.

#include "platform/SaveFailure.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace GameNameFile {

QByteArray encodeName(const QString &name);
// The name of one line; empty when the line is not a name.
QString decodeLine(const QByteArray &line);

QStringList read(const QString &file);
// The names of a file's bytes, read as tolerantly as `read`.
QStringList parse(const QByteArray &bytes);

// The new list made of the names a file holds.
using Change = std::function<QStringList(const QStringList &names)>;

// Applies `change` to the names the file holds now, under its lock, and writes the result
// whole after a comment line of `heading`. A missing file is made, `change` applied to
// `whenMissing` (what the caller holds). `names`, when given, gets the list as written; false
// with the reason in `error` when it could not be.
bool update(const QString &file, const QString &heading, const QStringList &whenMissing, const Change &change,
            QStringList *names, SaveFailure *error);

} // namespace GameNameFile
