// A known game's line (under the game list, and its tooltip) and what a filter matches.

#include "games/GameInfo.h"

#include <gtest/gtest.h>

TEST(GameInfo, TheLineLeavesOutWhatIsNotKnown)
{
    const struct
    {
        GameInfo info;
        const char *line;
    } cases[] = {
        {{"River Raid", "Activision", "1982", "NTSC"}, "River Raid \u2014 Activision, 1982 \u2014 NTSC"},
        {{"River Raid", "", "1982", "NTSC"}, "River Raid \u2014 1982 \u2014 NTSC"},
        {{"River Raid", "Activision", "", "PAL"}, "River Raid \u2014 Activision \u2014 PAL"},
        {{"River Raid", "", "", ""}, "River Raid"},
        // Said once: the title's tags name the TV system.
        {{"River Raid (PAL)", "HES", "1990", "PAL"}, "River Raid (PAL) \u2014 HES, 1990"},
        {{"Frogger (PAL, alt)", "Parker Brothers", "1983", "PAL"}, "Frogger (PAL, alt) \u2014 Parker Brothers, 1983"},
        {{"Pitfall! (pal)", "", "", "PAL"}, "Pitfall! (pal)"},
        // A tag that only starts like it is another system.
        {{"Crackpots (PAL60)", "Activision", "", "PAL"}, "Crackpots (PAL60) \u2014 Activision \u2014 PAL"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.info.line(), QString::fromUtf8(c.line));
        EXPECT_EQ(describeEntry(QStringLiteral("RIVERRAI.BIN"), c.info), QString::fromUtf8(c.line));
    }
    // Unknown: the file name and nothing else.
    EXPECT_EQ(describeEntry(QStringLiteral("RIVERRAI.BIN"), GameInfo{}), QStringLiteral("RIVERRAI.BIN"));
}

TEST(GameInfo, AFilterMatchesTitleAndPublisher)
{
    EXPECT_EQ((GameInfo{"River Raid", "Activision", "1982", "NTSC"}.matchTexts()),
              (QStringList{"River Raid", "Activision"}));
    EXPECT_EQ((GameInfo{"Mystery", "", "", "NTSC"}.matchTexts()), QStringList{"Mystery"});
    EXPECT_TRUE(GameInfo{}.matchTexts().isEmpty());
}
