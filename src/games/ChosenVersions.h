#pragma once
// The version of each game the player marked with "Play this version": a game row starts it.
// Kept like the favourites (Favourites.h), a file of its own beside the settings, each change
// made under its lock. A line is the game's short name and the file, as "riverrai/RIVERR02.BIN":
// neither a short name nor a file name holds '/'.

#include "platform/SaveFailure.h"

#include <QHash>
#include <QString>

class ChosenVersions
{
public:
    explicit ChosenVersions(const QString &file = QString());

    QString file() const { return m_file; }
    // The file marked for `game` (its key); empty when none is.
    QString entry(const QString &game) const { return m_entries.value(game); }

    // Marks `entry` for `game`; an empty entry takes the mark away. The change holds for this
    // run even when the file cannot take it; false then, with the reason in `error`.
    bool set(const QString &game, const QString &entry, SaveFailure *error);

private:
    QString m_file;
    QHash<QString, QString> m_entries;
};
