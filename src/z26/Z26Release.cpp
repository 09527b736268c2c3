/*
 * Identifies a z26 executable from its bytes. recogniseZ26 reads up to kZ26ReadLimit in blocks and
 * keeps the last kCarry bytes in front of each new block. Each pass tests every '.' with versionAt
 * and returns the first release number found, while marking which family texts have appeared. Only
 * when no number turns up anywhere are those texts weighed, in a fixed order. Z26ReleaseCache
 * calls it again only when the path, size or modification time changes.
 */
#include "z26/Z26Release.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// Enough to hold the longest text looked for, so one across two blocks is still seen.
constexpr qsizetype kCarry = 64;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

Z26Release::Family familyOf(int major, int minor)
{
    // For example, 4.05 gives V402, while 4.08 and 3.05 give Unknown, and versionAt then rejects
    // them.
    if (major == 2 && minor >= 4 && minor <= 6)
        return Z26Release::V204;
    if (major == 2 && minor >= 7 && minor <= 11)
        return Z26Release::V207;
    if (major == 2 && minor >= 12 && minor <= 13)
        return Z26Release::V212;
    if (major == 2 && minor >= 14 && minor <= 16)
        return Z26Release::V214;
    if (major == 3 && minor <= 2)
        return Z26Release::V300;
    if (major == 4 && minor <= 1)
        return Z26Release::V400;
    if (major == 4 && minor <= 7)
        return Z26Release::V402;
    return Z26Release::Unknown;
}

bool precededByVersionWord(const char *data, qsizetype at)
{
    static const char word[] = "version ";
    constexpr qsizetype length = sizeof word - 1;
    if (at < length)
        return false;
    for (qsizetype k = 0; k < length; ++k)
        if ((data[at - length + k] | 0x20) != word[k])
            return false;
    return true;
}

// A release number at the dot data[i], in one of the forms the About texts carry. `n` is
// the buffer's length; the caller makes sure data[i - 10 .. i + 6] is inside it when it can.
bool versionAt(const char *data, qsizetype n, qsizetype i, Z26Release &found)
{
    // Needs two digits after the dot, with data[i + 3] inside the buffer.
    if (i < 1 || i + 3 >= n || !isDigit(data[i + 1]) || !isDigit(data[i + 2]))
        return false;
    const char m = data[i - 1];
    if (m < '2' || m > '4')
        return false;
    // A digit or dot two places before the dot means a longer number, so "12.16" and "1.2.16" are
    // not releases.
    if (i >= 2 && (isDigit(data[i - 2]) || data[i - 2] == '.'))
        return false;
    const int major = m - '0';
    const int minor = (data[i + 1] - '0') * 10 + (data[i + 2] - '0');
    const Z26Release::Family family = familyOf(major, minor);
    if (family == Z26Release::Unknown)
        return false;

    const char after = data[i + 3];
    bool matches = false;
    // "version 2.05" gives 2 and 5; the byte after is neither a digit nor a dot and 5 ≤ 13, so it
    // matches. "version 2.16 " takes this branch too but fails, since 16 > 13. "2.16.00 " matches
    // the second form as V214, and "4.07 " matches the third.
    if (precededByVersionWord(data, i - 1) && !isDigit(after) && after != '.')
        matches = major == 2 && minor <= 13; // "version 2.05", "Version 2.13-..."
    else if (after == '.' && i + 6 < n && isDigit(data[i + 4]) && isDigit(data[i + 5]) && data[i + 6] == ' ')
        matches = family == Z26Release::V214 || family == Z26Release::V300; // "2.16.00 "
    else if (after == ' ')
        matches = major == 4; // "4.07 "
    if (!matches)
        return false;
    found.family = family;
    found.major = major;
    found.minor = minor;
    // The minor number is padded to two digits, so 2 and 5 are written "2.05".
    found.evidence = QStringLiteral("version %1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
    return true;
}

struct FamilyText
{
    const char *text;
    bool seen = false;
};

} // namespace

QString Z26Release::name() const
{
    // The exact number is used when versionAt found one; otherwise the family's range is used.
    if (major > 0)
        return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
    switch (family) {
    case V204: return QStringLiteral("2.04-2.06");
    case V207: return QStringLiteral("2.07-2.11");
    case V212: return QStringLiteral("2.12-2.13");
    case V214: return QStringLiteral("2.14-2.16");
    case V300: return QStringLiteral("3.00-3.02");
    case V400: return QStringLiteral("4.00-4.01");
    case V402: return QStringLiteral("4.02-4.07");
    case Unknown: break;
    }
    return QStringLiteral("unknown");
}

Z26Release recogniseZ26(const QString &executable)
{
    QFile file(executable);
    // A folder, or a file that will not open, gives the default, which is Unknown.
    if (QFileInfo(executable).isDir() || !file.open(QIODevice::ReadOnly))
        return {};

    FamilyText texts[] = {{"Ignoring parameter: -"}, {"-W%d "}, {"-e%d "}, {"Bad switch seen: -"},
                          {"Bad command line switch seen: -"}, {"libSDL2"}};
    QByteArray buffer;
    qint64 readSoFar = 0;
    for (;;) {
        // At the limit want is 0, so nothing is read and last ends the loop.
        const qint64 want = qMin(kZ26ReadBlock, kZ26ReadLimit - readSoFar);
        const QByteArray block = want > 0 ? file.read(want) : QByteArray();
        readSoFar += block.size();
        const bool last = block.size() < want || want <= 0 || file.atEnd();
        buffer += block;

        const char *data = buffer.constData();
        const qsizetype n = buffer.size();
        // Dots whose whole window is here; the others come again with the carry.
        const qsizetype scanEnd = last ? n : n - 7;
        for (qsizetype i = 0; i < scanEnd;) {
            const void *dot = std::memchr(data + i, '.', size_t(scanEnd - i));
            if (!dot)
                break;
            i = static_cast<const char *>(dot) - data;
            Z26Release found;
            if (versionAt(data, n, i, found))
                return found;
            ++i;
        }
        // Each text is searched in the whole buffer, carry included, so a text split between
        // blocks is still found.
        for (FamilyText &t : texts)
            if (!t.seen && buffer.contains(t.text))
                t.seen = true;

        if (last)
            break;
        buffer = buffer.right(kCarry);
    }

    const auto family = [&texts](Z26Release::Family f, int index) {
        return Z26Release{f, 0, 0, QStringLiteral("text '%1'").arg(QLatin1String(texts[index].text))};
    };
    // Priority follows the order of these checks. A file holding both "Ignoring parameter: -" and
    // "-e%d " counts as 4.02-4.07.
    if (texts[0].seen)
        return family(Z26Release::V402, 0);
    if (texts[1].seen)
        return family(Z26Release::V400, 1);
    if (texts[2].seen)
        return family(Z26Release::V300, 2);
    if (texts[3].seen)
        return family(Z26Release::V214, 3);
    if (texts[4].seen)
        return family(Z26Release::V207, 4);
    if (texts[5].seen)
        return family(Z26Release::V402, 5);
    return {};
}

Z26Release Z26ReleaseCache::releaseOf(const QString &executable, bool *reread)
{
    const QFileInfo info(executable);
    // A missing file has size -1, so a cache entry made while it was missing still matches as long
    // as it stays missing.
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime modified = info.lastModified();
    const bool same = m_known && executable == m_path && size == m_size && modified == m_modified;
    // reread is true exactly when recogniseZ26 runs below.
    if (reread)
        *reread = !same;
    if (same)
        return m_release;
    m_path = executable;
    m_size = size;
    m_modified = modified;
    m_known = true;
    m_release = recogniseZ26(executable);
    return m_release;
}
