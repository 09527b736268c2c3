#pragma once
// The games of a ROM folder as the titles view lists them: each game of the software list with
// the versions of it at hand (the parent and its clones; clones without their parent are a game
// under the parent's title), identical files (same size and CRC32) as one version, and each
// unknown file a game of its own under its file name.
//
// Games are in the order of their titles (case-folded), unknown files among them by file name;
// a game's versions in the order of their titles, then file names. A version row starts the
// first of its files that needs no unpacking (.bin, .a26), else the first by name; the others
// are its copies.
//
// Built in one pass over hash maps and one sort, so a folder of 100,000 files groups in a
// fraction of a second.

#include "games/GameInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct GameVersion
{
    QString entry;      // the file this version starts
    QStringList copies; // files identical to it, by name; empty when copies are shown
    GameInfo info;      // an unknown file's: at most its ROM's print (romSize, romCrc)
};

struct GameGroup
{
    QString key;   // the parent's short name; for an unknown file, the file name
    QString title; // the parent's title; for an unknown file, the file name
    QString publisher; // the parent's; empty when its file is absent
    QString year;
    QList<GameVersion> versions;
    int parent = -1; // the parent's place among the versions; -1 when its file is absent

    bool isKnown() const { return !versions.isEmpty() && versions.first().info.isKnown(); }
    // The version holding `entry` as its own file or as a copy; -1 when none does.
    int versionOf(const QString &entry) const;
    // The version a game row starts: the one the player marked, else the one of the newest of
    // `recent` (entries, newest first), else the parent, else the first untagged one (no PAL,
    // SECAM, prototype, hack or alt), else the first.
    int chosenVersion(const QString &marked, const QStringList &recent) const;
};

namespace GameGroups {

using InfoOf = std::function<GameInfo(const QString &entry)>;

// The key of the game a known version belongs to: its parent's short name, else its own.
QString keyOf(const GameInfo &info);

// `entries` in name order (as the folder lists them); `showCopies` makes each file a version.
QList<GameGroup> group(const QStringList &entries, const InfoOf &infoOf, bool showCopies);

// Whether a version title says it is not the plain release: "(PAL)", "(SECAM)",
// "(prototype)", "(hack)", "(alt)", alone or among other tags ("(PAL, alt 2)").
bool hasSideTag(const QString &title);

} // namespace GameGroups
