// The filter box's rule: every typed word somewhere in the game's texts, any order, any case.

#include "games/GameFilter.h"

#include <gtest/gtest.h>

TEST(GameFilter, EveryWordMustBeFoundInAnyOrderAndCase)
{
    const struct
    {
        const char *typed;
        const char *name;
        QStringList otherTexts;
        bool shown;
    } cases[] = {
        {"", "River Raid.bin", {}, true},
        {"   ", "River Raid.bin", {}, true},
        {"moscow raid", "Raid on Moscow.bin", {}, true},
        {"RIVER", "river raid.a26", {}, true},
        {"  river\traid  ", "River Raid.bin", {}, true},
        {"raid pitfall", "River Raid.bin", {}, false},
        {"rai", "River Raid.bin", {}, true},
        {"riverraid", "River Raid.bin", {}, false},
        {".a26", "Combat.a26", {}, true},
        {"zzz", "River Raid.bin", {}, false},
        {"AÇÃO", "Ação no Espaço.bin", {}, true},
        {"über", "ÜBER Spiel.bin", {}, true},
        // Other texts of the game (a title) count as much as its name, word by word.
        {"activision", "RR.bin", {QStringLiteral("River Raid (Activision)")}, true},
        {"rr activision", "RR.bin", {QStringLiteral("River Raid (Activision)")}, true},
        {"rr imagic", "RR.bin", {QStringLiteral("River Raid (Activision)"), QStringLiteral("1982")}, false},
        {"1982 river", "RR.bin", {QStringLiteral("River Raid"), QStringLiteral("1982")}, true},
        // Plain ASCII words and names take a quicker way; where either is not ASCII, Unicode's
        // case folding decides, as it does for everything else.
        {"aid", "RAID.bin", {}, true},
        {"raid", "River Rai.bin", {}, false},
        {"river", "River Raid – Ação.bin", {}, true},
        {"raid", "Ação Raid.bin", {}, true},
        {"kong", "Kong.bin", {}, true},       // KELVIN SIGN folds to k
        {"ſpace", "Space.bin", {}, true},           // long s folds to s
        {"[b1]", "Combat [B1].bin", {}, true},
        {"@", "Combat [B1].bin", {}, false},
        {"z", "Z", {}, true},
        {"zz", "z", {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + c.name);
        const GameFilter filter(QString::fromUtf8(c.typed));
        EXPECT_EQ(filter.matches(QString::fromUtf8(c.name), c.otherTexts), c.shown);
    }
}

TEST(GameFilter, FilteredKeepsTheListsOrder)
{
    const QStringList names{"Air Raid.bin", "Combat.a26", "Raid on Moscow.bin", "River Raid.bin"};
    EXPECT_EQ(GameFilter(QStringLiteral("raid")).filtered(names),
              (QStringList{"Air Raid.bin", "Raid on Moscow.bin", "River Raid.bin"}));
    EXPECT_EQ(GameFilter().filtered(names), names);
    EXPECT_TRUE(GameFilter(QStringLiteral("pitfall")).filtered(names).isEmpty());
}

// Typing on narrows (so only the games shown need searching); erasing or changing a word does
// not.
TEST(GameFilter, NarrowsWhenEveryOldWordLiesWithinANewOne)
{
    const struct
    {
        const char *before;
        const char *after;
        bool narrows;
    } cases[] = {
        {"", "r", true},
        {"r", "ri", true},
        {"river", "river r", true},
        {"river ra", "river raid", true},
        {"raid river", "RIVER raid", true},
        {"iv", "river", true},
        {"ri", "r", false},
        {"river raid", "river", false},
        {"river", "", false},
        {"river", "rover", false},
        {"", "", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GameFilter(QLatin1String(c.after)).narrows(GameFilter(QLatin1String(c.before))), c.narrows)
            << c.before << " -> " << c.after;
    }
}
