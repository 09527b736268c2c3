#pragma once
// The names a game's picture may have, without ending, folded for a match that ignores case:
// the game file's name without its ending (an archive's own name), the software list's title,
// and the title cut before its first " (" ; each as it is and with the characters thumbnail
// packs cannot hold in a file name (& * / : ` < > ? \ | ") replaced by '_'.

#include <QString>
#include <QStringList>

#include <utility>

namespace PictureNames {

// How a name is compared with the files of a picture folder.
QString folded(const QString &name);

// The folded names for `entry` (a file name, perhaps with a sub-folder) and `title` (empty
// when the game is unknown), in the order they are tried, each once.
QStringList forGame(const QString &entry, const QString &title);

// A version's fallback: the folded names of its game, for a version with no picture of its
// own. The game's title first (the parent's), then the game's other versions at hand (file
// name, title), each once and none of `own` (the version's own names).
QStringList forItsGame(const QString &gameTitle, const QList<std::pair<QString, QString>> &otherVersions,
                       const QStringList &own);

} // namespace PictureNames
