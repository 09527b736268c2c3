// Child process of the settings tests that need another process (or another user):
//
//   kelpa_settings_writer loop <file> <first write number> <key count>
//       writes the settings file over and over through the real settings store, following
//       SettingsWriterPlan, until it is killed; prints "ready" first, then the number of
//       each write it has finished.
//   kelpa_settings_writer set <file> <section> <key> <value>
//       one write; exits 0 when the value reads back, 1 otherwise.
//   kelpa_settings_writer recent <file> <first game number>
//       adds the games "<n> ...bin" to the recent-games file over and over, from the first
//       number on, until it is killed; prints "ready" first, then each number added.

#include "games/RecentGames.h"
#include "helpers/SettingsWriterPlan.h"
#include "settings/modRegistry.h"

#include <QVariant>

#include <cstdio>
#include <cstdlib>
#include <cstring>

static int loop(const QString &file, long first, int count)
{
    if (first < 1 || count < 3)
        return 2;
    std::puts("ready");
    std::fflush(stdout);
    for (long n = first;; ++n) {
        const int key = int((n - 1) % count);
        modRegistry::WriteValue(file, SettingsWriterPlan::sectionOf(key, count),
                                SettingsWriterPlan::keyName(key), QStringLiteral("S"),
                                SettingsWriterPlan::valueText(n));
        std::printf("%ld\n", n);
        std::fflush(stdout);
    }
}

static int set(const QString &file, const QString &section, const QString &key, const QString &value)
{
    modRegistry::WriteValue(file, section, key, QStringLiteral("S"), value);
    QVariant read;
    modRegistry::ReadValue(file, section, key, QStringLiteral("S"), QString(), read);
    return read.toString() == value ? 0 : 1;
}

static int recent(const QString &file, long first)
{
    RecentGames games(file);
    std::puts("ready");
    std::fflush(stdout);
    for (long n = first;; ++n) {
        games.add(SettingsWriterPlan::recentGame(n), nullptr);
        std::printf("%ld\n", n);
        std::fflush(stdout);
    }
}

int main(int argc, char **argv)
{
    auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
    if (argc == 5 && std::strcmp(argv[1], "loop") == 0)
        return loop(arg(2), std::strtol(argv[3], nullptr, 10), std::atoi(argv[4]));
    if (argc == 6 && std::strcmp(argv[1], "set") == 0)
        return set(arg(2), arg(3), arg(4), arg(5));
    if (argc == 4 && std::strcmp(argv[1], "recent") == 0)
        return recent(arg(2), std::strtol(argv[3], nullptr, 10));
    std::fputs("usage: kelpa_settings_writer loop FILE FIRST COUNT | set FILE SECTION KEY VALUE | recent FILE FIRST\n", stderr);
    return 2;
}
