#pragma once
// What the filter box asks of a game: every word typed must appear somewhere in the game's
// texts, in any order and without regard to case. Words are separated by white space; a
// filter of no words lets every game through. The texts of a game are its list name and any
// others it is known by (a title, say): a word matches when one of them contains it, so
// "moscow raid" finds "Raid on Moscow.bin", and a word found only in a title finds the game.

#include <QString>
#include <QStringList>

#include <span>

class GameFilter
{
public:
    explicit GameFilter(const QString &typed = QString());

    bool isEmpty() const { return m_words.isEmpty(); }
    const QStringList &words() const { return m_words; }

    bool matches(const QString &name, std::span<const QString> otherTexts = {}) const;
    // True when every game this filter lets through, `other` lets through too (each of its
    // words lies within one of these): typing on only narrows, so the games shown so far are
    // all there is to search.
    bool narrows(const GameFilter &other) const;

    // The names of `names` that match, in their order.
    QStringList filtered(const QStringList &names) const;

private:
    bool contains(const QString &text, qsizetype word) const;

    QStringList m_words;      // case-folded
    QList<bool> m_asciiWords; // word by word: plain ASCII, searched the quick way
};
