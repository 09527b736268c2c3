/*
 * Splits the typed text into case-folded words and tells whether a game's texts hold all of them.
 * Each word is marked as plain ASCII or not. An ASCII word searched in ASCII text uses a
 * hand-written loop that lowers only A to Z, and every other pair falls back to QString's
 * case-insensitive search.
 */
#include "games/GameFilter.h"

#include <algorithm>

namespace {

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

char16_t lowerAscii(char16_t c)
{
    // Only A to Z are lowered. The word is already folded, so both sides compare in lower case.
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// `word` (lower-case ASCII) in `text`, without regard to case. Most names are plain ASCII, and
// this is several times quicker than the search through Unicode's case folding.
bool containsAscii(QStringView text, QStringView word)
{
    // When the word is longer than the text, last is negative and the loop does not run. The word
    // is never empty, because the constructor keeps only runs of non-space characters.
    const qsizetype last = text.size() - word.size();
    const char16_t first = word.front().unicode();
    for (qsizetype i = 0; i <= last; ++i) {
        if (lowerAscii(text[i].unicode()) != first)
            continue;
        qsizetype k = 1;
        while (k < word.size() && lowerAscii(text[i + k].unicode()) == word[k].unicode())
            ++k;
        if (k == word.size())
            return true;
    }
    return false;
}

} // namespace

GameFilter::GameFilter(const QString &typed)
{
    // Case-folded once here; each name is then searched without regard to case.
    qsizetype start = -1;
    // i runs one past the end, where it counts as a space, so the last word is closed. For
    // example, " Raid  on" gives "raid" and "on".
    for (qsizetype i = 0; i <= typed.size(); ++i) {
        const bool space = i == typed.size() || typed.at(i).isSpace();
        if (!space && start < 0)
            start = i;
        if (space && start >= 0) {
            m_words.append(typed.mid(start, i - start).toCaseFolded());
            start = -1;
        }
    }
    // Duplicates are removed before the flags are built, so m_asciiWords stays aligned with
    // m_words word by word.
    m_words.removeDuplicates();
    for (const QString &word : std::as_const(m_words))
        m_asciiWords.append(isAscii(word));
}

bool GameFilter::contains(const QString &text, qsizetype word) const
{
    const QString &w = m_words.at(word);
    // The quick path needs both the word and the text to be ASCII.
    if (m_asciiWords.at(word) && isAscii(text))
        return containsAscii(text, w);
    return text.contains(w, Qt::CaseInsensitive);
}

bool GameFilter::matches(const QString &name, std::span<const QString> otherTexts) const
{
    for (qsizetype word = 0; word < m_words.size(); ++word) {
        // The name is tried first, and the other texts only until one holds the word.
        bool found = contains(name, word);
        for (auto text = otherTexts.begin(); !found && text != otherTexts.end(); ++text)
            found = contains(*text, word);
        if (!found)
            return false;
    }
    return true;
}

bool GameFilter::narrows(const GameFilter &other) const
{
    // For example, the filter "river" narrows "riv", since "riv" lies inside "river". A new word
    // that shares nothing with the old ones still narrows.
    return std::all_of(other.m_words.cbegin(), other.m_words.cend(), [this](const QString &word) {
        return std::any_of(m_words.cbegin(), m_words.cend(),
                           [&word](const QString &mine) { return mine.contains(word); });
    });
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
