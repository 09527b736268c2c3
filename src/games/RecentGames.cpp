#include "games/RecentGames.h"

#include "games/GameNameFile.h"

namespace {

const QString kHeading = QStringLiteral("Kelpa 2600 recent games, newest first: a ROM file name or a path a line");

QStringList entriesIn(const QString &file, bool *read = nullptr)
{
    QStringList entries = GameNameFile::read(file, read);
    entries.removeDuplicates();
    return entries.mid(0, RecentGames::Limit);
}

} // namespace

RecentGames::RecentGames(const QString &file)
    : m_file(file)
{
    if (!m_file.isEmpty())
        m_entries = entriesIn(m_file);
}

bool RecentGames::add(const QString &entry, SaveFailure *error)
{
    if (entry.isEmpty())
        return true;
    // A file that cannot be read (gone, or never written) leaves what this run holds.
    bool read = false;
    const QStringList inFile = m_file.isEmpty() ? QStringList() : entriesIn(m_file, &read);
    if (read)
        m_entries = inFile;
    m_entries.removeAll(entry);
    m_entries.prepend(entry);
    m_entries = m_entries.mid(0, Limit);
    return save(error);
}

bool RecentGames::clear(SaveFailure *error)
{
    m_entries.clear();
    return save(error);
}

bool RecentGames::save(SaveFailure *error) const
{
    return m_file.isEmpty() || GameNameFile::write(m_file, kHeading, m_entries, error);
}

QString RecentGames::filePath(const QString &entry, const QString &romFolder)
{
    return isPath(entry) ? entry : romFolder + QLatin1Char('/') + entry;
}
