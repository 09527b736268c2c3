#pragma once
// The ROM as z26 is handed it. z26 4.x reads hints from the whole path of its ROM, folders
// included (PathHints.h), so no launch hands z26 a path of the player's: each launch makes a
// private folder of the launcher's own, "kelpa2600-<launcher's process id>-XXXXXX" (mkdtemp: a
// new name, mode 0700, never a fixed name in a shared folder), and in it a symbolic link to the
// ROM (a copy where no link can be made) under the name z26FileName gives.
//
// The folder goes in the first place whose path carries no hint and leaves a name room under
// z26's 255-byte cut: $XDG_RUNTIME_DIR, the temporary folder ($TMPDIR), /tmp, /var/tmp. A new
// name whose random letters spell a hint ("PAL") is made again, up to 16 times per place.
// A ROM path without a file name (a launch with no entry, which starts no game) is handed as
// it stands.
//
// A launch's folder goes when its z26 ends (ended), when z26 is not started after all
// (discard), and with this object at the launcher's end (z26 has long read its ROM by then).
// Made, it first removes what launchers that no longer run left in those places: folders of
// that name, this user's, whose process id is gone.

#include "z26/Z26Release.h"

#include <QHash>
#include <QString>
#include <QStringList>

class RomLinks
{
public:
    struct Failure
    {
        enum Kind {
            NoCleanPlace, // every place's path holds a hint, or leaves no room: `folder` lists them
            NotMade,      // the folder, or the link and the copy, could not be made in the place
                          // `folder`; `detail` says why
        };
        Kind kind = NotMade;
        QString folder;
        QString detail; // the system's words
    };

    explicit RomLinks(const QStringList &places = defaultPlaces());
    ~RomLinks();
    RomLinks(const RomLinks &) = delete;
    RomLinks &operator=(const RomLinks &) = delete;

    // Where folders are made from now on (the next start removes any left there).
    void setPlaces(const QStringList &places) { m_places = places; }

    // The path under which z26 of `family` is to read `rom`, or empty with `failure` set. The
    // folder is held for the launch until started() or discard().
    QString hand(const QString &rom, Z26Release::Family family, Failure *failure);
    // The folder of the last hand() now belongs to the z26 of process `pid`.
    void started(qint64 pid);
    // The z26 of process `pid` has ended: its folder goes.
    void ended(qint64 pid);
    // The last hand()'s folder, for a z26 that was not started.
    void discard();

    // $XDG_RUNTIME_DIR (when set and absolute), the temporary folder, /tmp, /var/tmp; each once.
    static QStringList defaultPlaces();
    // The folders of this name left in `places` by launchers no longer running.
    static void removeLeftovers(const QStringList &places);

private:
    QString makeFolder(Failure *failure) const;

    QStringList m_places;
    QString m_pending;
    QHash<qint64, QString> m_byProcess;
};
