/*
 * Turns the user's folders into the ordered list of picture folders. Each source that is set
 * expands through a Layout into one folder per kind. The chosen folder adds RetroArch's layout,
 * then ES-DE's, then itself as Unsorted. Only paths are built; no folder is checked for existence
 * here.
 */
#include "pictures/PicturePlaces.h"

#include "platform/ProgramPlaces.h"

#include <QDir>

namespace {

// The sub-folder names of one tool's layout, one per kind, in the order addLayout appends them.
struct Layout
{
    const char *boxArt;
    const char *titleScreen;
    const char *snapshot;
};

const Layout kRetroArch{"Named_Boxarts", "Named_Titles", "Named_Snaps"};
const Layout kEsDe{"covers", "titlescreens", "screenshots"};

void addLayout(QList<PictureFolder> &folders, const QString &base, const Layout &layout)
{
    // cleanPath drops a trailing slash, so "/pics/" and "/pics" both give "/pics/Named_Boxarts".
    const QString root = QDir::cleanPath(base) + QLatin1Char('/');
    folders.append({root + QLatin1String(layout.boxArt), PictureKind::BoxArt});
    folders.append({root + QLatin1String(layout.titleScreen), PictureKind::TitleScreen});
    folders.append({root + QLatin1String(layout.snapshot), PictureKind::Snapshot});
}

} // namespace

PictureSources PictureSources::from(const UserFolders &user, const QString &ownSnapshots, const QString &chosen)
{
    return PictureSources{ownSnapshots, chosen, user.home, user.configHome};
}

QList<PictureFolder> pictureFolders(const PictureSources &sources)
{
    QList<PictureFolder> folders;
    if (!sources.ownSnapshots.isEmpty())
        folders.append({QDir::cleanPath(sources.ownSnapshots), PictureKind::Snapshot});
    if (!sources.chosen.isEmpty()) {
        addLayout(folders, sources.chosen, kRetroArch);
        addLayout(folders, sources.chosen, kEsDe);
        folders.append({QDir::cleanPath(sources.chosen), PictureKind::Unsorted});
    }
    // This is appended to configHome or to the Flatpak config folder. For example,
    // "/home/u/.config" gives "/home/u/.config/retroarch/thumbnails/Atari - 2600/Named_Snaps".
    const QString thumbnails = QStringLiteral("/retroarch/thumbnails/Atari - 2600");
    if (!sources.configHome.isEmpty())
        addLayout(folders, sources.configHome + thumbnails, kRetroArch);
    if (!sources.home.isEmpty()) {
        addLayout(folders, sources.home + QStringLiteral("/.var/app/org.libretro.RetroArch/config") + thumbnails,
                  kRetroArch);
        addLayout(folders, sources.home + QStringLiteral("/ES-DE/downloaded_media/atari2600"), kEsDe);
        addLayout(folders, sources.home + QStringLiteral("/.emulationstation/downloaded_media/atari2600"), kEsDe);
    }
    return folders;
}
