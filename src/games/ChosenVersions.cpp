/*
 * Keeps each game's chosen file in a hash that mirrors a line file. The constructor parses the
 * file, and set() rewrites it through GameNameFile::update, applying the change to whatever the
 * file holds at that moment and then reloading the hash from what was written. When there is no
 * file, or the update fails, the change goes into the hash alone.
 */
#include "games/ChosenVersions.h"

#include "games/GameNameFile.h"
#include "platform/Files.h"

#include <algorithm>

namespace {

const QString kHeading = QStringLiteral("Kelpa 2600 versions to play: a game's short name/ROM file name a line");

QHash<QString, QString> entriesOf(const QStringList &lines)
{
    QHash<QString, QString> entries;
    for (const QString &line : lines) {
        const qsizetype slash = line.indexOf(QLatin1Char('/'));
        // A line needs a name before its first slash and something after it, so "/X.BIN" and
        // "riverrai/" are dropped. A later line for the same game replaces an earlier one.
        if (slash > 0 && slash + 1 < line.size())
            entries.insert(line.left(slash), line.mid(slash + 1));
    }
    return entries;
}

QStringList linesOf(const QHash<QString, QString> &entries)
{
    QStringList lines;
    lines.reserve(entries.size());
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        lines << it.key() + QLatin1Char('/') + it.value();
    std::sort(lines.begin(), lines.end(), Files::nameLess);
    return lines;
}

} // namespace

ChosenVersions::ChosenVersions(const QString &file)
    : m_file(file)
{
    if (!m_file.isEmpty())
        m_entries = entriesOf(GameNameFile::read(m_file));
}

bool ChosenVersions::set(const QString &game, const QString &entry, SaveFailure *error)
{
    // A name holding a slash could not be read back, because the first slash splits a line. Such a
    // call changes nothing and reports success.
    if (game.isEmpty() || game.contains(QLatin1Char('/')))
        return true;
    const auto apply = [&](QHash<QString, QString> entries) {
        if (entry.isEmpty())
            entries.remove(game);
        else
            entries.insert(game, entry);
        return entries;
    };
    QStringList written;
    // A missing file (gone, or never written) is made from what this run holds.
    if (!m_file.isEmpty()
        && GameNameFile::update(
            m_file, kHeading, linesOf(m_entries),
            [&](const QStringList &lines) { return linesOf(apply(entriesOf(lines))); }, &written, error)) {
        m_entries = entriesOf(written);
        return true;
    }
    m_entries = apply(m_entries);
    return m_file.isEmpty();
}
