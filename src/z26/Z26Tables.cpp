/*
 * Holds what z26 2.14 and later decide for particular games, keyed by a ROM's CRC: the controller
 * on each port, a swap of the ports, the TV system and the right difficulty switch. z26Knows is
 * the only reader. It refuses families before 2.14, then binary-searches kRows, which must stay in
 * ascending CRC order, and copies the one matching row into a Z26Knows. No rows are combined at
 * lookup time: each row already holds everything for its CRC.
 */
#include "z26/Z26Tables.h"

#include <algorithm>
#include <iterator>

namespace {

using C = GameProperties::Controller;
using T = KnownGame::Tv;

// One game's entry. It is a plain aggregate of literal types, so kRows can be a constexpr array
// fixed at compile time and searched without any setup.
struct Row
{
    // This is the search key. The lower-bound search returns the first row with a CRC, so if two
    // rows shared a CRC only the first could ever be found.
    quint32 crc;
    // The left port's controller. It is C::Automatic wherever the row names no controller for that
    // port, as in every row that only fixes the TV system or the difficulty.
    C left;
    // The right port's controller. Some rows set only this port and leave the left as
    // C::Automatic, with C::KidVid, C::Keypad, C::Driving or C::Mindlink on the right.
    C right;
    // This is set either together with paddles on both ports, or on rows that name no controller
    // at all.
    bool swapsPorts;
    // T::Ntsc or T::Pal appear only on rows whose controllers are both C::Automatic, with no swap
    // and no difficulty; every other row has T::Unknown.
    T tv;
    // This is true only on rows that name no controller, fix no TV system and swap no ports.
    bool rightDifficultyA;
};

// By CRC. From z26's lists: Player_1_hard, NTSC_colours, PAL_colours, joy_rev, Paddle_0/1/3
// (paddles on both ports; Tac Scan's on the right, so the ports swapped), Marble Craze's
// paddles, the two Kid Vid tapes, keypad_2/3, driving_con_2/3, the light gun and Mindlink
// games, applied in z26's order (a later list wins a port).
constexpr Row kRows[] = {
    {0x01c90f83, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x02969f95, C::Automatic, C::Automatic, false, T::Unknown, true},
    {0x04839db5, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x095a655f, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x0b63f9e3, C::Automatic, C::KidVid, false, T::Unknown, false},
    {0x0d6f4f89, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x0e18a4ca, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x0eb247a3, C::Automatic, C::Automatic, true, T::Unknown, false},
    {0x0ef334f7, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x0f76fc86, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x0f799975, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x0febd060, C::LightGun, C::Automatic, false, T::Unknown, false},
    {0x12fc4f0e, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x131e9db3, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x136959ff, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x17e3509b, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x19fc874c, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x1a5a782c, C::Automatic, C::Driving, false, T::Unknown, false},
    {0x1bdbeff7, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x1ccac7fd, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x1eddbbff, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x1f0bb3e0, C::Automatic, C::Automatic, false, T::Unknown, true},
    {0x22965081, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x235e3b9c, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x27e4a094, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x27ff9feb, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x2b520955, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x3038f1e5, C::Driving, C::Driving, false, T::Unknown, false},
    {0x30c54700, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x30f80509, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x3183c019, C::Mindlink, C::Automatic, false, T::Unknown, false},
    {0x31b91b55, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x33eab939, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x34ae2945, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x35d3a20c, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x361c9ac1, C::Automatic, C::Automatic, false, T::Pal, false},
    {0x3654b4df, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x3b5d801a, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x3d4e3a13, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x3e7ece9b, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x40f4dd41, C::Driving, C::Driving, false, T::Unknown, false},
    {0x4103ddc3, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x41167e30, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x450650d5, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x451f45dd, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x492ed335, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x4d5d81e5, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x4f40a18e, C::Automatic, C::Automatic, false, T::Ntsc, false},
    {0x5192bfbf, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x52549f12, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x5260de42, C::Automatic, C::Automatic, false, T::Pal, false},
    {0x545dba81, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x56509fed, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x569bcd98, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x56e2d735, C::LightGun, C::Automatic, false, T::Unknown, false},
    {0x5b9f7df7, C::Driving, C::Driving, false, T::Unknown, false},
    {0x5c161fe4, C::Automatic, C::Automatic, false, T::Unknown, true},
    {0x5e7a5ac4, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x5ef85036, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x65ef1ff1, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x66202e85, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x69cd3201, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x6cd14bf3, C::Automatic, C::Keypad, false, T::Unknown, false},
    {0x6cd15ce4, C::Automatic, C::Keypad, false, T::Unknown, false},
    {0x6d05e1cb, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x74946443, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x751a433a, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x75a39600, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x767c52c3, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x7b4eb49c, C::Automatic, C::Automatic, true, T::Unknown, false},
    {0x7b7921c3, C::Automatic, C::Automatic, false, T::Unknown, true},
    {0x7babc61b, C::Automatic, C::Automatic, false, T::Unknown, true},
    {0x7c384d26, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x7d39ac38, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x7e18d535, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x7ef1a47d, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x7f2bee1e, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x80c51507, C::Automatic, C::Keypad, false, T::Unknown, false},
    {0x81187400, C::Automatic, C::Mindlink, false, T::Unknown, false},
    {0x81bbf60b, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x82a03bb7, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x878d33f5, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x88e40492, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x89a7cc41, C::Automatic, C::Automatic, false, T::Unknown, true},
    {0x8a5cdc67, C::Driving, C::Driving, false, T::Unknown, false},
    {0x8b232fbb, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x8c2f6264, C::Paddles, C::Paddles, true, T::Unknown, false},
    {0x8cf289e1, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x8fc7a660, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x922a0836, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x96a0b1f9, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x96c728ee, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x970a7c6c, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x97a27db8, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x98efb758, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x9927a7ae, C::Automatic, C::KidVid, false, T::Unknown, false},
    {0x9a1a860b, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x9a997a6a, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x9afa761f, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0x9c13d012, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0x9d63d054, C::Automatic, C::Automatic, false, T::Pal, false},
    {0x9ded5a9c, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xa070e611, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0xa13e9a41, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0xa1af9971, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xa4809298, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xa550e765, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xa6c4a5fd, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xa914ed81, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xad9d0c8b, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0xaf28b265, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xb1ac01ae, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xb7beb2bb, C::Driving, C::Driving, false, T::Unknown, false},
    {0xbb09444c, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0xbbf361b2, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xbcb42d2b, C::Automatic, C::Automatic, true, T::Unknown, false},
    {0xbe6d413b, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xc0d6f4e8, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xc1e0f57f, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0xc3e91b95, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0xc4e4ff1a, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xd2d31b9f, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xd3fa0c42, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xd8c2d1d3, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xd966099e, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xd9c47532, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xdc5341c3, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xdcf49717, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0xdde8600b, C::LightGun, C::Automatic, false, T::Unknown, false},
    {0xe0e215ef, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xe2134ede, C::Automatic, C::Automatic, true, T::Unknown, false},
    {0xe24e8139, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xe3028001, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xe65930a1, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xe707a714, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xe8e9b3c7, C::Automatic, C::Automatic, false, T::Unknown, true},
    {0xeab1d9d0, C::Automatic, C::Automatic, false, T::Unknown, true},
    {0xeb148808, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xed6c5505, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xf1a0a2bd, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0xf1a47d0e, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0xf2ab3c3b, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xf2d1b43c, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xf438f25d, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xf4b12a3e, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xf57c88c7, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0xf6347068, C::Driving, C::Driving, false, T::Unknown, false},
    {0xf777a07d, C::Keypad, C::Keypad, false, T::Unknown, false},
    {0xf85c2f45, C::Automatic, C::Automatic, false, T::Pal, false},
    {0xf89729af, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xf89d2e22, C::Paddles, C::Paddles, false, T::Unknown, false},
    {0xfa07aa39, C::Automatic, C::Automatic, false, T::Ntsc, false},
};

} // namespace

// Returns nothing for a release that is too early or a CRC that is not listed. A listed CRC
// returns its row's values exactly as written in the table.
std::optional<Z26Knows> z26Knows(const Z26Release &release, quint32 crc)
{
    // Family values rise with the release, so this one comparison refuses Unknown and 2.04-2.13
    // together. An unrecognised z26 therefore gets no per-game values, even for a listed CRC.
    if (release.family < Z26Release::V214)
        return std::nullopt;
    // The comparator takes the row first and the wanted CRC second, as std::lower_bound calls it,
    // and the search returns the first row whose CRC is not below the wanted one. For 0x0f000000
    // it stops at the row for 0x0f76fc86; for 0xff000000 it returns the end, because every row is
    // smaller. Rows out of ascending order would make it miss entries.
    const auto found = std::lower_bound(std::begin(kRows), std::end(kRows), crc,
                                        [](const Row &row, quint32 wanted) { return row.crc < wanted; });
    // Both the end and a larger row CRC mean the CRC is unlisted, so 0x0f000000 and 0xff000000 are
    // both refused here.
    if (found == std::end(kRows) || found->crc != crc)
        return std::nullopt;
    // The fields are copied one for one in Row's order, so Row itself never leaves this file.
    return Z26Knows{found->left, found->right, found->swapsPorts, found->tv, found->rightDifficultyA};
}
