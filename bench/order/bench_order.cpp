// Times putting 100,000 games in order (Options > Sort by):
//  - order: GameOrder::order alone (the core's part) by each key, over 100,000 games of which
//    3,000 were played (100,000 plays in all), and over 100,000 games all played;
//  - window: the real main window over a folder of 100,000 ROM files, every one read by the
//    catalogue (a software list is given so it reads them; it knows none of them, so each file
//    is a game of its own in the titles view, the most rows), beside a game store of 100,000
//    plays of 3,000 of them; each Sort by entry triggered in turn, until the view shows the new
//    order with the game picked kept, then with the paint that follows. The file-names list and
//    the titles view.
// Medians and maxima in wall and thread CPU time, in ms.
//
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/order/bench_order [rounds]

#include "games/GameCatalog.h"
#include "games/GameOrder.h"
#include "games/GameStore.h"
#include "launcher/frmPri.h"
#include "widgets/FolderBrowser.h"
#include "widgets/Prompts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <time.h>
#include <vector>

namespace {

constexpr int kGames = 100000;
constexpr int kPlayed = 3000;
constexpr int kPlays = 100000;

double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Figures
{
    std::vector<double> wall, cpu;
    void add(double w, double c) { wall.push_back(w); cpu.push_back(c); }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    static double most(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    void print(const char *what) const
    {
        std::printf("  %-34s %8.2f %8.2f   %8.2f %8.2f\n", what, median(wall), most(wall), median(cpu), most(cpu));
        std::fflush(stdout);
    }
};

const char *keyName(GameOrder::Key key)
{
    static QByteArray names[5];
    QByteArray &name = names[int(key)];
    if (name.isEmpty())
        name = GameOrder::settingText(key).toLatin1();
    return name.constData();
}

// ---- The core alone -------------------------------------------------------------------

QList<GameOrder::Facts> facts(bool allPlayed)
{
    static const char *const publishers[] = {"Activision", "Atari", "Coleco", "Imagic", "Parker Brothers",
                                             "CBS Electronics", "Mattel", "Spectravision", "", "Homebrew"};
    std::mt19937 random(7);
    QList<GameOrder::Facts> games(kGames);
    for (int i = 0; i < kGames; ++i) {
        GameOrder::Facts &f = games[i];
        f.year = random() % 8 == 0 ? QString() : QString::number(1977 + random() % 15);
        f.publisher = QLatin1String(publishers[random() % std::size(publishers)]);
    }
    for (int p = 0; p < kPlays; ++p) {
        const int game = allPlayed ? p % kGames : int(random() % kPlayed) * (kGames / kPlayed);
        GameOrder::Facts &f = games[game];
        ++f.plays;
        f.seconds += 60 + random() % 1800;
        f.lastPlayed = std::max(f.lastPlayed, qint64(1600000000LL + random() % 100000000LL));
    }
    return games;
}

void timeCore(int rounds)
{
    for (bool allPlayed : {false, true}) {
        std::printf("GameOrder::order, %d games, %s:\n", kGames,
                    allPlayed ? "every one played" : "3,000 of them played");
        const QList<GameOrder::Facts> games = facts(allPlayed);
        for (GameOrder::Key key : GameOrder::Keys) {
            Figures figures;
            for (int round = 0; round < rounds; ++round) {
                QElapsedTimer clock;
                clock.start();
                const double cpu0 = cpuMs();
                const QList<int> places = GameOrder::order(key, games);
                figures.add(clock.nsecsElapsed() / 1e6, cpuMs() - cpu0);
                if (places.size() != kGames)
                    std::printf("  wrong size\n");
            }
            figures.print(keyName(key));
        }
    }
}

// ---- The window -----------------------------------------------------------------------

// Each file's bytes: its number, so each is a ROM of its own.
QByteArray romBytes(int i)
{
    QByteArray bytes(2048, '\0');
    for (int k = 0; k < 4; ++k)
        bytes[k] = char((i >> (8 * k)) & 0xff);
    return bytes;
}

bool fillStore(const QString &file, const QList<GamePrint> &prints)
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
            std::mt19937 random(11);
            for (int i = 0; done && i < kPlays; ++i) {
                const GamePrint &print = prints.at(int(random() % kPlayed) * (kGames / kPlayed));
                q.bindValue(0, print.size);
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

void timeSorts(QApplication &app, frmPri &window, QAbstractItemView *view, int rounds, const char *title)
{
    std::printf("%s, Sort by triggered:\n", title);
    const GameOrder::Key keys[] = {GameOrder::Key::LastPlayed, GameOrder::Key::MostPlayed, GameOrder::Key::Year,
                                   GameOrder::Key::Publisher, GameOrder::Key::Name};
    const char *const entries[] = {"mnuSortLastPlayed", "mnuSortMostPlayed", "mnuSortYear", "mnuSortPublisher",
                                   "mnuSortName"};
    Figures sorted[5], painted[5];
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 5; ++k) {
            auto *entry = window.findChild<QAction *>(QLatin1String(entries[k]));
            QElapsedTimer clock;
            clock.start();
            const double cpu0 = cpuMs();
            entry->trigger();
            sorted[k].add(clock.nsecsElapsed() / 1e6, cpuMs() - cpu0);
            view->viewport()->update();
            app.processEvents();
            painted[k].add(clock.nsecsElapsed() / 1e6, cpuMs() - cpu0);
        }
    }
    for (int k = 0; k < 5; ++k) {
        sorted[k].print(keyName(keys[k]));
        painted[k].print((QByteArray(keyName(keys[k])) + " with paint").constData());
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
    // A list the catalogue finds, so it reads every file; none of them is in it.
    QFile list(data + QStringLiteral("/mame/hash/a2600.xml"));
    if (!list.open(QIODevice::WriteOnly))
        return 1;
    list.write("<?xml version=\"1.0\"?>\n<softwarelist name=\"a2600\" description=\"Atari 2600 cartridges\">\n"
               "<software name=\"none\"><description>None</description><year>1980</year><publisher>Nobody</publisher>"
               "<part name=\"cart\" interface=\"a2600_cart\"><dataarea name=\"rom\" size=\"4\">"
               "<rom name=\"none.bin\" size=\"4\" crc=\"12345678\" sha1=\"0000000000000000000000000000000000000000\"/>"
               "</dataarea></part></software>\n</softwarelist>\n");
    list.close();
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(temp.filePath(QStringLiteral("none"))));

    std::printf("making %d ROM files and a store of %d plays...\n", kGames, kPlays);
    std::fflush(stdout);
    QList<GamePrint> prints;
    prints.reserve(kGames);
    for (int i = 0; i < kGames; ++i) {
        const QByteArray bytes = romBytes(i);
        QFile rom(roms + QStringLiteral("/Game %1.bin").arg(i, 6, 10, QLatin1Char('0')));
        if (!rom.open(QIODevice::WriteOnly) || rom.write(bytes) != bytes.size())
            return 1;
        prints << GamePrint{bytes.size(), quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())))};
    }
    QFile settings(program + QStringLiteral("/kelpa2600.ini"));
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    settings.write("[General]\nRomDir=" + QFile::encodeName(roms) + "\n");
    settings.close();
    if (!fillStore(program + QStringLiteral("/games.sqlite"), prints)) {
        std::printf("the store could not be made\n");
        return 1;
    }

    QtPrompts prompts;
    QtFolderBrowser browser;
    frmPri window(LauncherEnvironment{program, prompts, browser});
    window.resize(1024, 700);
    window.show();
    QElapsedTimer identified;
    identified.start();
    auto *catalog = window.findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
    while (!window.isGameListFilled() || catalog->isBusy())
        app.processEvents(QEventLoop::WaitForMoreEvents, 100);
    // The catalogue's run: the last batch is in once it has gone quiet.
    for (int quiet = 0; quiet < 20; ++quiet) {
        app.processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(100);
    }
    auto *names = window.findChild<QListWidget *>(QStringLiteral("lstGames"));
    std::printf("listed %d games, identified and read in %.1f s\n", names->count(), identified.elapsed() / 1e3);
    names->setCurrentRow(kGames / 2);

    timeSorts(app, window, names, rounds, "file-names list, 100,000 rows");
    window.findChild<QAction *>(QStringLiteral("mnuTitles"))->trigger();
    timeSorts(app, window, window.findChild<QAbstractItemView *>(QStringLiteral("treGames")), rounds,
              "titles view, 100,000 games");
    window.findChild<QAction *>(QStringLiteral("mnuTitles"))->trigger();
    window.close();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::printf("%-36s %8s %8s   %8s %8s   (ms)\n", "", "median", "max", "cpu med", "cpu max");
    timeCore(rounds);
    return timeWindow(app, rounds);
}
