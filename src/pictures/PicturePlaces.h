#pragma once
// The folders a game's pictures are looked for in, and what kind each holds, in order:
//  1. the launcher's own snapshots (z26's screenshots kept for each game);
//  2. the picture folder the user chose (PicturesDir), in RetroArch's layout (Named_Boxarts,
//     Named_Titles, Named_Snaps), in ES-DE's (covers, titlescreens, screenshots), or with the
//     pictures lying in it directly;
//  3. RetroArch's thumbnails, "thumbnails/Atari - 2600" under $XDG_CONFIG_HOME/retroarch and
//     under the Flatpak's ~/.var/app/org.libretro.RetroArch/config/retroarch;
//  4. ES-DE's media, "atari2600" under ~/ES-DE/downloaded_media and
//     ~/.emulationstation/downloaded_media.
// Nothing is asked of the user for 3 and 4: a folder that does not exist holds nothing.

#include "pictures/PictureKinds.h"

#include <QList>
#include <QString>

struct UserFolders;

struct PictureFolder
{
    QString path;
    PictureKind kind;

    bool operator==(const PictureFolder &) const = default;
};

struct PictureSources
{
    QString ownSnapshots; // empty: the launcher keeps none
    QString chosen;       // PicturesDir, relative text already resolved; empty when not set
    QString home;
    QString configHome;

    static PictureSources from(const UserFolders &user, const QString &ownSnapshots, const QString &chosen);
};

// Every folder in the order above.
QList<PictureFolder> pictureFolders(const PictureSources &sources);
