#include "games/GameFilter.h"

#include <QRegularExpression>

GameFilter::GameFilter(const QString &typed)
    : m_words(typed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
{
    // Case-folded once here; each name is then searched without regard to case.
    for (QString &word : m_words)
        word = word.toCaseFolded();
    m_words.removeDuplicates();
}

bool GameFilter::matches(const QString &name, std::span<const QString> otherTexts) const
{
    for (const QString &word : m_words) {
        bool found = name.contains(word, Qt::CaseInsensitive);
        for (auto text = otherTexts.begin(); !found && text != otherTexts.end(); ++text)
            found = text->contains(word, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    return true;
}

QStringList GameFilter::filtered(const QStringList &names) const
{
    if (isEmpty())
        return names;
    QStringList shown;
    for (const QString &name : names) {
        if (matches(name))
            shown.append(name);
    }
    return shown;
}
