#pragma once
// z26's screenshots tied to the game they show. z26 2.x and 3.x save one when the player
// presses '=', as z26_NNNN.bmp (the next free number) in the folder they run in. When a game
// starts, the screenshots already in that folder are noted; when its z26 ends, the newest one
// that was not there before is kept, as a PNG, for the game: <ROM file's name>.png in the
// launcher's snapshot folder, where the details pane looks first among snapshots. z26's own
// file stays where it is. 4.x saves no screenshots, and an unknown release is left alone.
//
// Converting needs Qt Gui, so this lives beside the window, not in the launch.

#include "z26/Z26Release.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class ScreenshotCatch : public QObject
{
    Q_OBJECT
public:
    // `snapshotsFolder`: where the PNGs go (made when needed); empty keeps nothing.
    explicit ScreenshotCatch(const QString &snapshotsFolder, QObject *parent = nullptr);

    // z26 `release` is about to start `entry` in `z26Folder`. A launch that fails is forgotten
    // at the next start of the same game.
    void gameStarting(const QString &entry, const QString &z26Folder, const Z26Release &release);
    // The z26 that started `entry` has ended.
    void gameEnded(const QString &entry);

    // The screenshots z26 saved in `folder`, by file name.
    static QSet<QString> screenshotsIn(const QString &folder);

Q_SIGNALS:
    // `entry` has a new snapshot, `file`.
    void snapshotKept(const QString &entry, const QString &file);

private:
    struct Run
    {
        QString entry;
        QString folder;
        QSet<QString> before;
    };
    void keepNewest(const Run &run);

    QString m_snapshots;
    QList<Run> m_runs;
};
