#pragma once
// Bytes for file fixtures: deterministic noise, and text as a UTF-16 file.

#include <QByteArray>
#include <QStringView>

namespace testbytes {

// Deterministic pseudo-random bytes (xorshift); every `avoid` byte becomes `instead`, so a
// fixture can keep a character out (a '[' that would open a section, a '.' of a version).
inline QByteArray noise(qsizetype size, quint32 seed, char avoid, char instead)
{
    QByteArray bytes(size, '\0');
    quint32 x = seed | 1;
    for (qsizetype i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const char c = char(x & 0xFF);
        bytes[i] = c == avoid ? instead : c;
    }
    return bytes;
}

// The text as a UTF-16 file with its byte-order mark, as Notepad's "Unicode" saves it.
inline QByteArray utf16(QStringView text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

} // namespace testbytes
