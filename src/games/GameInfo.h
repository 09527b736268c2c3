#pragma once
// What the software list says of one game, and how the launcher writes it in one line.

#include <QString>
#include <QStringList>

struct GameInfo
{
    QString title;      // the list's description, tags such as "(PAL)" included
    QString publisher;  // empty when the list does not know it
    QString year;       // as the list has it ("1982", "198?"); empty when unknown
    QString tvSystem;   // "NTSC", "PAL", "SECAM"...; empty when unknown
    QString name;        // the list's short name ("riverrai")
    QString cloneOf;     // a version's parent by short name; empty for a parent or a game on its own
    QString parentTitle; // that parent's title, known even when no file of it is at hand
    // The ROM a file holds, for a file GameCatalog identified: files alike in both are copies.
    qint64 romSize = -1;
    quint32 romCrc = 0;

    bool isKnown() const { return !title.isEmpty(); }

    // "River Raid — Activision, 1982 — NTSC", leaving out what is not known.
    QString line() const;

    // What a filter over the game list matches besides the file name: title and publisher.
    QStringList matchTexts() const;
};

// The line under the game list and the tooltip of `entry`: the game's line when it is known,
// else the entry's own name.
QString describeEntry(const QString &entry, const GameInfo &info);
