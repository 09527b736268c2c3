// The orders of the game lists: each key over one small collection, ties by the classic order,
// what is unknown last; and the setting's words.

#include "games/GameOrder.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace ordertest {

using GameOrder::Key;

struct Game
{
    const char *name; // the classic order is the table's
    const char *year;
    const char *publisher;
    qint64 plays;
    qint64 seconds;
    qint64 lastStarted; // seconds since 1970
    const char *tv;
    int versions;
};

// In the classic order (by name).
const Game kGames[] = {
    {"Adventure", "1980", "Atari", 2, 600, 5000, "NTSC", 3},
    {"Berzerk", "1982", "Atari", 0, 0, 0, "PAL", 1},
    {"Combat", "1977", "atari", 1, 600, 9000, "NTSC", 3},   // as long as Adventure, started later
    {"Donkey Kong", "", "Coleco", 3, 0, 7000, "SECAM", 2},  // plays of unknown length only
    {"E.T.", "1982", "", 1, 30, 9000, "", 0},               // started as Combat was; not a known game
    {"Frogger", "198?", "Parker Brothers", 0, 0, 0, "ntsc", 1},
    {"Galaxian", "1983", "Atari", 4, 7200, 8000, "PAL", 5},
};

QStringList ordered(Key key, bool reversed = false)
{
    QList<GameOrder::Facts> facts;
    for (const Game &game : kGames) {
        facts << GameOrder::Facts{QLatin1String(game.year), QLatin1String(game.publisher), game.plays,
                                  game.seconds, game.lastStarted, QLatin1String(game.tv), game.versions};
    }
    QStringList names;
    for (int place : GameOrder::order(key, facts, reversed))
        names << QLatin1String(kGames[place].name);
    return names;
}

TEST(GameOrder, EachKeyOrdersTiesByNameAndUnknownLast)
{
    const struct
    {
        Key key;
        QStringList order;
    } cases[] = {
        {Key::Name, {"Adventure", "Berzerk", "Combat", "Donkey Kong", "E.T.", "Frogger", "Galaxian"}},
        // Newest first; Combat and E.T. started in the same second; never played last.
        {Key::LastPlayed, {"Combat", "E.T.", "Galaxian", "Donkey Kong", "Adventure", "Berzerk", "Frogger"}},
        // Longest first; plays of unknown length still come before none.
        {Key::MostPlayed, {"Galaxian", "Adventure", "Combat", "E.T.", "Donkey Kong", "Berzerk", "Frogger"}},
        // Earliest first, as the list writes years ("198?" after the known 1980s); none last.
        {Key::Year, {"Combat", "Adventure", "Berzerk", "E.T.", "Galaxian", "Frogger", "Donkey Kong"}},
        // A to Z whatever the case; one publisher's games by name; none last.
        {Key::Publisher, {"Adventure", "Berzerk", "Combat", "Galaxian", "Donkey Kong", "Frogger", "E.T."}},
        // A to Z whatever the case; none last.
        {Key::TvSystem, {"Adventure", "Combat", "Frogger", "Berzerk", "Galaxian", "Donkey Kong", "E.T."}},
        // Most first; a file the list does not know last.
        {Key::Versions, {"Galaxian", "Adventure", "Combat", "Donkey Kong", "Berzerk", "Frogger", "E.T."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(GameOrder::settingText(c.key).toStdString());
        EXPECT_EQ(ordered(c.key), c.order);
    }
    // The other way round: what is known turned over, ties still by name, the unknown still last.
    const struct
    {
        Key key;
        QStringList order;
    } reversed[] = {
        {Key::Name, {"Galaxian", "Frogger", "E.T.", "Donkey Kong", "Combat", "Berzerk", "Adventure"}},
        {Key::LastPlayed, {"Adventure", "Donkey Kong", "Galaxian", "Combat", "E.T.", "Berzerk", "Frogger"}},
        {Key::MostPlayed, {"Donkey Kong", "E.T.", "Adventure", "Combat", "Galaxian", "Berzerk", "Frogger"}},
        {Key::Year, {"Frogger", "Galaxian", "Berzerk", "E.T.", "Adventure", "Combat", "Donkey Kong"}},
        {Key::Publisher, {"Frogger", "Donkey Kong", "Adventure", "Berzerk", "Combat", "Galaxian", "E.T."}},
        {Key::TvSystem, {"Donkey Kong", "Berzerk", "Galaxian", "Adventure", "Combat", "Frogger", "E.T."}},
        {Key::Versions, {"Berzerk", "Frogger", "Donkey Kong", "Adventure", "Combat", "Galaxian", "E.T."}},
    };
    for (const auto &c : reversed) {
        SCOPED_TRACE(GameOrder::settingText(c.key).toStdString() + " the other way");
        EXPECT_EQ(ordered(c.key, true), c.order);
    }
    EXPECT_TRUE(GameOrder::order(Key::MostPlayed, {}).isEmpty());
}

TEST(GameOrder, TheSettingsWords)
{
    for (Key key : GameOrder::Keys)
        EXPECT_EQ(GameOrder::fromSetting(GameOrder::settingText(key)), key);
    EXPECT_EQ(GameOrder::settingText(Key::LastPlayed), QStringLiteral("LastPlayed"));
    EXPECT_EQ(GameOrder::fromSetting(QStringLiteral(" MostPlayed ")), Key::MostPlayed);
    for (const char *other : {"", "lastplayed", "Rating", "2"})
        EXPECT_EQ(GameOrder::fromSetting(QLatin1String(other)), Key::Name) << other;
}

} // namespace ordertest
