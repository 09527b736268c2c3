// Child process of the game store's and the game lists' tests that need a second launcher:
//
//   kelpa_games_writer plays <store> <crc> <count>
//       prints "ready", waits for a line on stdin, then begins <count> plays of the print
//       (4096, <crc>), started 1, 2, ... seconds after 1970; exits 0 when all were kept, else
//       prints the reason and exits 1.
//   kelpa_games_writer loop <store>
//       prints "ready", then over and over, n = 1, 2, ...: begins a play started n, sets the
//       properties of (4096, 1) to kPropertyCount names all valued n, prints n; until killed.
//   kelpa_games_writer hold <store>
//       takes the store's exclusive lock, prints "held", and lets it go when a line comes on
//       stdin.
//   kelpa_games_writer favourites <file> <prefix> <count>
//       prints "ready", waits for a line on stdin, then marks "<prefix>1.bin" ... as favourites
//       one by one; exits 0 when every change was saved, else prints the reason and exits 1.

#include "games/Favourites.h"
#include "games/GameStore.h"
#include "helpers/GamesWriterPlan.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>
#include <cstring>

static bool waitForLine()
{
    char go[16];
    return std::fgets(go, sizeof go, stdin) != nullptr;
}

static bool waitForGo()
{
    std::puts("ready");
    std::fflush(stdout);
    return waitForLine();
}

static int plays(const QString &store, quint32 crc, int count)
{
    GameStore games(store);
    if (!waitForGo())
        return 2;
    for (int n = 1; n <= count; ++n) {
        const StoreResult<qint64> begun = games.beginPlay({4096, crc}, QDateTime::fromSecsSinceEpoch(n, Qt::UTC));
        if (!begun.ok()) {
            std::fprintf(stderr, "play %d: %s\n", n, qPrintable(englishReason(begun.failure)));
            return 1;
        }
    }
    return 0;
}

static int loop(const QString &store)
{
    GameStore games(store);
    std::puts("ready");
    std::fflush(stdout);
    for (long n = 1;; ++n) {
        games.beginPlay(GamesWriterPlan::kPrint, QDateTime::fromSecsSinceEpoch(n, Qt::UTC));
        games.setProperties(GamesWriterPlan::kPrint, GamesWriterPlan::properties(n));
        std::printf("%ld\n", n);
        std::fflush(stdout);
    }
}

static int hold(const QString &store)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hold"));
        db.setDatabaseName(store);
        if (!db.open())
            return 2;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN EXCLUSIVE")))
            return 2;
        std::puts("held");
        std::fflush(stdout);
        waitForLine();
        q.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hold"));
    return 0;
}

static int favourites(const QString &file, const QString &prefix, int count)
{
    Favourites list(file);
    if (!waitForGo())
        return 2;
    for (int n = 1; n <= count; ++n) {
        SaveFailure error;
        if (!list.set(QStringLiteral("%1%2.bin").arg(prefix).arg(n), true, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(englishReason(error)));
            return 1;
        }
    }
    return 0;
}

int main(int argc, char **argv)
{
    // Qt SQL loads its driver through the application object.
    QCoreApplication app(argc, argv);
    auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
    if (argc == 5 && std::strcmp(argv[1], "plays") == 0)
        return plays(arg(2), quint32(std::strtoul(argv[3], nullptr, 10)), std::atoi(argv[4]));
    if (argc == 3 && std::strcmp(argv[1], "loop") == 0)
        return loop(arg(2));
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0)
        return hold(arg(2));
    if (argc == 5 && std::strcmp(argv[1], "favourites") == 0)
        return favourites(arg(2), arg(3), std::atoi(argv[4]));
    std::fputs("usage: kelpa_games_writer plays STORE CRC COUNT | loop STORE | hold STORE\n"
               "     | favourites FILE PREFIX COUNT\n",
               stderr);
    return 2;
}
