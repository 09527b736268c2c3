// Which file of an archive's listing a launch would start (checked against real launches in
// tests/launcher/GameIdentification_test.cpp).

#include "games/RomChoice.h"

#include <gtest/gtest.h>

TEST(RomChoice, TheFileALaunchWouldStart)
{
    // chooseRom gives the chosen path with its folders; chooseRomFlattened gives the bare name, as
    // if every file had been extracted into one folder.
    const struct
    {
        const char *what;
        QStringList files;
        const char *folders; // chooseRom: folders kept
        // Flattened, folders no longer rank, so "sub/Other.a26" wins over "Top.bin" by its .a26
        // alone, and two files of one name give no choice at all.
        const char *flat;    // chooseRomFlattened: 7-Zip's "e"
    } cases[] = {
        {"one ROM", {"Game.bin"}, "Game.bin", "Game.bin"},
        {"the last .bin in name order", {"b.bin", "A.bin", "c.BIN"}, "c.BIN", "c.BIN"},
        {"an .a26 over any .bin", {"z.bin", "a.a26", "m.A26"}, "m.A26", "m.A26"},
        {"other files are not ROMs", {"readme.txt", "game.bin.txt", "bin", "x.binx"}, "", ""},
        {"a hidden .bin is a ROM", {".bin"}, ".bin", ".bin"},
        {"top level before folders", {"sub/Other.a26", "Top.bin"}, "Top.bin", "Other.a26"},
        {"a ROM in a folder", {"readme.txt", "games/deep/Game.bin"}, "games/deep/Game.bin", "Game.bin"},
        {"folders in name order, each before its own",
         {"b/x.bin", "a/z/y.bin", "a-b/w.bin"}, "a/z/y.bin", "y.bin"},
        {"a folder's files before its sub-folders'", {"a/z/y.bin", "a/x.a26"}, "a/x.a26", "x.a26"},
        {"folder names without regard to case", {"B/x.bin", "a/y.bin"}, "a/y.bin", "y.bin"},
        {"two files of one name stop 7-Zip", {"a/Game.bin", "b/Game.bin"}, "a/Game.bin", ""},
        {"nothing", {}, "", ""},
    };
    // Each listing is checked against both ways of choosing, so a rule that holds for one and not
    // the other shows up in the same case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chooseRom(c.files), QLatin1String(c.folders));
        EXPECT_EQ(chooseRomFlattened(c.files), QLatin1String(c.flat));
    }
}
