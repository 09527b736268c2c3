/*
 * Builds a KnownGame from the software list's GameInfo when it knows the game, else takes only a
 * TV system from the entry's file-name tag; a TV left unknown is always marked as coming from
 * nothing.
 */
#include "launch/GameKnowledge.h"

#include "games/SoftwareList.h"

#include <QFileInfo>

KnownGame knownGame(const GameInfo &info, const QString &entry)
{
    KnownGame known;
    if (info.isKnown()) {
        known.listed = true;
        known.tv = KnownGame::tvOf(info.tvSystem);
        known.tvFrom = KnownGame::From::SoftwareList;
        known.slot = info.slot;
        known.romSize = info.romSize;
        // With a negative size the CRC is not copied and keeps KnownGame's default.
        if (info.romSize >= 0)
            known.romCrc = info.romCrc;
        known.leftController = info.leftController;
        known.rightController = info.rightController;
    } else if (!entry.isEmpty()) {
        // Only the file's name is read, so a tag in a folder's name never counts.
        known.tv = KnownGame::tvOf(SoftwareList::tvSystemOf(QFileInfo(entry).fileName()));
        known.tvFrom = KnownGame::From::FileName;
    }
    // Covers the list, the file name and an empty entry alike.
    if (known.tv == KnownGame::Tv::Unknown)
        known.tvFrom = KnownGame::From::Nothing;
    return known;
}
