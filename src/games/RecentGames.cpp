#include "games/RecentGames.h"

#include "games/GameNameFile.h"

namespace {

const QString kHeading = QStringLiteral("Kelpa 2600 recent games, newest first: a ROM file name or a path a line");

// Each entry once, at most Limit, as a file edited by hand may not be.
QStringList tidy(QStringList entries)
{
    entries.removeDuplicates();
    return entries.mid(0, RecentGames::Limit);
}

} // namespace

RecentGames::RecentGames(const QString &file)
    : m_file(file)
{
    if (!m_file.isEmpty())
        m_entries = tidy(GameNameFile::read(m_file));
}

bool RecentGames::add(const QString &entry, SaveFailure *error)
{
    if (entry.isEmpty())
        return true;
    return change(
        [&](QStringList entries) {
            entries.removeAll(entry);
            entries.prepend(entry);
            return entries.mid(0, Limit);
        },
        error);
}

bool RecentGames::clear(SaveFailure *error)
{
    return change([](const QStringList &) { return QStringList(); }, error);
}

bool RecentGames::change(const std::function<QStringList(QStringList)> &edit, SaveFailure *error)
{
    QStringList written;
    // A missing file (gone, or never written) is made from what this run holds.
    if (!m_file.isEmpty()
        && GameNameFile::update(
            m_file, kHeading, m_entries, [&](const QStringList &names) { return edit(tidy(names)); }, &written,
            error)) {
        m_entries = written;
        return true;
    }
    m_entries = edit(m_entries);
    return m_file.isEmpty();
}

QString RecentGames::filePath(const QString &entry, const QString &romFolder)
{
    return isPath(entry) ? entry : romFolder + QLatin1Char('/') + entry;
}
