#pragma once
// The pieces of a game launch that need no window: which way an entry goes, where 7-Zip is,
// and where to look for a ROM below the extraction folder.

#include <QString>
#include <QStringList>

namespace GameLaunch {

enum class Way { Plain, Zip, SevenZip };

// ".zip" and ".7z" in any case (DOS-era sets say GAME.ZIP); anything else is handed to the
// emulator as it stands (z26 never reads archives).
Way wayFor(const QString &entry);

// `7z` in the program folder, else 7-Zip from PATH (`7z`, then `7zz`); empty when none.
QString findSevenZip(const QString &programFolder);

// The folders below `root`, as paths relative to it, in the order the ROM search visits
// them: name order, each folder followed by its own sub-folders. Symbolic links are never
// followed.
QStringList subFolders(const QString &root);

// The line of 7-Zip's output that best says why it failed: the last one naming an error
// with some text (not a count) after its colon, else the last line that is not empty.
QString sevenZipFailureLine(const QString &output);

} // namespace GameLaunch
