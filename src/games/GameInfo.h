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
    // The list's joyport1_default and joyport2_default as it writes them ("pad", "keypad",
    // "wheel", "joybstr"...); empty where it says nothing (a joystick).
    QString leftController;
    QString rightController;
    QString slot;        // the cartridge type as the list's "slot" feature names it ("a26_f8"); empty: by size
    // The ROM's bytes and CRC32: the list's for its entry, the file's own once GameCatalog
    // identified it (files alike in both are copies); -1 while unknown.
    qint64 romSize = -1;
    quint32 romCrc = 0;

    bool isKnown() const { return !title.isEmpty(); }

    // The cartridge type as players write it: "F8", "E0", "3F"; empty when the list names none.
    QString cartridgeType() const;

    // "River Raid — Activision, 1982 — NTSC", leaving out what is not known, and the TV system
    // where the title's tags name it already ("River Raid (PAL) — HES, 1990").
    QString line() const;
    // The title's tags name the TV system: "(PAL)", "(PAL, alt)".
    bool titleSaysTvSystem() const;

    // What a filter over the game list matches besides the file name: title and publisher.
    QStringList matchTexts() const;
};

// The line under the game list and the tooltip of `entry`: the game's line when it is known,
// else the entry's own name.
QString describeEntry(const QString &entry, const GameInfo &info);
