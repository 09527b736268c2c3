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

    bool isKnown() const { return !title.isEmpty(); }

    // "River Raid — Activision, 1982 — NTSC", leaving out what is not known.
    QString line() const;

    // What a filter over the game list matches besides the file name: title and publisher.
    QStringList matchTexts() const;
};

// The line under the game list and the tooltip of `entry`: the game's line when it is known,
// else the entry's own name.
QString describeEntry(const QString &entry, const GameInfo &info);
