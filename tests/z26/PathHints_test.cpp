// What z26 reads from its ROM's path, and the name it is handed: the game's own name, the tags
// it meant, nothing z26 would take for a TV system or a cartridge type by accident.

#include "z26/PathHints.h"

#include <gtest/gtest.h>

namespace pathhintstest {

QStringList hintTexts(const QString &path)
{
    // Each hint is turned into its text through its offset and length, in the order pathHints
    // returns them, so the cases compare plain strings.
    QStringList texts;
    for (const PathHint &hint : pathHints(path))
        texts << path.mid(hint.at, hint.length);
    return texts;
}


TEST(PathHints, WhatFourXReadsFromAPath)
{
    const struct
    {
        const char *path;
        QStringList hints;
    } cases[] = {
        {"/home/ada/roms/River Raid.bin", {}},
        {"/home/j.arnold/roms/Bars.bin", {".ar"}},
        {"/games/Atari 2600 (NTSC & PAL)/Bars.bin", {"NTSC", "PAL"}},
        {"/games/ntsc/pal.bin", {}},                       // TV words count in capitals only
        {"/games/PALADIN.BIN", {"PAL"}},
        {"/games/Fatal Run [F4S].bin", {"[F4S]"}},
        {"/games/Kaboom! [p2].bin", {"[p2]"}},             // tags in any case
        {"/games/Game.f8s.bin", {".f8s", ".f8"}},          // ".f8s" holds ".f8"
        {"/games/Raid.FAST.bin", {".FA"}},
        {"/tmp/kelpa2600-4242-xYz019/Bars.bin", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(hintTexts(QString::fromUtf8(c.path)), c.hints);
        // carriesPathHints must agree with whether pathHints found anything at all.
        EXPECT_EQ(carriesPathHints(QString::fromUtf8(c.path)), !c.hints.isEmpty());
    }
}

TEST(PathHints, OnlyFourXAndReleasesNotRecognisedReadThePath)
{
    using R = Z26Release;
    // The 2.x and 3.x families read no hints, while 4.x and an unrecognised release do, so an
    // unknown release is treated like 4.x.
    for (R::Family family : {R::V204, R::V207, R::V212, R::V214, R::V300})
        EXPECT_FALSE(readsPathHints(family)) << family;
    for (R::Family family : {R::Unknown, R::V400, R::V402})
        EXPECT_TRUE(readsPathHints(family)) << family;
}

TEST(PathHints, TheNameKeepsTheGameAndWhatItMeant)
{
    using R = Z26Release;
    const struct
    {
        const char *what;
        R::Family family;
        const char *name;
        const char *handed;
    } cases[] = {
        {"a plain name", R::V402, "River Raid.bin", "River Raid.bin"},
        {"a dot tag inside a word", R::V402, "Raid.fast.bin", "Raid_fast.bin"},
        {"Starpath by accident", R::V402, "j.arnold's game.a26", "j_arnold's game.a26"},
        {"a tag followed by a space", R::V402, "Mr.Ar Game.bin", "Mr_Ar Game.bin"},
        {"a dot tag as the ending", R::V402, "Pitfall II.dpc", "Pitfall II.dpc"},
        {"a dot tag between dots", R::V402, "Game.F8.bin", "Game.F8.bin"},
        {"a longer meant tag holding a shorter", R::V402, "Game.f8s.bin", "Game.f8s.bin"},
        {"z26's own bracket tag", R::V402, "Fatal Run [F4S].bin", "Fatal Run [F4S].bin"},
        {"a good-dump code, not Pitfall II", R::V402, "Kaboom! [p2].bin", "Kaboom! (p2).bin"},
        {"a TV tag", R::V402, "Pitfall (PAL).bin", "Pitfall (Pal).bin"},
        {"TV words in capitals", R::V402, "PALADIN (NTSC & SECAM).BIN", "PalADIN (Ntsc & Secam).BIN"},
        {"a release not recognised reads as 4.x", R::Unknown, "Raid.fast (PAL).bin", "Raid_fast (Pal).bin"},
        {"2.x reads nothing", R::V214, "Raid.fast (PAL) [p2].bin", "Raid.fast (PAL) [p2].bin"},
        {"3.x reads nothing", R::V300, "j.arnold.a26", "j.arnold.a26"},
        {"no dot: z26 would look for .bin", R::V214, "GAME", "GAME.bin"},
        {"the only dot defused", R::V402, "Raid.fast", "Raid_fast.bin"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // 30 folder bytes leave plenty of room, so no case here is cut for length.
        const QString handed = z26FileName(QString::fromUtf8(c.name), c.family, 30);
        EXPECT_EQ(handed, QString::fromUtf8(c.handed));
        // For a release that reads hints, any hint left in the name it is handed must be a bank
        // tag copied from the original name; TV words and unintended tags must have been changed.
        if (readsPathHints(c.family)) {
            for (const PathHint &hint : pathHints(handed)) {
                EXPECT_EQ(hint.kind, PathHint::BankTag) << handed.toStdString();
                EXPECT_TRUE(QString::fromUtf8(c.name).contains(handed.mid(hint.at, hint.length)));
            }
        }
    }
}

// z26 keeps 255 bytes of its path: a long name is cut before its ending, a whole character
// at a time, and a part the cut leaves short does not become a tag.
TEST(PathHints, ALongNameIsCutToFitBesideItsFolder)
{
    const struct
    {
        const char *what;
        QString name;
        int folderBytes;
        const char *ending;
    } cases[] = {
        {"ASCII", QString(300, u'x') + QStringLiteral(".bin"), 40, ".bin"},
        {"two-byte letters", QString(200, QChar(0xE9)) + QStringLiteral(".a26"), 41, ".a26"},
        {"letters beyond the first plane", QString::fromUcs4(std::u32string(100, U'\U0001F579').c_str()) + QStringLiteral(".bin"), 40, ".bin"},
        {"an ending that is no ending", QStringLiteral("Game.") + QString(300, u'y'), 40, ".bin"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (auto family : {Z26Release::V214, Z26Release::V402}) {
            const QString handed = z26FileName(c.name, family, c.folderBytes);
            // The name must fit in kZ26PathBytes minus the folder's bytes but come within 4 bytes
            // of that limit, since one character takes at most 4 UTF-8 bytes.
            EXPECT_LE(handed.toUtf8().size(), kZ26PathBytes - c.folderBytes);
            EXPECT_GT(handed.toUtf8().size(), kZ26PathBytes - c.folderBytes - 4);
            EXPECT_TRUE(handed.endsWith(QLatin1String(c.ending))) << handed.toStdString();
            EXPECT_EQ(QString::fromUtf8(handed.toUtf8()), handed); // no half character
            // Apart from its 4-character ending, the name handed on must be the start of the
            // original name.
            EXPECT_TRUE(c.name.startsWith(handed.left(handed.size() - 4)));
        }
    }
    // Cut after ".f8", the part "f8sss..." would read as the F8 tag.
    const QString cutShort = z26FileName(QStringLiteral("Game.f8") + QString(300, u's') + QStringLiteral(".bin"),
                                         Z26Release::V402, kZ26PathBytes - 11);
    // Eleven bytes leave room for exactly "Game_f8.bin"; the dot stays defused even though the cut
    // makes ".f8" look like a tag standing before the ending.
    EXPECT_EQ(cutShort, QStringLiteral("Game_f8.bin"));
}

} // namespace pathhintstest
