// Cartridge types: what z26 2.14-2.16 takes a ROM as by itself (its own CRC table, then the
// size), what each release can be told with -g, and z26's test for Superchip RAM.

#include "z26/Cartridges.h"

#include <gtest/gtest.h>

namespace cartridgestest {

// Builds a release of one family. major and minor stay 0 for families tested without numbers, here
// V207 and Unknown.
Z26Release release(Z26Release::Family family, int major = 0, int minor = 0)
{
    Z26Release r;
    r.family = family;
    r.major = major;
    r.minor = minor;
    return r;
}


// Each case gives a size and, where one is set, a CRC. A CRC in z26's table wins over the size, as
// the two 32K cases and the two 8K cases show, and nullopt leaves only the size to decide.
TEST(Cartridges, WhatTwoSixteenTakesARomAsByItself)
{
    using S = Z26Scheme;
    const struct
    {
        const char *what;
        qint64 size;
        std::optional<quint32> crc;
        Z26Scheme taken;
    } cases[] = {
        {"32K it does not know: Tigervision", 0x8000, 0x12345678u, S::Tigervision3FPlus},
        {"Fatal Run, in its table", 0x8000, 0x58748386u, S::F4Superchip},
        {"8K it does not know: Atari's", 0x2000, std::nullopt, S::F8},
        {"Lord of the Rings, in its table", 0x2000, 0x31c81c0bu, S::ParkerE0},
        {"Montezuma's Revenge PAL60, in the E0 list only", 0x2000, 0x361c9ac1u, S::ParkerE0},
        {"CompuMate, by CRC", 0x4000, 0xdfa1388du, S::CompuMate},
        {"16K", 0x4000, std::nullopt, S::F6},
        {"12K", 0x3000, std::nullopt, S::CbsFA},
        {"4K", 0x1000, std::nullopt, S::Atari4K},
        {"2K", 0x800, std::nullopt, S::Atari4K},
        {"Pitfall II's 10495 bytes", 10495, std::nullopt, S::Pitfall2},
        {"64K", 0x10000, std::nullopt, S::Megaboy},
        {"three Starpath loads", 3 * 8448, std::nullopt, S::Starpath},
        {"a Starpath BIOS load", 6144, std::nullopt, S::Starpath},
        {"480K", 480 * 0x400, std::nullopt, S::Krokodile3E},
        {"512K", 512 * 0x400, std::nullopt, S::Tigervision3FPlus},
    };
    // SCOPED_TRACE puts the case's text on any failure inside the loop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scheme216(c.size, c.crc), c.taken);
    }
}

// schemeSwitch gives the -g number for a scheme at a size on a release, and nullopt means that
// release cannot be told it. The same scheme can differ by release: F4 at 32K gives 0 on 2.16 and
// 17 on 3.02 and 4.07. It can also differ by size: F4 at 16K and Pitfall II at 10240 bytes give
// nullopt.
TEST(Cartridges, WhatEachReleaseCanBeTold)
{
    using S = Z26Scheme;
    using R = Z26Release;
    const struct
    {
        const char *what;
        Z26Scheme scheme;
        qint64 size;
        Z26Release release;
        std::optional<int> g; // none: it cannot be told
    } cases[] = {
        {"2.16, Atari's 32K: only by its size", S::F4, 0x8000, release(R::V214, 2, 16), 0},
        {"2.16, 32K Superchip", S::F4Superchip, 0x8000, release(R::V214, 2, 16), 8},
        {"2.16, Atari's 32K for 16K", S::F4, 0x4000, release(R::V214, 2, 16), std::nullopt},
        {"2.16, Atari's 8K", S::F8, 0x2000, release(R::V214, 2, 16), 0},
        {"2.16, Parker Brothers", S::ParkerE0, 0x2000, release(R::V214, 2, 16), 3},
        {"2.16, CommaVid", S::CommaVid, 0x800, release(R::V214, 2, 16), 1},
        {"2.16, 3E", S::Krokodile3E, 0x8000, release(R::V214, 2, 16), 14},
        {"2.16, 12K", S::CbsFA, 0x3000, release(R::V214, 2, 16), 0},
        {"2.16, Pitfall II", S::Pitfall2, 10495, release(R::V214, 2, 16), 0},
        {"2.16, Pitfall II without its display bytes", S::Pitfall2, 10240, release(R::V214, 2, 16), std::nullopt},
        {"2.16, EconoBanking", S::EconoBanking, 0x2000, release(R::V214, 2, 16), std::nullopt},
        {"2.16, 4K", S::Atari4K, 0x1000, release(R::V214, 2, 16), 0},
        {"3.02, Atari's 32K", S::F4, 0x8000, release(R::V300, 3, 2), 17},
        {"4.07, Atari's 32K", S::F4, 0x8000, release(R::V402, 4, 7), 17},
        {"4.07, EconoBanking", S::EconoBanking, 0x2000, release(R::V402, 4, 7), 23},
        {"4.07, 4K for 4K: its own choice", S::Atari4K, 0x1000, release(R::V402, 4, 7), 0},
        {"4.07, 4K for 8K", S::Atari4K, 0x2000, release(R::V402, 4, 7), std::nullopt},
        {"2.07: numbers not known", S::ParkerE0, 0x2000, release(R::V207), std::nullopt},
        {"not recognised", S::ParkerE0, 0x2000, release(R::Unknown), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(schemeSwitch(c.scheme, c.size, c.release), c.g);
    }
    // schemeChoices lists 22 schemes for 2.16 and 24 for 4.07. It lists none for 2.07, which
    // matches that release's nullopt above.
    EXPECT_EQ(schemeChoices(release(R::V214, 2, 16)).size(), 22);
    EXPECT_EQ(schemeChoices(release(R::V402, 4, 7)).size(), 24);
    EXPECT_TRUE(schemeChoices(release(R::V207)).isEmpty());
}

TEST(Cartridges, TheSoftwareListsSlots)
{
    using S = Z26Scheme;
    // Slot names map to schemes together with the size and the Superchip flag. a26_3f gives 3F at
    // 8K and 3F+ at 512K, while a size the slot does not describe, an empty slot or an unmapped
    // one each give nullopt.
    EXPECT_EQ(schemeOfSlot(QStringLiteral("a26_f4"), 0x8000, false), S::F4);
    EXPECT_EQ(schemeOfSlot(QStringLiteral("a26_f4"), 0x8000, true), S::F4Superchip);
    EXPECT_EQ(schemeOfSlot(QStringLiteral("a26_f8"), 0x2000, true), S::F8Superchip);
    EXPECT_EQ(schemeOfSlot(QStringLiteral("a26_3f"), 0x2000, false), S::Tigervision3F);
    EXPECT_EQ(schemeOfSlot(QStringLiteral("a26_3f"), 0x80000, false), S::Tigervision3FPlus);
    EXPECT_EQ(schemeOfSlot(QStringLiteral("a26_e0"), 0x2000, false), S::ParkerE0);
    EXPECT_EQ(schemeOfSlot(QString(), 0x2000, false), std::nullopt);
    EXPECT_EQ(schemeOfSlot(QStringLiteral("a26_f8"), 0x1000, false), std::nullopt); // not what the slot describes
    EXPECT_EQ(schemeOfSlot(QStringLiteral("a26_fv"), 0x2000, false), std::nullopt);
    // runsInNoZ26 flags a26_fv and a26_harmony, but not a26_f8 or an empty name.
    EXPECT_TRUE(runsInNoZ26(QStringLiteral("a26_fv")));
    EXPECT_TRUE(runsInNoZ26(QStringLiteral("a26_harmony")));
    EXPECT_FALSE(runsInNoZ26(QStringLiteral("a26_f8")));
    EXPECT_FALSE(runsInNoZ26(QString()));
    // sameScheme ignores the Superchip and the plus variant but not a change of banking.
    EXPECT_TRUE(sameScheme(S::F8, S::F8Superchip));
    EXPECT_TRUE(sameScheme(S::Tigervision3F, S::Tigervision3FPlus));
    EXPECT_FALSE(sameScheme(S::F4, S::Tigervision3FPlus));
    EXPECT_EQ(schemeName(S::F4Superchip), QStringLiteral("F4SC"));
    EXPECT_EQ(schemeName(S::Atari4K), QStringLiteral("2K/4K"));
}

TEST(Cartridges, SuperchipRamIsTheFirstBytesOfEveryBankAlike)
{
    // The sample is 32K of 0x4c with the first 256 bytes of each 4K bank set to 0xff, so every
    // bank starts alike.
    QByteArray superchip(0x8000, '\x4c');
    for (qsizetype bank = 0; bank < superchip.size(); bank += 0x1000)
        superchip.replace(bank, 256, QByteArray(256, '\xff'));
    EXPECT_TRUE(hasSuperchipRam(superchip));
    QByteArray plain = superchip;
    // Changing the last of those 256 bytes in the final bank breaks the match.
    plain[0x7000 + 255] = '\x00';
    EXPECT_FALSE(hasSuperchipRam(plain));
    // A single bank is expected to be rejected, while two banks with the same pattern are enough.
    EXPECT_FALSE(hasSuperchipRam(superchip.left(0x1000)));
    EXPECT_TRUE(hasSuperchipRam(superchip.left(0x2000)));
}

} // namespace cartridgestest
