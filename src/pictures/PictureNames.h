#pragma once
// The names a game's picture may have, without ending, folded for a match that ignores case:
// the game file's name without its ending (an archive's own name), the software list's title,
// and the title cut before its first " (" ; each as it is and with the characters thumbnail
// packs cannot hold in a file name (& * / : ` < > ? \ | ") replaced by '_'.

#include <QString>
#include <QStringList>

namespace PictureNames {

// How a name is compared with the files of a picture folder.
QString folded(const QString &name);

// The folded names for `entry` (a file name, perhaps with a sub-folder) and `title` (empty
// when the game is unknown), in the order they are tried, each once.
QStringList forGame(const QString &entry, const QString &title);

} // namespace PictureNames
