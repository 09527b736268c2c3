// Times the game store (games/GameStore.h) over a store of 100,000 plays of 3,000 games:
//  - open: a new GameStore's first call on the existing file (the schema read under the lock);
//  - summaries: playSummaries(), the count, seconds and last start of every game at once;
//  - one game's plays: plays() of one print (about 33 rows);
//  - export: allPlays(), every row;
//  - play: beginPlay() then finishPlay(), two transactions, each on a connection of its own
//    (what a launch costs the window's thread, synced to the disk).
// The plays are put in by one transaction of plain SQL (through the API each would be a
// transaction of its own). Medians and maxima in ms.
//
// Run: ./build/bench/store/bench_store [rounds] [folder]   (folder: where the store is made)

#include "games/GameStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kPlays = 100000;
constexpr int kGames = 3000;

GamePrint printOf(int game)
{
    return {2048 << (game % 4), quint32(0x9e3779b9u * quint32(game + 1))};
}

bool fill(const QString &file)
{
    if (!GameStore(file).open().ok())
        return false;
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            done = q.exec(QStringLiteral("BEGIN"))
                   && q.prepare(QStringLiteral(
                       "INSERT INTO plays (size, crc, started, seconds, ending, code) VALUES (?, ?, ?, ?, 1, 0)"));
            for (int i = 0; done && i < kPlays; ++i) {
                const GamePrint print = printOf(int((i * 7919LL) % kGames));
                q.bindValue(0, print.size);
                q.bindValue(1, qint64(print.crc));
                q.bindValue(2, 1600000000LL + i * 600LL);
                q.bindValue(3, i % 50 == 0 ? QVariant() : QVariant(60 + i % 1800));
                done = q.exec();
            }
            done = done && q.exec(QStringLiteral("COMMIT"));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return done;
}

void report(const char *what, const std::function<bool()> &run, int rounds)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!run()) {
            std::printf("%-22s failed\n", what);
            return;
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-22s median %8.2f  max %8.2f ms\n", what, times[times.size() / 2], times.back());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/bench_store-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/bench_store-XXXXXX"));
    const QString file = dir.filePath(QStringLiteral("games.sqlite"));
    QElapsedTimer filling;
    filling.start();
    if (!fill(file)) {
        std::puts("could not make the store");
        return 1;
    }
    std::printf("%d plays of %d games put in: %.0f ms, %lld KB\n", kPlays, kGames, filling.nsecsElapsed() / 1e6,
                QFileInfo(file).size() / 1024);

    report("open", [&] { return GameStore(file).open().ok(); }, rounds);
    GameStore store(file);
    report("summaries", [&] { return store.playSummaries().value.size() == kGames; }, rounds);
    report("one game's plays", [&] { return store.plays(printOf(17)).value.size() > 30; }, rounds);
    report("export", [&] { return store.allPlays().value.size() == kPlays; }, rounds);
    report("play begun, finished", [&] {
        const StoreResult<qint64> begun = store.beginPlay(printOf(5));
        return begun.ok() && store.finishPlay(begun.value, 61, {PlayEnd::Kind::Exited, 0}).ok();
    }, rounds);
    return 0;
}
