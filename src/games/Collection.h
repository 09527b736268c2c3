#pragma once
// What a ROM folder holds of the software list: how many of its entries and of its games (a
// parent with its clones counted once) have a file, the games with none (missing), the files
// the list does not know, and the versions held more than once (identical copies). Worked out
// from the list and the folder's games (GameGroups) with copies folded; nothing is read from
// the disk and no file is touched.

#include "games/GameGroups.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

struct Collection
{
    int listEntries = 0;
    int entriesPresent = 0;
    int listGames = 0; // the list's parents
    int gamesPresent = 0;
    QList<GameInfo> missing;   // parents with no version at hand, in title order
    QStringList unknown;       // in name order
    QList<GameVersion> copies; // versions with identical files, in the games' order

    // `games` as GameGroups::group makes them with copies folded.
    static Collection of(const QList<GameInfo> &list, const QList<GameGroup> &games);
};

// Rows as CSV (RFC 4180): fields quoted where they hold a comma, a quote or a line end, lines
// ended by CRLF, UTF-8.
QByteArray csvOf(const QList<QStringList> &rows);
