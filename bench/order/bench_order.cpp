// Sorting 100,000 games by each column, as a click on a heading or Options > Sort by does:
//  - GameOrder::order alone, over the games' facts (40 publishers, the years 1977 to 1990 and
//    "198?", three TV systems, 1 to 5 versions, a third of the games played), each key both
//    ways;
//  - the titles view's model (GameTreeModel) put in that order again, its facts read from its
//    games as the window reads them, the rows made anew, with a tree view over it.
// Each figure is the median of the rounds.
//
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/order/bench_order [rounds]

#include "games/GameOrder.h"
#include "launcher/GameTreeModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kGames = 100000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

const char *const kTv[] = {"NTSC", "PAL", "SECAM"};

GameOrder::Facts factsOf(int i)
{
    GameOrder::Facts facts;
    if (i % 11 == 0)
        return facts; // a file the list does not know
    facts.publisher = QStringLiteral("Maker %1").arg((i * 7) % 40);
    facts.year = i % 15 == 14 ? QStringLiteral("198?") : QString::number(1977 + (i * 13) % 14);
    facts.tvSystem = QLatin1String(kTv[(i * 5) % 3]);
    facts.versions = 1 + (i * 3) % 5;
    if (i % 3 == 0) {
        facts.played.count = 1 + i % 4;
        facts.played.seconds = (i * 37) % 20000;
        facts.played.lastStarted = QDateTime::fromSecsSinceEpoch(1600000000 + (i * 7919) % 50000000, Qt::UTC);
    }
    return facts;
}

QList<GameGroup> gamesOf(const QList<GameOrder::Facts> &facts)
{
    QList<GameGroup> games;
    games.reserve(facts.size());
    for (int i = 0; i < facts.size(); ++i) {
        GameGroup game;
        game.key = QStringLiteral("game%1").arg(i);
        game.title = QStringLiteral("Game %1").arg(i, 6, 10, QLatin1Char('0'));
        GameVersion version;
        version.entry = game.key + QStringLiteral(".bin");
        version.info.title = facts.at(i).publisher.isEmpty() ? QString() : game.title;
        version.info.publisher = facts.at(i).publisher;
        version.info.year = facts.at(i).year;
        version.info.tvSystem = facts.at(i).tvSystem;
        game.versions.append(version);
        game.parent = 0;
        games.append(std::move(game));
    }
    return games;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QList<GameOrder::Facts> facts;
    facts.reserve(kGames);
    for (int i = 0; i < kGames; ++i)
        facts << factsOf(i);

    std::printf("%-12s %14s %14s\n", "key", "order (ms)", "other way (ms)");
    for (GameOrder::Key key : GameOrder::Keys) {
        std::vector<double> forward, back;
        for (int round = 0; round < rounds; ++round) {
            for (bool reversed : {false, true}) {
                QElapsedTimer clock;
                clock.start();
                const QList<int> places = GameOrder::order(key, facts, reversed);
                (reversed ? back : forward).push_back(clock.nsecsElapsed() / 1e6);
                if (places.size() != kGames)
                    return 1;
            }
        }
        std::printf("%-12s %14.1f %14.1f\n", qPrintable(GameOrder::settingText(key)), median(forward), median(back));
    }

    // The titles view's model: the window's reading of its games' facts, the order, the rows.
    GameTreeModel model({});
    GameOrder::Key key = GameOrder::Key::Name;
    model.setOrder([&key](const QList<GameGroup> &games) {
        QList<GameOrder::Facts> read(games.size());
        for (qsizetype i = 0; i < games.size(); ++i) {
            const GameInfo &info = games.at(i).versions.at(0).info;
            read[i].publisher = info.publisher;
            read[i].year = info.year;
            read[i].tvSystem = info.tvSystem;
            read[i].versions = info.isKnown() ? int(games.at(i).versions.size()) : 0;
        }
        return GameOrder::order(key, read);
    });
    model.setGames(gamesOf(facts));
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(800, 600);
    view.show();
    QCoreApplication::processEvents();
    std::printf("\n%-12s %14s\n", "key", "view (ms)");
    for (GameOrder::Key sorted : {GameOrder::Key::Publisher, GameOrder::Key::Year, GameOrder::Key::TvSystem,
                                  GameOrder::Key::Versions}) {
        std::vector<double> times;
        for (int round = 0; round < rounds; ++round) {
            key = GameOrder::Key::Name;
            model.reorder();
            QCoreApplication::processEvents();
            key = sorted;
            QElapsedTimer clock;
            clock.start();
            model.reorder();
            view.viewport()->repaint();
            times.push_back(clock.nsecsElapsed() / 1e6);
        }
        std::printf("%-12s %14.1f\n", qPrintable(GameOrder::settingText(sorted)), median(times));
    }
    return 0;
}
