#pragma once
// The orders the game lists can be shown in, one choice for every view: by name (the classic
// order: the file-names list by file name, the titles view by title), by last played (newest
// first), by most played (longest time played first), by year (earliest first), by publisher
// (A to Z), by TV system (A to Z) and by versions (most first); each also the other way round.
// What a game lacks (never played, no year, no publisher, unknown to the list) goes last either
// way, and games alike in what is sorted by keep their classic order among them, so ties are by
// name.
//
// The games come in their classic order; what comes back is their places in the chosen one.
// Every comparison is of whole numbers (a game's place in the classic order, its play figures,
// the rank of its year or publisher among the few distinct ones), so 100,000 games sort in a
// few milliseconds (bench/order).

#include "games/GameStore.h"

#include <QList>
#include <QString>

#include <array>

namespace GameOrder {

enum class Key { Name, LastPlayed, MostPlayed, Year, Publisher, TvSystem, Versions };

inline constexpr std::array<Key, 7> Keys = {Key::Name,      Key::LastPlayed, Key::MostPlayed, Key::Year,
                                            Key::Publisher, Key::TvSystem,   Key::Versions};

// The words SortBy keeps in the settings: "Name", "LastPlayed", "MostPlayed", "Year",
// "Publisher", "TvSystem", "Versions"; anything else (empty, unknown, another case) is Name.
QString settingText(Key key);
Key fromSetting(const QString &text);

// Whether the order reads the plays: it changes when a play is recorded or forgotten.
bool readsPlays(Key key);

// What a game is sorted by besides its classic place. Only what the key reads needs to be
// filled: the plays for LastPlayed and MostPlayed, the year, publisher, TV system or versions
// for those.
struct Facts
{
    QString year;          // as the software list writes it ("1982", "198?"); empty: unknown
    QString publisher;     // empty: unknown
    qint64 plays = 0;      // 0: never played
    qint64 seconds = 0;    // played, of the plays whose length is known
    qint64 lastPlayed = 0; // the last start, seconds since 1970 (UTC)
    QString tvSystem;      // empty: unknown
    int versions = 0;      // the game's versions at hand; 0: not a game the list knows

    void setPlayed(const PlaySummary &played)
    {
        plays = played.count;
        seconds = played.seconds;
        lastPlayed = played.lastStarted.isValid() ? played.lastStarted.toSecsSinceEpoch() : 0;
    }
};

// Whether the key's own order puts the most first (last played, most played, versions): a
// header shows it as descending.
bool mostFirst(Key key);

// `games` in the classic order; their places (indexes into `games`) in `key`'s order, or the
// other way round when `reversed` (what is unknown still last, ties still by name). Name gives
// 0, 1, 2...
QList<int> order(Key key, const QList<Facts> &games, bool reversed = false);

} // namespace GameOrder
