#pragma once
// How much the ROM entries of an archive may weigh. z26 needs the ROM only; an archive whose
// ROM entries outweigh any cartridge is refused from its listing, before anything is written.
// Zip and 7z alike.

#include <QtGlobal>

// The most the ROM entries of an archive may unpack to, each and together. The largest
// bank-switching schemes stay under 1 MB; more is no Atari 2600 game (a zip bomb, say).
inline constexpr quint64 kMaxUnpackedRomBytes = 16 * 1024 * 1024;

// The sizes of an archive's ROM entries, added up as its listing gives them.
class RomSizeTally
{
public:
    // False once the entries added so far would unpack to more than the limit, one or all.
    bool add(quint64 size);
    bool tooLarge() const { return m_tooLarge; }

private:
    quint64 m_total = 0;
    bool m_tooLarge = false;
};
