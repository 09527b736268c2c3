// Child process of the settings tests that need another process (or another user):
//
//   kelpa_settings_writer loop <file> <first write number> <key count>
//       writes the settings file over and over through the real settings store, following
//       SettingsWriterPlan, until it is killed; prints "ready" first, then the number of
//       each write it has finished.
//   kelpa_settings_writer set <file> <section> <key> <value>
//       one write; exits 0 when the value reads back, 1 otherwise.
//   kelpa_settings_writer batch <file> <section> <key>=<value>...
//       one save of all the values; exits 0 when it succeeds, else prints the reason and exits 1.
//   kelpa_settings_writer rounds <file> <section> <rounds> <key>...
//       saves the keys <rounds> times, all set to the round's number in one save each; prints
//       "ready" and starts on a line from stdin. Before each save it checks that its keys still
//       hold the last round's number (no other save lost them); exits 1 on any loss or failure.
//   kelpa_settings_writer remove-tree <folder>
//       Files::removeTree; exits 0 when nothing is left, 1 otherwise (run as another user).
//
// "--file-size-limit <bytes>" before the command sets RLIMIT_FSIZE with SIGXFSZ ignored, so
// writes beyond it fail as on a full disk.
//   kelpa_settings_writer recent <file> <first game number>
//       adds the games "<n> ...bin" to the recent-games file over and over, from the first
//       number on, until it is killed; prints "ready" first, then each number added.

#include "games/RecentGames.h"
#include "helpers/SettingsWriterPlan.h"
#include "platform/Files.h"
#include "settings/modRegistry.h"

#include <QStringList>
#include <QVariant>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>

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

static int batch(const QString &file, const QString &section, const QStringList &pairs)
{
    QList<modRegistry::Setting> settings;
    for (const QString &pair : pairs) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0)
            return 2;
        settings.append({section, pair.left(equals), pair.mid(equals + 1)});
    }
    SaveFailure error;
    if (modRegistry::WriteValues(file, settings, &error))
        return 0;
    std::fprintf(stderr, "%s\n", englishReason(error).toUtf8().constData());
    return 1;
}

static int rounds(const QString &file, const QString &section, long count, const QStringList &keys)
{
    std::puts("ready");
    std::fflush(stdout);
    char go[16];
    if (!std::fgets(go, sizeof go, stdin))
        return 2;
    int lost = 0;
    for (long n = 1; n <= count; ++n) {
        QList<modRegistry::Setting> settings;
        for (const QString &key : keys) {
            if (n > 1) {
                QVariant held;
                modRegistry::ReadValue(file, section, key, QStringLiteral("S"), QString(), held);
                if (held.toString() != SettingsWriterPlan::valueText(n - 1) && ++lost <= 3)
                    std::fprintf(stderr, "round %ld: %s holds \"%s\"\n", n, qPrintable(key),
                                 qPrintable(held.toString()));
            }
            settings.append({section, key, SettingsWriterPlan::valueText(n)});
        }
        SaveFailure error;
        if (!modRegistry::WriteValues(file, settings, &error)) {
            std::fprintf(stderr, "round %ld: %s\n", n, qPrintable(englishReason(error)));
            return 1;
        }
    }
    if (lost > 0)
        std::fprintf(stderr, "%d values lost\n", lost);
    return lost == 0 ? 0 : 1;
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
    if (argc > 3 && std::strcmp(argv[1], "--file-size-limit") == 0) {
        const rlimit limit{rlim_t(std::strtoull(argv[2], nullptr, 10)), RLIM_INFINITY};
        std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        argc -= 2;
        argv += 2;
    }
    auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
    auto args = [&](int from) {
        QStringList list;
        for (int i = from; i < argc; ++i)
            list << arg(i);
        return list;
    };
    if (argc >= 5 && std::strcmp(argv[1], "batch") == 0)
        return batch(arg(2), arg(3), args(4));
    if (argc >= 6 && std::strcmp(argv[1], "rounds") == 0)
        return rounds(arg(2), arg(3), std::strtol(argv[4], nullptr, 10), args(5));
    if (argc == 5 && std::strcmp(argv[1], "loop") == 0)
        return loop(arg(2), std::strtol(argv[3], nullptr, 10), std::atoi(argv[4]));
    if (argc == 6 && std::strcmp(argv[1], "set") == 0)
        return set(arg(2), arg(3), arg(4), arg(5));
    if (argc == 4 && std::strcmp(argv[1], "recent") == 0)
        return recent(arg(2), std::strtol(argv[3], nullptr, 10));
    if (argc == 3 && std::strcmp(argv[1], "remove-tree") == 0)
        return Files::removeTree(arg(2)) ? 0 : 1;
    std::fputs("usage: kelpa_settings_writer [--file-size-limit BYTES] loop FILE FIRST COUNT\n"
               "     | set FILE SECTION KEY VALUE | batch FILE SECTION KEY=VALUE...\n"
               "     | rounds FILE SECTION ROUNDS KEY... | recent FILE FIRST | remove-tree FOLDER\n",
               stderr);
    return 2;
}
