#pragma once
// The write plan shared by the crash-safety test and its child process kelpa_settings_writer:
// write n sets key (n - 1) % count to n, so the file's state after n writes is known exactly.

#include <QString>

namespace SettingsWriterPlan {

// Keys are spread over the start, middle and end of the file.
inline QString sectionOf(int key, int count)
{
    if (key < count / 3)
        return QStringLiteral("General");
    if (key < 2 * count / 3)
        return QStringLiteral("Controlers");
    return QStringLiteral("Video");
}

inline QString keyName(int key)
{
    return QStringLiteral("Key%1").arg(key);
}

inline QString valueText(long n)
{
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// The number key `key` holds after `writes` writes (0: never written).
inline long valueAfter(long writes, int key, int count)
{
    if (writes < key + 1)
        return 0;
    return key + 1 + (writes - (key + 1)) / count * count;
}

// Game n of the recent-games writer: long, so a write takes a while, and with characters the
// file escapes.
inline QString recentGame(long n)
{
    return QStringLiteral("%1 %2 100% ; = [x].bin").arg(n).arg(QString(200, QLatin1Char('a')));
}

} // namespace SettingsWriterPlan
