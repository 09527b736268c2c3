#include "games/Favourites.h"

#include "games/GameNameFile.h"
#include "platform/Files.h"

#include <algorithm>

namespace {

const QString kHeading = QStringLiteral("Kelpa 2600 favourites: one ROM file name a line");

QSet<QString> setOf(const QStringList &names)
{
    return QSet<QString>(names.cbegin(), names.cend());
}

// Kept in name order, so the file reads like the game list.
QStringList sorted(const QSet<QString> &names)
{
    QStringList list(names.cbegin(), names.cend());
    std::sort(list.begin(), list.end(), Files::nameLess);
    return list;
}

} // namespace

Favourites::Favourites(const QString &file)
    : m_file(file)
{
    if (!m_file.isEmpty())
        m_names = setOf(GameNameFile::read(m_file));
}

bool Favourites::set(const QString &name, bool favourite, SaveFailure *error)
{
    if (name.isEmpty())
        return true;
    const auto apply = [&](QSet<QString> names) {
        if (favourite)
            names.insert(name);
        else
            names.remove(name);
        return names;
    };
    QStringList written;
    // A missing file (gone, or never written) is made from what this run holds.
    if (!m_file.isEmpty()
        && GameNameFile::update(
            m_file, kHeading, sorted(m_names),
            [&](const QStringList &names) { return sorted(apply(setOf(names))); }, &written, error)) {
        m_names = setOf(written);
        return true;
    }
    m_names = apply(m_names);
    return m_file.isEmpty();
}
