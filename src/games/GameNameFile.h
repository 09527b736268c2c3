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
// empty lines and comments are skipped. Writing replaces the file whole (WholeFile: a new file
// beside it, synced, then a rename), so a crash leaves the old list or the new one, never a mix. A
// folder that allows no new file (read-only, full) keeps the old list and the write says why;
// there is no second way that writes over the file in place.

#include "platform/SaveFailure.h"

#include <QString>
#include <QStringList>

namespace GameNameFile {

QByteArray encodeName(const QString &name);
// The name of one line; empty when the line is not a name.
QString decodeLine(const QByteArray &line);

// `read`, when given, says whether there was a file to read (false: missing, unreadable, a
// folder), so a caller can keep what it holds rather than take the empty list.
QStringList read(const QString &file, bool *read = nullptr);
// `heading` is the comment line's text.
bool write(const QString &file, const QString &heading, const QStringList &names, SaveFailure *error);

} // namespace GameNameFile
