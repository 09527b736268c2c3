#pragma once
// Which file of an archive a launch would hand to z26, told from the archive's listing
// without unpacking it. The launch (launch/GameLaunch.h) searches the unpacked folder: the
// top level first, then each sub-folder in name order (each folder followed by its own
// sub-folders), and in the first folder holding a ROM it takes the last "*.bin" in name order,
// then overwrites that with the last "*.a26" when there is one. Names match without regard to
// (ASCII) case; name order is Files::nameLess.

#include <QString>
#include <QStringList>

// `files`: the paths the archive unpacks to ("Game.bin", "games/Game.a26"), folders
// separated by '/'. The path of the ROM a launch would start; empty when there is none.
QString chooseRom(const QStringList &files);

// The same for 7-Zip, which the launch runs with "e": every file lands at the top level under
// its own name. Two files of one name make 7-Zip stop and the launch fail: empty then.
QString chooseRomFlattened(const QStringList &files);
