/*
 * Checks that wayFor chooses by the final ending alone, in any letter case.
 */
#include "launch/GameLaunch.h"

#include <gtest/gtest.h>

using Way = GameLaunch::Way;

TEST(LaunchPieces, WayFollowsTheEndingInAnyCase)
{
    // A bare ".zip" still counts, but "zip" with no dot, a trailing space, ".7zip" or an archive
    // ending followed by another ending give Plain.
    const struct { const char *entry; Way way; } cases[] = {
        {"MyGame.zip", Way::Zip},   {".zip", Way::Zip},       {"MyGame.7z", Way::SevenZip},
        {"MyGame.ZIP", Way::Zip},   {"MyGame.Zip", Way::Zip}, {"MyGame.7Z", Way::SevenZip},
        {"MyGame.zIp", Way::Zip},   {"MyGame.7zip", Way::Plain}, {"MyGame.ZIP ", Way::Plain},
        {"MyGame.bin", Way::Plain}, {"MyGame.a26", Way::Plain}, {"", Way::Plain},
        {"zip", Way::Plain},        {"a.zip.bin", Way::Plain},  {"a.7z.zip", Way::Zip},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GameLaunch::wayFor(QLatin1String(c.entry)), c.way) << c.entry;
}
