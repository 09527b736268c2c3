/*
 * Compares a software list with the folder's grouped games in two passes. The groups give the
 * short names that have a file, the game keys that are held, the unknown files and the versions
 * that have copies. Each list entry is then checked against those sets, and only parents (no
 * cloneOf) count toward games and missing. csvOf is a separate writer for rows.
 */
#include "games/Collection.h"

#include <QSet>

#include <algorithm>

Collection Collection::of(const QList<GameInfo> &list, const QList<GameGroup> &games)
{
    Collection c;
    QSet<QString> present;   // entries with a file, by short name
    QSet<QString> heldGames; // game keys with a version
    present.reserve(list.size());
    for (const GameGroup &game : games) {
        if (!game.isKnown()) {
            // An unknown group's first version names the file that matched nothing in the list.
            c.unknown << game.versions.first().entry;
            continue;
        }
        heldGames.insert(game.key);
        for (const GameVersion &version : game.versions) {
            present.insert(version.info.name);
            if (!version.copies.isEmpty())
                c.copies << version;
        }
    }
    c.listEntries = int(list.size());
    for (const GameInfo &entry : list) {
        // Clones are still counted here, before the skip below, so entriesPresent counts every
        // list entry while gamesPresent counts only parents.
        if (present.contains(entry.name))
            ++c.entriesPresent;
        if (!entry.cloneOf.isEmpty())
            continue;
        ++c.listGames;
        if (heldGames.contains(entry.name))
            ++c.gamesPresent;
        else
            c.missing << entry;
    }
    // The stable sort keeps the list's own order among titles that are equal without regard to
    // case.
    std::stable_sort(c.missing.begin(), c.missing.end(), [](const GameInfo &a, const GameInfo &b) {
        return QString::compare(a.title, b.title, Qt::CaseInsensitive) < 0;
    });
    // Unknown files come in the games' order, which is theirs by name already.
    return c;
}

namespace {

QString csvField(const QString &field)
{
    // For example, Raid, Moscow becomes "Raid, Moscow", and a"b becomes "a""b".
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QByteArray csvOf(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList fields;
        fields.reserve(row.size());
        for (const QString &field : row)
            fields << csvField(field);
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}
