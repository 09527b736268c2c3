// What makes a file a game, by its ending in any case.

#include "archive/Endings.h"

#include <gtest/gtest.h>

// Each name is paired with the ROM pattern it matches (empty for none) and with its archive kind.
// Only the final ending counts, so "a.bin.zip" is a zip and "a.zip.a26" is a ROM. A trailing
// space, extra letters, or a bare "bin" match nothing.
TEST(Endings, RomsAndArchivesByTheirEndingInAnyCase)
{
    const struct
    {
        const char *name;
        const char *romPattern; // empty: no ROM
        ArchiveKind kind;
    } cases[] = {
        {"Game.bin", "*.bin", ArchiveKind::None},  {"GAME.BIN", "*.bin", ArchiveKind::None},
        {"x.a26", "*.a26", ArchiveKind::None},     {"X.A26", "*.a26", ArchiveKind::None},
        {".bin", "*.bin", ArchiveKind::None},      {"dir/Game.Bin", "*.bin", ArchiveKind::None},
        {"Game.bin.txt", "", ArchiveKind::None},   {"Game.binx", "", ArchiveKind::None},
        {"bin", "", ArchiveKind::None},            {"Game.bin ", "", ArchiveKind::None},
        {"Game.zip", "", ArchiveKind::Zip},        {"GAME.ZIP", "", ArchiveKind::Zip},
        {"Game.7Z", "", ArchiveKind::SevenZip},    {"Game.7zip", "", ArchiveKind::None},
        {"a.bin.zip", "", ArchiveKind::Zip},       {"a.zip.a26", "*.a26", ArchiveKind::None},
        {"", "", ArchiveKind::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(romPatternOf(name), QLatin1String(c.romPattern));
        // isRomName must agree with romPatternOf: it is true just when the expected pattern is
        // non-empty.
        EXPECT_EQ(isRomName(name), *c.romPattern != '\0');
        EXPECT_EQ(archiveKindOf(name), c.kind);
    }
}

// The list is filled archives first, and the texts name the endings the program reads.
TEST(Endings, PatternsAndTextsInTheirOrder)
{
    EXPECT_EQ(romPatterns(), (QStringList{"*.bin", "*.a26"}));
    // The game patterns put archives before ROMs, while both texts below name the ROM endings
    // first.
    EXPECT_EQ(gameFilePatterns(), (QStringList{"*.zip", "*.7z", "*.bin", "*.a26"}));
    EXPECT_EQ(romEndingsText(), QStringLiteral(".bin or .a26"));
    EXPECT_EQ(gameEndingsText(), QStringLiteral(".bin, .a26, .zip or .7z"));
}
