#pragma once
// The games started last, newest first, each once, at most `Limit`. An entry is the list name
// of a game of the ROM folder (it follows the folder only where a game of that name is there)
// or, for a game started from elsewhere (the command line), its absolute path; a file name
// never holds '/', so the two never meet.
// Kept like the favourites (Favourites.h): a file of its own, each change made under its lock.

#include "platform/SaveFailure.h"

#include <QString>
#include <QStringList>

#include <functional>

class RecentGames
{
public:
    static constexpr int Limit = 10;

    explicit RecentGames(const QString &file = QString());

    QString file() const { return m_file; }
    const QStringList &entries() const { return m_entries; }

    // `entry` goes to the top, out of any place it held lower down. The change holds for this
    // run even when the file cannot take it; false then, with the reason in `error`.
    bool add(const QString &entry, SaveFailure *error);
    bool clear(SaveFailure *error);

    static bool isPath(const QString &entry) { return entry.contains(QLatin1Char('/')); }
    // The file `entry` stands for, with the ROM folder as it is now.
    static QString filePath(const QString &entry, const QString &romFolder);

private:
    // Applies `edit` to the list in the file, or to this run's when the file cannot take it.
    bool change(const std::function<QStringList(QStringList)> &edit, SaveFailure *error);

    QString m_file;
    QStringList m_entries;
};
