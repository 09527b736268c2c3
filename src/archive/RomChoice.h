#pragma once
// Which file of an archive is its ROM: the one rule for the launch, which searches the folder
// it unpacked into, and for identification, which reads the archive's listing without
// unpacking it. The top level first, then each sub-folder in name order (each folder followed
// by its own sub-folders); in the first folder holding a ROM (isRomName) the last ".a26" in
// name order, else the last ".bin". Name order is Files::nameLess.

#include <QString>
#include <QStringList>

#include <functional>

// `files`: the paths an archive unpacks to ("Game.bin", "games/Game.a26"), folders
// separated by '/'. The path of its ROM; empty when there is none.
QString chooseRom(const QStringList &files);

// The same for 7-Zip, which the launch runs with "e": every file lands at the top level under
// its own name. Two files of one name make 7-Zip stop and the launch fail: empty then.
QString chooseRomFlattened(const QStringList &files);

// The ROM below `folder` on the disk, by chooseRom: its path relative to `folder`
// ("dir/Game.bin" when in a sub-folder); empty when there is none. Links to files count as
// files; links to folders are never followed. One listing per folder, in search order, up to
// the first folder holding a ROM. Blocks; may run on any thread. `stopped`, asked before each
// folder, ends the search there (empty then).
QString findUnpackedRom(const QString &folder, const std::function<bool()> &stopped = {});

// The folders below `root`, as paths relative to it, in the order the ROM is searched for:
// name order, each folder followed by its own sub-folders. Symbolic links are never followed.
QStringList romSearchFolders(const QString &root);
