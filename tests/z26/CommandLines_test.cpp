/*
 * Checks that each launch command comes out both as one display text and as a program with an
 * argument list. plainRomCommand and unpackedRomCommand join the emulator folder with z26 and the
 * ROM folder with the entry by a plain slash, quote only the ROM path in the text, and append the
 * options. sevenZipCommand builds an "e" command that extracts .bin and .a26 files into the
 * temporary folder. Each case holds the built command and its three expected parts, all compared
 * in one loop.
 */
#include "z26/CommandLines.h"

#include <gtest/gtest.h>

namespace {

// One case holds a label, the command as built, and its expected text, program and arguments.
struct Case
{
    const char *what;
    LaunchCommand command;
    const char *text;
    const char *program;
    QStringList arguments;
};

} // namespace

TEST(CommandLines, TextAndArgumentListOfEachCommand)
{
    // The options start with a space, so the text needs no separator after the quoted path.
    const QString options = QStringLiteral(" -v3 -c0 -r60");
    // This name holds a double quote, a space and $( ). The text only wraps the path in quotes,
    // while the argument list keeps the whole path as one element with these characters untouched.
    const QString hostile = QStringLiteral("a\"b $(touch x).bin");
    // In these cases a trailing slash on a folder gives a double slash, and an empty entry leaves
    // the ROM folder with its slash. Runs of spaces in the options stay in the text but vanish
    // from the list. The emulator path is never quoted in the text while the 7-Zip program is, and
    // -o is glued to its folder as one argument.
    const Case cases[] = {
        {"plain ROM", plainRomCommand("/opt/z26", "/home/me/Roms", "MyGame.bin", options),
         R"(/opt/z26/z26 "/home/me/Roms/MyGame.bin" -v3 -c0 -r60)", "/opt/z26/z26",
         {"/home/me/Roms/MyGame.bin", "-v3", "-c0", "-r60"}},
        {"empty entry", plainRomCommand("/opt/z26", "/home/me/Roms", "", options),
         R"(/opt/z26/z26 "/home/me/Roms/" -v3 -c0 -r60)", "/opt/z26/z26",
         {"/home/me/Roms/", "-v3", "-c0", "-r60"}},
        {"folders joined as plain text", plainRomCommand("/opt/z26/", "/roms/", "A.a26", options),
         R"(/opt/z26//z26 "/roms//A.a26" -v3 -c0 -r60)", "/opt/z26//z26",
         {"/roms//A.a26", "-v3", "-c0", "-r60"}},
        {"emulator folder with a space", plainRomCommand("/opt/my z26", "/roms", "A.bin", options),
         R"(/opt/my z26/z26 "/roms/A.bin" -v3 -c0 -r60)", "/opt/my z26/z26",
         {"/roms/A.bin", "-v3", "-c0", "-r60"}},
        {"hostile name", plainRomCommand("/opt/z26", "/roms", hostile, options),
         R"(/opt/z26/z26 "/roms/a"b $(touch x).bin" -v3 -c0 -r60)", "/opt/z26/z26",
         {"/roms/a\"b $(touch x).bin", "-v3", "-c0", "-r60"}},
        {"no options, stray spaces", plainRomCommand("/opt/z26", "/roms", "A.bin", "  -v3   -m1 "),
         R"(/opt/z26/z26 "/roms/A.bin"  -v3   -m1 )", "/opt/z26/z26", {"/roms/A.bin", "-v3", "-m1"}},
        {"unpacked ROM", unpackedRomCommand("/opt/z26", "/opt/kelpa/_tmp", "MyGame.bin", options),
         R"(/opt/z26/z26 "/opt/kelpa/_tmp/MyGame.bin" -v3 -c0 -r60)", "/opt/z26/z26",
         {"/opt/kelpa/_tmp/MyGame.bin", "-v3", "-c0", "-r60"}},
        {"unpacked ROM in a folder", unpackedRomCommand("/opt/z26", "/opt/kelpa/_tmp", "games/G.a26", ""),
         R"(/opt/z26/z26 "/opt/kelpa/_tmp/games/G.a26")", "/opt/z26/z26",
         {"/opt/kelpa/_tmp/games/G.a26"}},
        {"7-Zip", sevenZipCommand("/opt/kelpa/7z", "/opt/kelpa/_tmp", "/home/me/Roms", "MyGame.7z"),
         R"("/opt/kelpa/7z" e -o"/opt/kelpa/_tmp" "/home/me/Roms/MyGame.7z" *.bin *.a26 -r -ssc-)", "/opt/kelpa/7z",
         {"e", "-o/opt/kelpa/_tmp", "/home/me/Roms/MyGame.7z", "*.bin", "*.a26", "-r", "-ssc-"}},
        {"7-Zip from the search path, spaces", sevenZipCommand("/usr/bin/7zz", "/opt/my kelpa/_tmp", "/my roms", "A b.7z"),
         R"("/usr/bin/7zz" e -o"/opt/my kelpa/_tmp" "/my roms/A b.7z" *.bin *.a26 -r -ssc-)", "/usr/bin/7zz",
         {"e", "-o/opt/my kelpa/_tmp", "/my roms/A b.7z", "*.bin", "*.a26", "-r", "-ssc-"}},
    };
    // Every case checks all three parts, labelled by SCOPED_TRACE.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.command.text, QString::fromUtf8(c.text));
        EXPECT_EQ(c.command.program, QString::fromUtf8(c.program));
        EXPECT_EQ(c.command.arguments, c.arguments);
    }
}
