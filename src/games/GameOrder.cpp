#include "games/GameOrder.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace GameOrder {

namespace {

struct Named
{
    Key key;
    const char *text;
};

constexpr Named kNames[] = {
    {Key::Name, "Name"},
    {Key::LastPlayed, "LastPlayed"},
    {Key::MostPlayed, "MostPlayed"},
    {Key::Year, "Year"},
    {Key::Publisher, "Publisher"},
    {Key::TvSystem, "TvSystem"},
    {Key::Versions, "Versions"},
};

constexpr qint64 kLast = std::numeric_limits<qint64>::max();

// Each game's rank of its text in `less` order, texts that `less` finds alike sharing one;
// kLast for an empty text. Each text is hashed once: a few dozen distinct ones are sorted.
template <typename Less>
void rankTexts(const QList<Facts> &games, QString Facts::*field, Less less, std::vector<qint64> &sortKey)
{
    QHash<QString, int> idOf;
    QStringList distinct;
    std::vector<int> ids(size_t(games.size()), -1);
    for (qsizetype i = 0; i < games.size(); ++i) {
        const QString &text = games.at(i).*field;
        if (text.isEmpty())
            continue;
        auto at = idOf.find(text);
        if (at == idOf.end()) {
            at = idOf.insert(text, int(distinct.size()));
            distinct << text;
        }
        ids[size_t(i)] = *at;
    }
    std::vector<int> byText(size_t(distinct.size()));
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(),
              [&](int a, int b) { return less(distinct.at(a), distinct.at(b)); });
    std::vector<qint64> rank(size_t(distinct.size()));
    qint64 place = 0;
    for (size_t i = 0; i < byText.size(); ++i) {
        if (i > 0 && less(distinct.at(byText[i - 1]), distinct.at(byText[i])))
            ++place;
        rank[size_t(byText[i])] = place;
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] >= 0)
            sortKey[i] = rank[size_t(ids[i])];
    }
}

} // namespace

QString settingText(Key key)
{
    for (const Named &named : kNames) {
        if (named.key == key)
            return QLatin1String(named.text);
    }
    return QStringLiteral("Name");
}

Key fromSetting(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const Named &named : kNames) {
        if (trimmed == QLatin1String(named.text))
            return named.key;
    }
    return Key::Name;
}

bool readsPlays(Key key)
{
    return key == Key::LastPlayed || key == Key::MostPlayed;
}

bool mostFirst(Key key)
{
    return key == Key::LastPlayed || key == Key::MostPlayed || key == Key::Versions;
}

QList<int> order(Key key, const QList<Facts> &games, bool reversed)
{
    const int count = int(games.size());
    QList<int> places(count);
    std::iota(places.begin(), places.end(), 0);
    if (key == Key::Name) {
        if (reversed)
            std::reverse(places.begin(), places.end());
        return places;
    }

    // One whole number per game, smaller first; the classic place breaks ties.
    std::vector<qint64> sortKey(size_t(count), kLast);
    switch (key) {
    case Key::Name: break;
    case Key::LastPlayed:
        for (int i = 0; i < count; ++i) {
            if (games.at(i).plays > 0)
                sortKey[size_t(i)] = -games.at(i).lastPlayed;
        }
        break;
    case Key::MostPlayed:
        for (int i = 0; i < count; ++i) {
            if (games.at(i).plays > 0)
                sortKey[size_t(i)] = -games.at(i).seconds;
        }
        break;
    case Key::Versions:
        for (int i = 0; i < count; ++i) {
            if (games.at(i).versions > 0)
                sortKey[size_t(i)] = -games.at(i).versions;
        }
        break;
    case Key::Year:
    case Key::Publisher:
    case Key::TvSystem: {
        QString Facts::*field = key == Key::Year ? &Facts::year : key == Key::Publisher ? &Facts::publisher : &Facts::tvSystem;
        if (key == Key::Year)
            rankTexts(games, field, [](const QString &a, const QString &b) { return a < b; }, sortKey);
        else
            rankTexts(games, field, [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; },
                      sortKey);
        break;
    }
    }
    // The other way round: the known keys turned over, the unknown still last.
    if (reversed) {
        for (qint64 &k : sortKey) {
            if (k != kLast)
                k = -k;
        }
    }
    // Most games of a large folder lack what is sorted by (never played, say): they keep their
    // classic order at the end, and only the others are sorted.
    QList<int> unknown;
    places.clear();
    for (int i = 0; i < count; ++i)
        (sortKey[size_t(i)] == kLast ? unknown : places).append(i);
    qint64 low = kLast, high = -kLast;
    for (int i : places) {
        low = std::min(low, sortKey[size_t(i)]);
        high = std::max(high, sortKey[size_t(i)]);
    }
    if (!places.isEmpty() && high - low < qint64(places.size())) {
        // Few distinct keys (a text's rank, a number of versions): each game counted into its
        // key's place, in the classic order within it.
        std::vector<int> start(size_t(high - low) + 2, 0);
        for (int i : places)
            ++start[size_t(sortKey[size_t(i)] - low) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        QList<int> counted(places.size());
        for (int i : places)
            counted[start[size_t(sortKey[size_t(i)] - low)]++] = i;
        places = std::move(counted);
    } else {
        std::sort(places.begin(), places.end(), [&sortKey](int a, int b) {
            const qint64 ka = sortKey[size_t(a)], kb = sortKey[size_t(b)];
            return ka != kb ? ka < kb : a < b;
        });
    }
    places += unknown;
    return places;
}

} // namespace GameOrder
