#include "archive/RomLimit.h"

bool RomSizeTally::add(quint64 size)
{
    // Capped, so no listing can make the sum wrap round.
    m_total += qMin(size, kMaxUnpackedRomBytes + 1);
    if (size > kMaxUnpackedRomBytes || m_total > kMaxUnpackedRomBytes)
        m_tooLarge = true;
    return !m_tooLarge;
}
