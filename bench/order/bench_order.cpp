// Times putting 100,000 games in order by every key (Options > Sort by, a click on a column's
// heading, again the other way round):
//  - order: GameOrder::order alone (the core's part) by each key both ways, over 100,000 games
//    with a year, a publisher among 40, a TV system and 1 to 5 versions, of which 3,000 were
//    played (100,000 plays in all), and over 100,000 games all played;
//  - window: the real main window, 1600x900 so every column shows, over a folder of 100,000 ROM
//    files of which the software list knows nine in ten (25,000 games of three or four versions
//    each, a year, a publisher among 40, a TV system), the tenth unknown, beside a game store of
//    100,000 plays of 3,000 files. Each Sort by entry triggered in turn, then a click on its
//    column's heading (the other way round), until the view shows the new order with the game
//    picked kept, then with the paint that follows. The file-names list and the titles view.
// Medians and maxima in wall and thread CPU time, in ms.
//
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/order/bench_order [rounds]

#include "games/GameCatalog.h"
#include "games/GameOrder.h"
#include "games/GameStore.h"
#include "launcher/GameColumns.h"
#include "launcher/GameList.h"
#include "launcher/frmPri.h"
#include "widgets/FolderBrowser.h"
#include "widgets/Prompts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <time.h>
#include <vector>

namespace {

// 100,000 games, plays spread over 3,000 of them, and 100,000 plays in all. With kGames / kPlayed
// = 33 in integer arithmetic, the played games are indices 0, 33, …, 98,967.
constexpr int kGames = 100000;
constexpr int kPlayed = 3000;
constexpr int kPlays = 100000;

// Only this thread's CPU time: waits, and work done on other threads, show in wall time but not
// here.
double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Wall and CPU samples taken in pairs, one pair per timed act.
struct Figures
{
    std::vector<double> wall, cpu;
    void add(double w, double c) { wall.push_back(w); cpu.push_back(c); }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        // The upper of the two middle values when the count is even; an empty list gives 0.
        return v.empty() ? 0 : v[v.size() / 2];
    }
    static double most(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    void print(const QByteArray &what) const
    {
        // Figures never added to are skipped; timeSorts leaves "the other way" empty for any key
        // that has no column.
        if (wall.empty())
            return;
        std::printf("  %-34s %8.2f %8.2f   %8.2f %8.2f\n", what.constData(), median(wall), most(wall), median(cpu),
                    most(cpu));
        // Flushed so lines show up during a run that takes long, even when stdout is a pipe.
        std::fflush(stdout);
    }
};

QByteArray keyName(GameOrder::Key key)
{
    return GameOrder::settingText(key).toLatin1();
}

const char *const kTv[] = {"NTSC", "PAL", "SECAM"};

// ---- The core alone -------------------------------------------------------------------

QList<GameOrder::Facts> facts(bool allPlayed)
{
    // A fixed seed, so every run orders the same facts.
    std::mt19937 random(7);
    QList<GameOrder::Facts> games(kGames);
    for (int i = 0; i < kGames; ++i) {
        GameOrder::Facts &f = games[i];
        // Every tenth game keeps its default facts, as the window's tenth file is missing from the
        // software list. Plays can still land on such a game: index 99 is both a multiple of 33
        // and ends in 9.
        if (i % 10 == 9)
            continue; // a file the list does not know
        // One year in eight is "198?"; the others fall between 1977 and 1991.
        f.year = random() % 8 == 0 ? QStringLiteral("198?") : QString::number(1977 + random() % 15);
        // One publisher in twenty is empty; the others are "Maker 0" to "Maker 39".
        f.publisher = random() % 20 == 0 ? QString() : QStringLiteral("Maker %1").arg(random() % 40);
        f.tvSystem = QLatin1String(kTv[random() % 3]);
        f.versions = 1 + int(random() % 5);
    }
    for (int p = 0; p < kPlays; ++p) {
        // With all played, p % kGames gives each game exactly one play, since kPlays equals
        // kGames. Otherwise the 100,000 plays fall on the 3,000 multiples of 33.
        const int game = allPlayed ? p % kGames : int(random() % kPlayed) * (kGames / kPlayed);
        GameOrder::Facts &f = games[game];
        ++f.plays;
        f.seconds += 60 + random() % 1800;
        // lastPlayed keeps the latest of the random times given to a game.
        f.lastPlayed = std::max(f.lastPlayed, qint64(1600000000LL + random() % 100000000LL));
    }
    return games;
}

void timeCore(int rounds)
{
    for (bool allPlayed : {false, true}) {
        std::printf("GameOrder::order, %d games, %s:\n", kGames, allPlayed ? "every one played" : "3,000 of them played");
        const QList<GameOrder::Facts> games = facts(allPlayed);
        for (GameOrder::Key key : GameOrder::Keys) {
            for (bool reversed : {false, true}) {
                Figures figures;
                for (int round = 0; round < rounds; ++round) {
                    QElapsedTimer clock;
                    clock.start();
                    const double cpu0 = cpuMs();
                    const QList<int> places = GameOrder::order(key, games, reversed);
                    figures.add(clock.nsecsElapsed() / 1e6, cpuMs() - cpu0);
                    // A wrong size is only reported; timing goes on.
                    if (places.size() != kGames)
                        std::printf("  wrong size\n");
                }
                figures.print(keyName(key) + (reversed ? " the other way" : ""));
            }
        }
    }
}

// ---- The window -----------------------------------------------------------------------

// Each file's bytes: its number, so each is a ROM of its own.
QByteArray romBytes(int i)
{
    // The first four bytes hold i in little-endian order (258 gives 02 01 00 00), so no two files
    // are alike.
    QByteArray bytes(2048, '\0');
    for (int k = 0; k < 4; ++k)
        bytes[k] = char((i >> (8 * k)) & 0xff);
    return bytes;
}

// The software list's entry for file `i`: game i / 4, its first file the parent.
QByteArray listEntry(int i, const GamePrint &print)
{
    // Files 4k to 4k+3 form game k. File 4k is the parent, and the others name "g4k" as cloneof.
    // Where the tenth files are dropped, some games keep only three versions.
    const int game = i / 4;
    // Games with game % 15 == 14 get "198?"; the rest get 1977 + (game × 13) % 14, from 1977 to
    // 1990.
    const QByteArray year = game % 15 == 14 ? QByteArray("198?") : QByteArray::number(1977 + (game * 13) % 14);
    const QByteArray clone = i % 4 == 0 ? QByteArray() : " cloneof=\"g" + QByteArray::number(game * 4) + "\"";
    // For file 50 (game 12, version 2) the description is "Game 00012 (v2)". Its publisher, ((game
    // + i % 4) × 7) % 40, can differ between versions of one game.
    return "<software name=\"g" + QByteArray::number(i) + "\"" + clone + "><description>Game "
           + QByteArray::number(game).rightJustified(5, '0') + (i % 4 == 0 ? "" : " (v" + QByteArray::number(i % 4) + ")")
           + "</description><year>" + year + "</year><publisher>Maker "
           + QByteArray::number(((game + i % 4) * 7) % 40) + "</publisher><sharedfeat name=\"compatibility\" value=\""
           + kTv[(game + i % 2) % 3] + "\"/><part name=\"cart\" interface=\"a2600_cart\"><dataarea name=\"rom\" size=\""
           + QByteArray::number(print.size) + "\"><rom name=\"g.bin\" size=\"" + QByteArray::number(print.size)
           + "\" crc=\"" + QByteArray::number(print.crc, 16).rightJustified(8, '0') + "\"/></dataarea></part></software>\n";
}

bool fillStore(const QString &file, const QList<GamePrint> &prints)
{
    // The store is opened through GameStore first, and a failure there ends the fill; the plays
    // rows are then written over a separate SQLite connection.
    if (!GameStore(file).open().ok())
        return false;
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            // All 100,000 inserts run in one transaction, committed at the end. A failed step
            // stops the loop, and the result is false.
            done = q.exec(QStringLiteral("BEGIN"))
                   && q.prepare(QStringLiteral(
                       "INSERT INTO plays (size, crc, started, seconds, ending, code) VALUES (?, ?, ?, ?, 1, 0)"));
            std::mt19937 random(11);
            for (int i = 0; done && i < kPlays; ++i) {
                // The same multiples of 33 as the core's played games, so 3,000 files get all the
                // plays.
                const GamePrint &print = prints.at(int(random() % kPlayed) * (kGames / kPlayed));
                q.bindValue(0, print.size);
                // The CRC is bound as a qint64 so that values at or above 2^31 stay positive.
                q.bindValue(1, qint64(print.crc));
                q.bindValue(2, 1600000000LL + qint64(random() % 100000000));
                q.bindValue(3, 60 + int(random() % 1800));
                done = q.exec();
            }
            done = done && q.exec(QStringLiteral("COMMIT"));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return done;
}

void timeSorts(QApplication &app, frmPri &window, QAbstractItemView *view, QHeaderView *header, bool titles,
               int rounds, const char *title)
{
    // Counts the columns visible in the header, for the title line.
    int shown = 0;
    for (int s = 0; s < header->count(); ++s)
        shown += header->isSectionHidden(s) ? 0 : 1;
    std::printf("%s, %d columns shown, Sort by then the column's heading:\n", title, shown);
    const char *const entries[] = {"mnuSortName",      "mnuSortLastPlayed", "mnuSortMostPlayed", "mnuSortYear",
                                   "mnuSortPublisher", "mnuSortTvSystem",   "mnuSortVersions"};
    // entries is indexed by position in GameOrder::Keys, so the two must list the keys in the same
    // order.
    static_assert(std::size(entries) == GameOrder::Keys.size());
    const QList<GameColumn> columns = GameColumns::of(titles);
    constexpr size_t kKeys = GameOrder::Keys.size();
    Figures sorted[kKeys], painted[kKeys], back[kKeys], backPainted[kKeys];
    // Both figures are taken from the same clock start, so the paint figure covers the sort as
    // well as the repaint.
    const auto timed = [&](Figures &sort, Figures &paint, auto &&act) {
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = cpuMs();
        act();
        sort.add(clock.nsecsElapsed() / 1e6, cpuMs() - cpu0);
        view->viewport()->update();
        app.processEvents();
        paint.add(clock.nsecsElapsed() / 1e6, cpuMs() - cpu0);
    };
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < kKeys; ++k) {
            // Name last in each round, so each step is a new order.
            const size_t at = (k + 1) % kKeys;
            const GameOrder::Key stepKey = GameOrder::Keys[at];
            auto *entry = window.findChild<QAction *>(QLatin1String(entries[at]));
            timed(sorted[at], painted[at], [&] { entry->trigger(); });
            // The column showing the step's key is found in the list for this view; its place in
            // that list is taken as the logical section that a click on the heading reports.
            const auto column = std::find_if(columns.cbegin(), columns.cend(),
                                             [&](GameColumn c) { return GameColumns::orderKey(c) == stepKey; });
            if (column != columns.cend()) {
                const int logical = int(column - columns.cbegin());
                // Emitting sectionClicked acts as a click on the heading would; a key with no
                // column gets no "other way" figures.
                timed(back[at], backPainted[at], [&] { Q_EMIT header->sectionClicked(logical); });
            }
        }
    }
    for (size_t k = 0; k < kKeys; ++k) {
        const QByteArray name = keyName(GameOrder::Keys[k]);
        sorted[k].print(name);
        painted[k].print(name + " with paint");
        back[k].print(name + " the other way");
        backPainted[k].print(name + " the other way, paint");
    }
}

int timeWindow(QApplication &app, int rounds)
{
    QTemporaryDir temp;
    const QString program = temp.filePath(QStringLiteral("program"));
    const QString roms = temp.filePath(QStringLiteral("roms"));
    const QString data = temp.filePath(QStringLiteral("data"));
    for (const QString &dir : {program, roms, data + QStringLiteral("/mame/hash")})
        QDir().mkpath(dir);
    // The XDG folders point inside the temporary folder, so the window reads the software list
    // written here and the caches start empty; "none" is never made.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(temp.filePath(QStringLiteral("none"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(temp.filePath(QStringLiteral("cache"))));

    std::printf("making %d ROM files, a software list of %d of them and a store of %d plays...\n", kGames,
                kGames - kGames / 10, kPlays);
    std::fflush(stdout);
    QFile list(data + QStringLiteral("/mame/hash/a2600.xml"));
    if (!list.open(QIODevice::WriteOnly))
        return 1;
    list.write("<?xml version=\"1.0\"?>\n<softwarelist name=\"a2600\" description=\"Atari 2600 cartridges\">\n");
    QList<GamePrint> prints;
    prints.reserve(kGames);
    for (int i = 0; i < kGames; ++i) {
        const QByteArray bytes = romBytes(i);
        // Six zero-padded digits ("Game 000042.bin") keep name order equal to index order.
        QFile rom(roms + QStringLiteral("/Game %1.bin").arg(i, 6, 10, QLatin1Char('0')));
        if (!rom.open(QIODevice::WriteOnly) || rom.write(bytes) != bytes.size())
            return 1;
        // Each print is the file's size and its zlib CRC-32.
        prints << GamePrint{bytes.size(), quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())))};
        // The tenth file of every ten is left out of the software list.
        if (i % 10 != 9)
            list.write(listEntry(i, prints.last()));
    }
    list.write("</softwarelist>\n");
    list.close();
    QFile settings(program + QStringLiteral("/kelpa2600.ini"));
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    // Only RomDir is set; the store is written beside the settings file.
    settings.write("[General]\nRomDir=" + QFile::encodeName(roms) + "\n");
    settings.close();
    if (!fillStore(program + QStringLiteral("/games.sqlite"), prints)) {
        std::printf("the store could not be made\n");
        return 1;
    }

    QtPrompts prompts;
    QtFolderBrowser browser;
    frmPri window(LauncherEnvironment{program, prompts, browser});
    window.resize(1600, 900);
    window.show();
    QElapsedTimer identified;
    identified.start();
    auto *catalog = window.findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
    // Each wait returns after at most 100 ms, so the loop rechecks both conditions.
    while (!window.isGameListFilled() || catalog->isBusy())
        app.processEvents(QEventLoop::WaitForMoreEvents, 100);
    // The catalogue's run: the last batch is in once it has gone quiet.
    for (int quiet = 0; quiet < 20; ++quiet) {
        app.processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(100);
    }
    auto *names = window.findChild<GameList *>(QStringLiteral("lstGames"));
    std::printf("listed %d files, %lld known, identified and read in %.1f s\n", names->count(),
                static_cast<long long>(catalog->knownCount()), identified.elapsed() / 1e3);
    // The middle row is picked so that each new order must keep a game far from either end.
    names->setCurrentRow(kGames / 2);

    timeSorts(app, window, names, names->header(), false, rounds, "file-names list, 100,000 rows");
    // mnuTitles switches to the titles view; it is triggered again after the timing to switch
    // back.
    window.findChild<QAction *>(QStringLiteral("mnuTitles"))->trigger();
    auto *tree = window.findChild<QTreeView *>(QStringLiteral("treGames"));
    timeSorts(app, window, tree, tree->header(), true, rounds, "titles view, 25,000 games and 10,000 unknown files");
    window.findChild<QAction *>(QStringLiteral("mnuTitles"))->trigger();
    window.close();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // At least one round; a value that is not a number counts as 1.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::printf("%-36s %8s %8s   %8s %8s   (ms)\n", "", "median", "max", "cpu med", "cpu max");
    // The core is timed first; the exit status comes from the window part.
    timeCore(rounds);
    return timeWindow(app, rounds);
}
