// Each z26 run of the main window recorded in the game store by the ROM's print: how long it
// ran by the launch watch's clock (set by the test), how it ended; failed launches are no play;
// a renamed, zipped copy is the same game. The store's failures are told once and never stop a
// start.

#include "games/GameStore.h"
#include "games/GamesTestSupport.h"
#include "launcher/LaunchRig.h"
#include "launcher/PlayHistory.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace playstest {

using namespace launchtest;
using namespace std::chrono_literals;

const QByteArray kRiver = romBytes(4096, 41);
const QByteArray kFrogger = romBytes(2048, 42);

GamePrint printOf(const QByteArray &rom)
{
    return {rom.size(), gamestest::crc32(rom)};
}

PlayHistory &historyOf(const frmPri &window)
{
    return *window.findChild<PlayHistory *>(QStringLiteral("playHistory"));
}

GameLaunch &launchOf(const frmPri &window)
{
    return *window.findChild<GameLaunch *>(QStringLiteral("gameLaunch"));
}

// The launch watch's clock, moved by the test.
struct TestClock
{
    std::chrono::milliseconds now = 1000000ms;
    void install(const frmPri &window)
    {
        launchOf(window).setClock([this] { return now; });
    }
};

// Plays `entry` in the window while the clock moves on by `length`, then ends its z26 with
// `signal` (SIGTERM: the player quits, and it exits with status 0).
void playFor(const LaunchRig &rig, const frmPri &window, TestClock &clock, const QString &entry,
             std::chrono::seconds length, int signal = SIGTERM)
{
    QSignalSpy ended(&launchOf(window), &GameLaunch::emulatorEnded);
    const qsizetype before = rig.z26().pids().size();
    LaunchRig::play(const_cast<frmPri &>(window), entry);
    ASSERT_FALSE(rig.waitForLaunch().isEmpty()) << entry.toStdString();
    clock.now += length;
    ASSERT_GT(rig.z26().pids().size(), before);
    ::kill(rig.z26().pids().at(before), signal);
    ASSERT_TRUE(ended.wait(10000));
}

bool waitForFigures(const frmPri &window, const GamePrint &print, qint64 count, qint64 seconds)
{
    return QTest::qWaitFor([&] {
        const PlaySummary figures = historyOf(window).summary(print);
        return figures.count == count && figures.seconds == seconds;
    }, 20000);
}

} // namespace playstest

using namespace playstest;

TEST(PlayHistory, EachPlayIsKeptByItsRomWithItsLengthAndEnd)
{
    LaunchRig rig;
    rig.writeRom(QStringLiteral("RIVERRAI.BIN"), kRiver);
    rig.writeRom(QStringLiteral("FROGGER.BIN"), kFrogger);
    rig.writeRom(QStringLiteral("GONE.BIN"), kFrogger);
    // The same ROM renamed inside a zip: the same game.
    rig.makeZip(QStringLiteral("river copy.zip"), {{"RiverRaidCopy.a26", kRiver}});
    auto w = rig.open();
    TestClock clock;
    clock.install(*w);

    playFor(rig, *w, clock, QStringLiteral("RIVERRAI.BIN"), 25min);
    ASSERT_TRUE(waitForFigures(*w, printOf(kRiver), 1, 25 * 60));
    playFor(rig, *w, clock, QStringLiteral("FROGGER.BIN"), 90s, SIGKILL);
    ASSERT_TRUE(waitForFigures(*w, printOf(kFrogger), 1, 90));
    playFor(rig, *w, clock, QStringLiteral("river copy.zip"), 5min);
    ASSERT_TRUE(waitForFigures(*w, printOf(kRiver), 2, 30 * 60));

    // Failed launches are no plays: a game file gone since the list was read (z26 never
    // starts), and a z26 that stops at once on a switch it does not know.
    QFile::remove(rig.romDir() + QStringLiteral("/GONE.BIN"));
    rig.program.prompts.queueMessage(PromptAnswer::Ok);
    LaunchRig::play(*w, QStringLiteral("GONE.BIN"));
    const StandInZ26 refusing(rig.z26Dir(), rig.argumentsFile(), standin::unrecognisedRefusing("r"));
    rig.program.prompts.queueMessage(PromptAnswer::Ok);
    QSignalSpy ended(&launchOf(*w), &GameLaunch::emulatorEnded);
    QSignalSpy changes(&historyOf(*w), &PlayHistory::changed);
    LaunchRig::play(*w, QStringLiteral("FROGGER.BIN"));
    ASSERT_TRUE(ended.wait(10000));
    ASSERT_TRUE(ended.first().at(2).value<ProgramWatch::Ending>().early);
    ASSERT_EQ(rig.program.prompts.calls().size(), 2);
    // Begun when z26 started, taken back when it failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.size() == 2; }, 10000));
    EXPECT_EQ(historyOf(*w).summary(printOf(kFrogger)).count, 1);

    // The store says the same to another launcher: every play, how long, how it ended.
    GameStore store(rig.program.file(QStringLiteral("games.sqlite")));
    const auto plays = [&](const QByteArray &rom) {
        QList<QPair<qint64, PlayEnd>> kept;
        for (const Play &play : store.plays(printOf(rom)).value)
            kept.append({play.seconds.value_or(-1), play.end});
        return kept;
    };
    EXPECT_EQ(plays(kRiver), (QList<QPair<qint64, PlayEnd>>{{5 * 60, {PlayEnd::Kind::Exited, 0}},
                                                           {25 * 60, {PlayEnd::Kind::Exited, 0}}}));
    EXPECT_EQ(plays(kFrogger), (QList<QPair<qint64, PlayEnd>>{{90, {PlayEnd::Kind::Signalled, SIGKILL}}}));
}

// A z26 still running when the launcher closes is kept as begun, its length unknown, and the
// close does not wait for it.
TEST(PlayHistory, AGameStillRunningAtCloseIsKeptAsBegun)
{
    LaunchRig rig;
    rig.writeRom(QStringLiteral("RIVERRAI.BIN"), kRiver);
    auto w = rig.open();
    LaunchRig::play(*w, QStringLiteral("RIVERRAI.BIN"));
    ASSERT_FALSE(rig.waitForLaunch().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return historyOf(*w).summary(printOf(kRiver)).count == 1; }, 20000));
    w->close();
    w.reset();
    ASSERT_TRUE(StandInZ26::isRunning(rig.z26().pids().constLast()));
    GameStore store(rig.program.file(QStringLiteral("games.sqlite")));
    const QList<Play> kept = store.plays(printOf(kRiver)).value;
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().seconds, std::nullopt);
    EXPECT_EQ(kept.first().end.kind, PlayEnd::Kind::Unknown);
}

// What the store could not do is told once, in the player's language; the games start all the
// same. A launcher without a settings file keeps no store at all.
TEST(PlayHistory, TheStoresFailuresAreToldOnceAndTheGameStillStarts)
{
    enum class Store { ReadOnly, FolderInItsPlace, NoSettingsFile };
    const struct
    {
        const char *what;
        Store store;
        const char *told;  // what the one message says after the store's name; nothing told when null
        int failuresLater; // the store's failures heard after the window opened
        qint64 kept;       // plays kept of the two
    } cases[] = {
        {"read-only file", Store::ReadOnly, "el archivo es de solo lectura", 2, 0},
        {"a folder in its place: set aside, a new store made", Store::FolderInItsPlace,
         "el archivo no era una base de datos de los juegos: se guard\u00f3 como ", 0, 2},
        {"no settings file", Store::NoSettingsFile, nullptr, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        rig.writeRom(QStringLiteral("RIVERRAI.BIN"), kRiver);
        const QString file = rig.program.file(QStringLiteral("games.sqlite"));
        if (c.store == Store::ReadOnly) {
            ASSERT_TRUE(GameStore(file).open().ok());
            QFile::setPermissions(file, QFileDevice::ReadOwner);
        } else if (c.store == Store::FolderInItsPlace) {
            QDir().mkpath(file);
        }
        if (c.told)
            rig.program.prompts.queueMessage(PromptAnswer::Ok);
        std::unique_ptr<frmPri> w;
        if (c.store == Store::NoSettingsFile) {
            w = rig.program.openMainWindow();
            // The folders for this run only, as the directories dialog would set them.
            w->ini.iniRomDir = rig.romDir();
            w->ini.iniZ26Dir = rig.z26Dir();
            w->AtualizaLista();
            ASSERT_TRUE(waitForGameList(*w));
        } else {
            w = rig.open({}, "Espanol");
        }
        if (c.told)
            ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.program.prompts.calls().isEmpty(); }, 20000));
        QSignalSpy failures(&historyOf(*w), &PlayHistory::storeFailed);
        for (int play = 0; play < 2; ++play) {
            LaunchRig::play(*w, QStringLiteral("RIVERRAI.BIN"));
            EXPECT_FALSE(rig.waitForLaunch().isEmpty()) << "the game starts";
        }
        if (c.failuresLater > 0)
            EXPECT_TRUE(QTest::qWaitFor([&] { return failures.size() == c.failuresLater; }, 20000));
        if (c.kept > 0)
            EXPECT_TRUE(QTest::qWaitFor([&] { return historyOf(*w).summary(printOf(kRiver)).count == c.kept; }, 20000));
        const QList<PromptCall> told = rig.program.prompts.calls();
        // Without a settings file the writes at exit have nowhere to go, and say so: not ours.
        if (c.store != Store::NoSettingsFile)
            w->close();
        w.reset();
        if (!c.told) {
            EXPECT_TRUE(told.isEmpty()) << told.value(0).text.toStdString();
            EXPECT_FALSE(QFileInfo::exists(file));
            continue;
        }
        ASSERT_EQ(told.size(), 1);
        const QString text = told.first().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("La base de datos de los juegos %1 no se pudo usar").arg(file)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\n\n") + QString::fromUtf8(c.told))) << text.toStdString();
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(GameStore(file).plays(printOf(kRiver)).value.size(), c.kept);
    }
}
