#include "games/Favourites.h"

#include "games/GameNameFile.h"
#include "platform/Files.h"

#include <algorithm>

namespace {

const QString kHeading = QStringLiteral("Kelpa 2600 favourites: one ROM file name a line");

QSet<QString> namesIn(const QString &file, bool *read = nullptr)
{
    const QStringList names = GameNameFile::read(file, read);
    return QSet<QString>(names.cbegin(), names.cend());
}

} // namespace

Favourites::Favourites(const QString &file)
    : m_file(file)
{
    if (!m_file.isEmpty())
        m_names = namesIn(m_file);
}

bool Favourites::set(const QString &name, bool favourite, SaveFailure *error)
{
    if (name.isEmpty())
        return true;
    // A file that cannot be read (gone, or never written) leaves what this run holds.
    bool read = false;
    QSet<QString> names = m_file.isEmpty() ? m_names : namesIn(m_file, &read);
    if (!read)
        names = m_names;
    if (favourite)
        names.insert(name);
    else
        names.remove(name);
    m_names = names;
    if (m_file.isEmpty())
        return true;
    // Kept in name order, so the file reads like the game list.
    QStringList sorted(names.cbegin(), names.cend());
    std::sort(sorted.begin(), sorted.end(), Files::nameLess);
    return GameNameFile::write(m_file, kHeading, sorted, error);
}
