/*
 * Maps cartridge facts to z26's bank-switching schemes. schemeOfSlot finds the scheme from a MAME
 * slot name through kSlots, with size checks. scheme216 gives the scheme 2.14-2.16 would pick
 * itself, by CRC table or by size. sameScheme compares two schemes loosely, and schemeSwitch turns
 * the scheme wanted into a -g number, or nothing, for each release family. The Superchip test
 * reads the ROM's own bytes, from memory or from a file.
 */
#include "z26/Cartridges.h"

#include <QFile>

namespace {

using S = Z26Scheme;

constexpr qint64 k4K = 0x1000;
constexpr qint64 k8K = 0x2000;
constexpr qint64 k12K = 0x3000;
constexpr qint64 k16K = 0x4000;
constexpr qint64 k32K = 0x8000;
constexpr qint64 k64K = 0x10000;
constexpr qint64 kPitfall2 = 0x28ff;

struct Crc216
{
    quint32 crc;
    S scheme;
};

// ct.c of 2.16, BS_1 to BS_12 in the order carts.c looks them up (the last found wins), with
// carts.c's two CompuMate CRCs in their place.
const Crc216 kTable216[] = {
    {0x34ae2945, S::CommaVid}, {0x30eb4f7a, S::CommaVid}, {0x9afa761f, S::CommaVid}, {0x266bd1b6, S::CommaVid},
    {0xa0899305, S::CommaVid}, {0xfbb4ac5f, S::CommaVid}, {0x7c384d26, S::CommaVid}, {0x30c54700, S::CommaVid},
    {0x5e7a5ac4, S::CommaVid}, {0x27e4a094, S::CommaVid},
    {0x31c81c0b, S::ParkerE0}, {0x63256ab7, S::ParkerE0}, {0x2843d776, S::ParkerE0}, {0x690ada72, S::ParkerE0},
    {0x525ee7e9, S::ParkerE0}, {0x95da4070, S::ParkerE0}, {0x3216c1bb, S::ParkerE0}, {0xae4114d8, S::ParkerE0},
    {0x00e44527, S::ParkerE0}, {0xc8c6f350, S::ParkerE0}, {0xf723b8a6, S::ParkerE0}, {0xe44c244e, S::ParkerE0},
    {0xb8f2dca6, S::ParkerE0}, {0xe77f6742, S::ParkerE0}, {0xce09fcd4, S::ParkerE0}, {0xdd85f0e7, S::ParkerE0},
    {0x8d372730, S::ParkerE0}, {0xd9088807, S::ParkerE0}, {0x7eed7362, S::ParkerE0}, {0xc87fc312, S::ParkerE0},
    {0xef3ec01e, S::ParkerE0}, {0x84a101d4, S::ParkerE0}, {0x2fc06cb0, S::ParkerE0}, {0xab50bf11, S::ParkerE0},
    {0x549a1b6b, S::ParkerE0}, {0x36910e4d, S::ParkerE0}, {0xb8bb2361, S::ParkerE0}, {0x833c9c3a, S::ParkerE0},
    {0x74dee6d9, S::ParkerE0}, {0xd3669372, S::ParkerE0}, {0x6400d110, S::ParkerE0}, {0x70db5cca, S::ParkerE0},
    {0x361c9ac1, S::ParkerE0}, {0xa52041a1, S::ParkerE0},
    {0x97bc89b1, S::Tigervision3F}, {0x584f6777, S::Tigervision3F}, {0x8d70fa42, S::Tigervision3F},
    {0x8a7317da, S::Tigervision3F}, {0x8beb03d4, S::Tigervision3F}, {0x33f2856f, S::Tigervision3F},
    {0xf859122e, S::Tigervision3F}, {0x281a1ca1, S::Tigervision3F}, {0x350c63ba, S::Tigervision3F},
    {0x728b941c, S::Tigervision3F}, {0x13bf2da3, S::Tigervision3F}, {0x7ce5312e, S::Tigervision3F},
    {0x40706361, S::Tigervision3F}, {0x2c34898f, S::Tigervision3F}, {0x09a71583, S::Tigervision3F},
    {0xd5645294, S::Tigervision3F}, {0x3310b79e, S::Tigervision3F}, {0x52630ec9, S::Tigervision3F},
    {0x30ca186a, S::ActivisionFE}, {0x7d23e780, S::ActivisionFE}, {0xa51c0236, S::ActivisionFE},
    {0xd8ecf576, S::ActivisionFE}, {0x0e8757b0, S::ActivisionFE}, {0x94e8df6b, S::ActivisionFE},
    {0xf3a4363c, S::ActivisionFE}, {0x0a4d0768, S::ActivisionFE}, {0xc343187b, S::ActivisionFE},
    {0x6a31beac, S::F8Swapped}, {0x3fa749c0, S::F8Swapped}, {0x33242242, S::F8Swapped}, {0x2956b245, S::F8Swapped},
    {0xa972c32b, S::F6Superchip}, {0x66cdb94b, S::F6Superchip}, {0xbd75d92b, S::F6Superchip},
    {0x8eed6b02, S::MNetworkE7}, {0xd523e776, S::MNetworkE7}, {0x9395c6b7, S::MNetworkE7}, {0x24c35820, S::MNetworkE7},
    {0xcd836dda, S::MNetworkE7}, {0x5c161fe4, S::MNetworkE7}, {0xc3394ca8, S::MNetworkE7},
    {0xbe1047cf, S::F4Superchip}, {0x58748386, S::F4Superchip}, {0xcbb09b85, S::F4Superchip},
    {0x75220fe4, S::F4Superchip},
    {0xa01ebff4, S::CompuMate}, {0xdfa1388d, S::CompuMate},
    {0x2e76744c, S::Tigervision3FPlus}, {0xe6e43258, S::Tigervision3FPlus},
    {0x39c892c7, S::UA}, {0xbc5527e7, S::UA}, {0x2c19c728, S::UA},
};

// c_banks.c's DetectBySize in 2.16, for a ROM it was told nothing of (or -g0), leaving out the
// 4A50 test of a 64K ROM's bytes (Megaboy is the one 64K type of the list).
S bySize216(qint64 size)
{
    // 480K is tested first because the larger-than-64K rule below would otherwise take it as 3F+.
    if (size == 480 * 0x400)
        return S::Krokodile3E;
    // size > 0 keeps an empty ROM out, since 0 is a multiple of 8448; it ends at Atari4K instead.
    if (size > 0 && size % 8448 == 0)
        return S::Starpath;
    // e.g. 128K is not a multiple of 8448 and becomes 3F+ here.
    if (size > k64K)
        return S::Tigervision3FPlus;
    switch (size) {
    case k8K: return S::F8;
    case k12K: return S::CbsFA;
    case k16K: return S::F6;
    case k32K: return S::F4;
    case kPitfall2: return S::Pitfall2;
    case k64K: return S::Megaboy;
    case 6144: return S::Starpath;
    default: return S::Atari4K;
    }
}

// Atari's schemes and CBS's are one size each: a ROM of another size is not what the slot
// describes (a list entry that names a type for a file it does not match).
bool fitsSize(S scheme, qint64 size)
{
    switch (scheme) {
    case S::F8:
    case S::F8Swapped: return size == k8K;
    case S::F6: return size == k16K;
    case S::F4: return size == k32K;
    case S::CbsFA: return size == k12K;
    // Atari4K accepts any size up to 4K, so a26_2k ROMs fit too; every scheme not listed accepts
    // any size.
    case S::Atari4K: return size <= k4K;
    default: return true;
    }
}

// Folds the variants z26 tells apart itself onto one scheme: each Superchip form onto its plain
// one, 3F+ onto 3F.
S plainOf(S scheme)
{
    switch (scheme) {
    case S::F8Superchip: return S::F8;
    case S::F6Superchip: return S::F6;
    case S::F4Superchip: return S::F4;
    case S::Tigervision3FPlus: return S::Tigervision3F;
    default: return scheme;
    }
}

struct SlotType
{
    const char *slot;
    S scheme;
};

const SlotType kSlots[] = {
    {"a26_2k", S::Atari4K}, {"a26_4k", S::Atari4K}, {"a26_f8", S::F8}, {"a26_f8sw", S::F8Swapped},
    {"a26_f6", S::F6}, {"a26_f4", S::F4}, {"a26_fa", S::CbsFA}, {"a26_fe", S::ActivisionFE},
    {"a26_e0", S::ParkerE0}, {"a26_e7", S::MNetworkE7}, {"a26_3f", S::Tigervision3F}, {"a26_3e", S::Krokodile3E},
    {"a26_cv", S::CommaVid}, {"a26_ua", S::UA}, {"a26_dc", S::Megaboy}, {"a26_dpc", S::Pitfall2},
    {"a26_cm", S::CompuMate},
};

const char *const kNoZ26[] = {"a26_fv", "a26_jvp", "a26_x07", "a26_harmony", "a26_4in1", "a26_8in1", "a26_32in1"};

} // namespace

QString schemeName(Z26Scheme scheme)
{
    static const char *const names[] = {"2K/4K", "CV", "F8SC", "E0", "3F", "FE", "F6SC", "E7", "F4SC", "F8R", "CM", "3F+",
                                        "UA", "EF", "3E", "AR", "F6", "F4", "MB", "FA", "F8", "DPC", "4A50", "0840"};
    // The array follows Z26Scheme's order, so the enum's value indexes it: F8 is 20, and names[20]
    // is "F8".
    return QLatin1String(names[int(scheme)]);
}

std::optional<Z26Scheme> schemeOfSlot(const QString &slot, qint64 romSize, bool superchip)
{
    for (const SlotType &type : kSlots) {
        if (slot != QLatin1String(type.slot))
            continue;
        // A matching slot with a size its scheme never has ends the search with nothing, e.g.
        // a26_f8 for a 16K ROM.
        if (!fitsSize(type.scheme, romSize))
            return std::nullopt;
        switch (type.scheme) {
        // kSlots holds only the plain Atari schemes, so the caller's flag picks the Superchip form
        // here.
        case S::F8: return superchip ? S::F8Superchip : S::F8;
        case S::F6: return superchip ? S::F6Superchip : S::F6;
        case S::F4: return superchip ? S::F4Superchip : S::F4;
        // A 3F slot beyond 8K is taken as 3F+, e.g. a 16K a26_3f ROM gives Tigervision3FPlus.
        case S::Tigervision3F: return romSize > k8K ? S::Tigervision3FPlus : S::Tigervision3F;
        default: return type.scheme;
        }
    }
    return std::nullopt;
}

bool runsInNoZ26(const QString &slot)
{
    for (const char *type : kNoZ26) {
        if (slot == QLatin1String(type))
            return true;
    }
    return false;
}

Z26Scheme scheme216(qint64 romSize, std::optional<quint32> crc)
{
    std::optional<S> known;
    if (crc) {
        // The whole table is walked and the last match kept, so a CRC listed twice gets its later
        // scheme.
        for (const Crc216 &entry : kTable216) {
            if (entry.crc == *crc)
                known = entry.scheme;
        }
    }
    if (known)
        return *known;
    // Only 32K differs from bySize216 here: it becomes 3F+ where DetectBySize would say F4.
    switch (romSize) {
    case k8K: return S::F8;
    case k16K: return S::F6;
    case k32K: return S::Tigervision3FPlus; // carts.c: "now assume tigervision"
    default: return bySize216(romSize);
    }
}

bool sameScheme(Z26Scheme a, Z26Scheme b)
{
    return plainOf(a) == plainOf(b);
}

std::optional<int> schemeSwitch(Z26Scheme scheme, qint64 romSize, const Z26Release &release)
{
    const int number = int(scheme);
    switch (release.family) {
    case Z26Release::V214:
        // These releases mask -g to 0-15, so only numbers up to 15 can be named; Atari4K's number
        // is 0, which means -g0.
        if (number <= 15 && scheme != S::Atari4K)
            return number;
        // Otherwise -g0 works only when DetectBySize picks this scheme for the size: F4 (17) at
        // 32K gives 0, F4 at 16K gives nothing.
        if (bySize216(romSize) == scheme)
            return 0;
        return std::nullopt;
    case Z26Release::V300:
    case Z26Release::V400:
    case Z26Release::V402:
        if (scheme != S::Atari4K)
            return number;
        // Here -g0 lets the release choose, which yields 2K/4K only for a ROM of at most 4K.
        if (romSize >= 0 && romSize <= k4K)
            return 0;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QList<Z26Scheme> schemeChoices(const Z26Release &release)
{
    QList<Z26Scheme> choices;
    // last stays -1 for a family without a known numbering, so the loop adds nothing and the list
    // is empty.
    int last = -1;
    switch (release.family) {
    // Numbers 16 to 21 reach 2.14-2.16 only through -g0 and a matching size, as schemeSwitch works
    // out.
    case Z26Release::V214: last = int(S::Pitfall2); break; // 4A50 and 0840 only by chance
    case Z26Release::V300:
    case Z26Release::V400:
    case Z26Release::V402: last = int(S::EconoBanking); break;
    default: break;
    }
    for (int n = 0; n <= last; ++n)
        choices << Z26Scheme(n);
    return choices;
}

bool hasSuperchipRam(const QByteArray &rom)
{
    const qsizetype size = rom.size();
    // Any other size returns false without reading a byte.
    if (size != k8K && size != k16K && size != k32K)
        return false;
    // Every one of the first 256 bytes of each 4K bank must equal the ROM's first byte: a 16K ROM
    // has banks at 0, 4096, 8192 and 12288, so 1024 bytes are compared.
    const char first = rom.at(0);
    for (qsizetype bank = 0; bank < size; bank += k4K) {
        for (qsizetype i = 0; i < 256; ++i) {
            if (rom.at(bank + i) != first)
                return false;
        }
    }
    return true;
}

std::optional<bool> superchipRamOf(const QString &romPath)
{
    QFile file(romPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    // The size is checked before reading, so only ROMs of a Superchip size are loaded.
    if (size != k8K && size != k16K && size != k32K)
        return std::nullopt;
    const QByteArray rom = file.read(size);
    // A short read gives nothing rather than a test on part of the ROM.
    if (rom.size() != size)
        return std::nullopt;
    return hasSuperchipRam(rom);
}
