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

// Each distinct text's rank in `less` order, texts that `less` finds alike sharing one; empty
// text has none.
template <typename Less>
QHash<QString, qint64> ranks(const QList<Facts> &games, QString Facts::*field, Less less)
{
    QHash<QString, qint64> rank;
    for (const Facts &game : games) {
        if (!(game.*field).isEmpty())
            rank.insert(game.*field, 0);
    }
    QStringList distinct = rank.keys();
    std::sort(distinct.begin(), distinct.end(), less);
    qint64 at = 0;
    for (qsizetype i = 0; i < distinct.size(); ++i) {
        if (i > 0 && less(distinct.at(i - 1), distinct.at(i)))
            ++at;
        rank[distinct.at(i)] = at;
    }
    return rank;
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
            const PlaySummary &played = games.at(i).played;
            if (played.count > 0)
                sortKey[size_t(i)] = -played.lastStarted.toSecsSinceEpoch();
        }
        break;
    case Key::MostPlayed:
        for (int i = 0; i < count; ++i) {
            const PlaySummary &played = games.at(i).played;
            if (played.count > 0)
                sortKey[size_t(i)] = -played.seconds;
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
        const QHash<QString, qint64> rank =
            key == Key::Year ? ranks(games, field, [](const QString &a, const QString &b) { return a < b; })
                             : ranks(games, field, [](const QString &a, const QString &b) {
                                   return a.compare(b, Qt::CaseInsensitive) < 0;
                               });
        for (int i = 0; i < count; ++i) {
            const QString &text = games.at(i).*field;
            if (!text.isEmpty())
                sortKey[size_t(i)] = rank.value(text);
        }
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
    std::sort(places.begin(), places.end(), [&sortKey](int a, int b) {
        const qint64 ka = sortKey[size_t(a)], kb = sortKey[size_t(b)];
        return ka != kb ? ka < kb : a < b;
    });
    return places;
}

} // namespace GameOrder
