#include "games/ChosenVersions.h"

#include "games/GameNameFile.h"
#include "platform/Files.h"

#include <algorithm>

namespace {

const QString kHeading = QStringLiteral("Kelpa 2600 versions to play: a game's short name/ROM file name a line");

QHash<QString, QString> entriesIn(const QString &file, bool *read = nullptr)
{
    QHash<QString, QString> entries;
    for (const QString &line : GameNameFile::read(file, read)) {
        const qsizetype slash = line.indexOf(QLatin1Char('/'));
        if (slash > 0 && slash + 1 < line.size())
            entries.insert(line.left(slash), line.mid(slash + 1));
    }
    return entries;
}

} // namespace

ChosenVersions::ChosenVersions(const QString &file)
    : m_file(file)
{
    if (!m_file.isEmpty())
        m_entries = entriesIn(m_file);
}

bool ChosenVersions::set(const QString &game, const QString &entry, SaveFailure *error)
{
    if (game.isEmpty() || game.contains(QLatin1Char('/')))
        return true;
    bool read = false;
    QHash<QString, QString> entries = m_file.isEmpty() ? m_entries : entriesIn(m_file, &read);
    if (!read)
        entries = m_entries;
    if (entry.isEmpty())
        entries.remove(game);
    else
        entries.insert(game, entry);
    m_entries = entries;
    if (m_file.isEmpty())
        return true;
    QStringList lines;
    lines.reserve(entries.size());
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        lines << it.key() + QLatin1Char('/') + it.value();
    std::sort(lines.begin(), lines.end(), Files::nameLess);
    return GameNameFile::write(m_file, kHeading, lines, error);
}

