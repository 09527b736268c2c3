// The per-game store: what is kept reads back, from the window's thread and a worker at once;
// two launchers adding at once keep all; a launcher killed midway leaves the last committed
// state; and whatever is found in the store's place, nothing is overwritten and the reason is
// given as a value.

#include "games/GameStore.h"
#include "helpers/GamesWriterPlan.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

namespace storetest {

using Kind = StoreFailure::Kind;

QDateTime utc(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs `sql` on the file through a connection of its own, as another program would.
void runSql(const QString &file, const QStringList &sql)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString &statement : sql)
            ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other program"));
}

// The names beside the store's file but for its own.
QStringList keptBeside(const QString &file)
{
    QStringList names = QDir(QFileInfo(file).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    names.removeAll(QFileInfo(file).fileName());
    return names;
}

const GamePrint kCombat{2048, 0xfedcba98}; // a CRC above the largest signed 32-bit number
const GamePrint kPitfall{4096, 0x12345678};

// The tests live in the namespace too: compiled in batches, its names meet no other file's.

TEST(GameStore, WhatIsKeptReadsBack)
{
    QTemporaryDir dir;
    // Installed, first start: the data folder does not exist yet.
    const QString file = dir.filePath(QStringLiteral("share/kelpa2600/games.sqlite"));
    GameStore store(file);
    ASSERT_TRUE(store.open().ok());

    const qint64 first = store.beginPlay(kCombat, utc(1000)).value;
    const qint64 second = store.beginPlay(kCombat, utc(2000)).value;
    const qint64 third = store.beginPlay(kPitfall, utc(1500)).value;
    ASSERT_TRUE(first > 0 && second > first && third > second);
    EXPECT_TRUE(store.finishPlay(first, 60, {PlayEnd::Kind::Exited, 3}).ok());
    EXPECT_TRUE(store.finishPlay(third, 5, {PlayEnd::Kind::Signalled, 9}).ok());

    const Play running{second, kCombat, utc(2000), std::nullopt, {}};
    const Play played{first, kCombat, utc(1000), 60, {PlayEnd::Kind::Exited, 3}};
    const Play killed{third, kPitfall, utc(1500), 5, {PlayEnd::Kind::Signalled, 9}};
    EXPECT_EQ(store.plays(kCombat).value, (QList<Play>{running, played}));
    EXPECT_EQ(store.allPlays().value, (QList<Play>{played, killed, running}));
    const QHash<GamePrint, PlaySummary> summaries = store.playSummaries().value;
    ASSERT_EQ(summaries.size(), 2);
    EXPECT_EQ(summaries[kCombat].count, 2);
    EXPECT_EQ(summaries[kCombat].seconds, 60);
    EXPECT_EQ(summaries[kCombat].lastStarted, utc(2000));
    EXPECT_EQ(summaries[kPitfall].seconds, 5);
    // A play taken back leaves the others.
    const qint64 takenBack = store.beginPlay(kPitfall, utc(3000)).value;
    ASSERT_TRUE(store.removePlay(takenBack).ok());
    EXPECT_EQ(store.plays(kPitfall).value, QList<Play>{killed});

    const QMap<QString, QString> pal{{QStringLiteral("TV"), QStringLiteral("PAL")},
                                     {QStringLiteral("Controller"), QStringLiteral("Paddles")}};
    ASSERT_TRUE(store.setProperties(kCombat, pal).ok());
    ASSERT_TRUE(store.setProperties(kPitfall, {{QStringLiteral("TV"), QStringLiteral("SECAM")}}).ok());
    EXPECT_EQ(store.properties(kCombat).value, pal);
    // Setting replaces the whole map; an empty one removes it.
    ASSERT_TRUE(store.setProperties(kCombat, {{QStringLiteral("Colour"), QStringLiteral("B/W")}}).ok());
    EXPECT_EQ(store.properties(kCombat).value, (QMap<QString, QString>{{QStringLiteral("Colour"), QStringLiteral("B/W")}}));
    // Every print with properties in one read.
    EXPECT_EQ(store.allProperties().value,
              (QHash<GamePrint, QMap<QString, QString>>{
                  {kCombat, {{QStringLiteral("Colour"), QStringLiteral("B/W")}}},
                  {kPitfall, {{QStringLiteral("TV"), QStringLiteral("SECAM")}}}}));
    ASSERT_TRUE(store.setProperties(kCombat, {}).ok());
    EXPECT_TRUE(store.properties(kCombat).value.isEmpty());
    EXPECT_EQ(store.allProperties().value.keys(), QList<GamePrint>{kPitfall});

    ASSERT_TRUE(store.forgetPlays(kCombat).ok());
    // Another launcher, or the next start, reads what is left.
    GameStore again(file);
    EXPECT_EQ(again.allPlays().value, QList<Play>{killed});
    EXPECT_EQ(again.properties(kPitfall).value.value(QStringLiteral("TV")), QStringLiteral("SECAM"));
    EXPECT_TRUE(keptBeside(file).isEmpty()) << keptBeside(file).join(u' ').toStdString();

    // A launcher without settings keeps nothing, and says nothing.
    GameStore none{QString()};
    EXPECT_TRUE(none.open().ok());
    EXPECT_TRUE(none.beginPlay(kCombat).ok());
    EXPECT_TRUE(none.playSummaries().value.isEmpty());
    EXPECT_TRUE(none.allProperties().value.isEmpty());
}

// One store object, used from the window's thread and a worker at the same time.
TEST(GameStore, TheWindowsThreadAndAWorkerShareOneStore)
{
    QTemporaryDir dir;
    GameStore store(dir.filePath(QStringLiteral("games.sqlite")));
    std::atomic<bool> adding = true;
    std::atomic<int> failedReads = 0;
    QThreadPool pool;
    pool.start([&] {
        while (adding)
            failedReads += store.playSummaries().ok() ? 0 : 1;
    });
    for (int n = 0; n < 20; ++n)
        ASSERT_TRUE(store.beginPlay(kCombat, utc(n)).ok());
    adding = false;
    pool.waitForDone();
    EXPECT_EQ(failedReads, 0);
    EXPECT_EQ(store.playSummaries().value.value(kCombat).count, 20);
}

// On a disk in memory where one can be mounted: what is tested is the locking, and each
// of the 1,000 commits would otherwise wait for the disk's syncs (25 ms each on a busy disk).
TEST(GameStore, TwoLaunchersAddingAtOnceKeepAll)
{
    QTemporaryDir dir;
    const SmallDisk memory(dir.filePath(QStringLiteral("memory")), "16m");
    const QString file = (memory.mounted() ? dir.filePath(QStringLiteral("memory")) : dir.path())
                         + QStringLiteral("/games.sqlite");
    QProcess launchers[2];
    for (int i = 0; i < 2; ++i) {
        launchers[i].start(QStringLiteral(KELPA_GAMES_WRITER),
                           {QStringLiteral("plays"), file, QString::number(i + 1), QStringLiteral("500")});
        ASSERT_TRUE(launchers[i].waitForReadyRead(10000)) << "launcher " << i << " did not start";
    }
    for (QProcess &launcher : launchers) {
        launcher.write("go\n");
        ASSERT_TRUE(launcher.waitForBytesWritten(10000));
    }
    for (QProcess &launcher : launchers) {
        ASSERT_TRUE(launcher.waitForFinished(120000));
        EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    }
    GameStore store(file);
    const QList<Play> plays = store.allPlays().value;
    EXPECT_EQ(plays.size(), 1000);
    const QHash<GamePrint, PlaySummary> summaries = store.playSummaries().value;
    for (quint32 crc : {1u, 2u}) {
        EXPECT_EQ(summaries.value({4096, crc}).count, 500) << crc;
        EXPECT_EQ(summaries.value({4096, crc}).lastStarted, utc(500)) << crc;
    }
}

// The writer begins a play and rewrites one game's properties, round after round, and is
// killed at random moments; after each kill the store opens as it is, with the plays and
// properties of some number of whole rounds.
TEST(GameStore, AKilledLauncherLeavesTheLastCommittedState)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("games.sqlite"));

    qint64 rounds = 0;
    for (int kill = 0; kill < 6; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill << " after " << rounds << " rounds");
        QProcess writer;
        writer.start(QStringLiteral(KELPA_GAMES_WRITER), {QStringLiteral("loop"), file});
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer did not start";
        long reported = 0;
        for (int finished = -1; finished < kill % 3;) {
            while (!writer.canReadLine())
                ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer stalled";
            const QByteArray line = writer.readLine().trimmed();
            if (line != "ready")
                reported = line.toLong();
            ++finished;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(20000)));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        // The rounds it finished but were not read yet.
        for (const QByteArray &line : writer.readAll().split('\n')) {
            if (!line.trimmed().isEmpty() && line.trimmed() != "ready")
                reported = line.trimmed().toLong();
        }

        GameStore store(file);
        ASSERT_TRUE(store.open().ok()) << englishReason(store.open()).toStdString();
        QList<Play> plays = store.allPlays().value;
        std::sort(plays.begin(), plays.end(), [](const Play &a, const Play &b) { return a.id < b.id; });
        // This run's rounds each began a play started 1, 2, ...
        const qint64 begun = plays.size() - rounds;
        ASSERT_GE(begun, reported);
        ASSERT_LE(begun, reported + 1);
        for (qint64 i = 0; i < begun; ++i)
            ASSERT_EQ(plays[rounds + i].started, utc(i + 1));
        // The properties are those of one whole round: the last begun, or the one before.
        const QMap<QString, QString> properties = store.properties(GamesWriterPlan::kPrint).value;
        const long n = properties.isEmpty() ? 0 : properties.first().section(QLatin1Char(' '), 0, 0).toLong();
        if (n > 0)
            EXPECT_EQ(properties, GamesWriterPlan::properties(n));
        if (begun >= 2)
            EXPECT_TRUE(n == begun || n == begun - 1) << n;
        rounds = plays.size();
    }
    EXPECT_GE(rounds, 5);
}

// What may be found where the store should be: each case says what opening reports, and
// whether the old file is kept aside, still read, or taken as it is.
TEST(GameStore, WhatIsFoundInItsPlace)
{
    enum class After { Fresh, ReadOnly, Unusable };
    struct Case
    {
        const char *what;
        // Puts it in place of `file`, a store with one play of kPitfall; false to skip.
        std::function<bool(const QString &file, std::optional<SmallDisk> &disk)> make;
        Kind reported;
        After after;
        int systemError = 0;
    };
    const auto junk = [](const QString &file, std::optional<SmallDisk> &) {
        QFile::remove(file);
        writeFile(file, QByteArray("not a store, just bytes\n").repeated(200));
        return true;
    };
    const Case cases[] = {
        {"a junk file", junk, Kind::NotADatabase, After::Fresh},
        {"a folder in its place",
         [](const QString &file, std::optional<SmallDisk> &) {
             QFile::remove(file);
             return QDir().mkpath(file + QStringLiteral("/inside"));
         },
         Kind::NotADatabase, After::Fresh},
        {"another program's database",
         [](const QString &file, std::optional<SmallDisk> &) {
             QFile::remove(file);
             runSql(file, {QStringLiteral("CREATE TABLE notes (text TEXT)")});
             return true;
         },
         Kind::NotADatabase, After::Fresh},
        {"a read-only file",
         [](const QString &file, std::optional<SmallDisk> &) {
             return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         },
         Kind::ReadOnly, After::ReadOnly},
        {"a newer program's store",
         [](const QString &file, std::optional<SmallDisk> &) {
             runSql(file, {QStringLiteral("ALTER TABLE plays ADD COLUMN rating INTEGER"),
                           QStringLiteral("PRAGMA user_version = 2")});
             return true;
         },
         Kind::NewerSchema, After::ReadOnly},
        {"a file where its folder should be",
         [](const QString &file, std::optional<SmallDisk> &) {
             QDir(QFileInfo(file).path()).removeRecursively();
             writeFile(QFileInfo(file).path(), "a file");
             return true;
         },
         Kind::CannotOpen, After::Unusable, ENOTDIR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("data/games.sqlite"));
        ASSERT_TRUE(GameStore(file).beginPlay(kPitfall, utc(7)).ok());
        std::optional<SmallDisk> disk;
        ASSERT_TRUE(c.make(file, disk));
        const QByteArray before = bytesOf(file);
        const QStringList entriesBefore = keptBeside(file);

        GameStore store(file);
        const StoreFailure opened = store.open();
        EXPECT_EQ(opened.kind, c.reported) << englishReason(opened).toStdString();
        EXPECT_EQ(opened.systemError, c.systemError) << englishReason(opened).toStdString();
        EXPECT_FALSE(englishReason(opened).isEmpty());
        const StoreResult<qint64> begun = store.beginPlay(kCombat, utc(8));
        switch (c.after) {
        case After::Fresh:
            // Kept aside whole, and a fresh store in its place.
            ASSERT_EQ(keptBeside(file), QStringList{QFileInfo(opened.keptAs).fileName()});
            EXPECT_TRUE(QFileInfo(opened.keptAs).fileName().startsWith(QStringLiteral("games.sqlite.broken-")));
            if (QFileInfo(opened.keptAs).isFile())
                EXPECT_EQ(bytesOf(opened.keptAs), before);
            else
                EXPECT_TRUE(QFileInfo::exists(opened.keptAs + QStringLiteral("/inside")));
            EXPECT_TRUE(begun.ok()) << englishReason(begun.failure).toStdString();
            EXPECT_EQ(store.allPlays().value.size(), 1);
            // Said once: the next start finds a good store.
            EXPECT_TRUE(GameStore(file).open().ok());
            break;
        case After::ReadOnly:
            // Still read; a change is refused with the same reason, and the file keeps its bytes.
            EXPECT_EQ(begun.failure.kind, c.reported);
            EXPECT_EQ(store.setProperties(kPitfall, {{QStringLiteral("TV"), QStringLiteral("PAL")}}).kind, c.reported);
            EXPECT_EQ(store.plays(kPitfall).value.size(), 1);
            EXPECT_EQ(store.playSummaries().value.value(kPitfall).count, 1);
            EXPECT_EQ(bytesOf(file), before);
            EXPECT_EQ(keptBeside(file), entriesBefore);
            break;
        case After::Unusable:
            EXPECT_EQ(begun.failure.kind, c.reported);
            EXPECT_EQ(store.playSummaries().failure.kind, c.reported);
            break;
        }
    }
}

// A full disk (a small tmpfs) and a store held by another program longer than the wait: the
// change fails with its reason, what was committed stays, and the next change succeeds once
// the cause is gone.
TEST(GameStore, AFullDiskOrABusyStoreRefusesTheChangeAndKeepsTheRest)
{
    QTemporaryDir dir;
    {
        const QString folder = dir.filePath(QStringLiteral("disk"));
        const SmallDisk small(folder);
        if (!small.mounted()) {
            std::cout << "full disk skipped: cannot mount a tmpfs (" << small.error() << ")\n";
        } else {
            const QString file = folder + QStringLiteral("/games.sqlite");
            GameStore store(file);
            ASSERT_TRUE(store.beginPlay(kPitfall, utc(7)).ok());
            QFile filler(folder + QStringLiteral("/filler"));
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray page(4096, 'f');
            while (filler.write(page) == page.size()) {
            }
            const QMap<QString, QString> large{{QStringLiteral("Notes"), QString(20000, QLatin1Char('n'))}};
            const StoreFailure full = store.setProperties(kCombat, large);
            EXPECT_EQ(full.kind, Kind::DiskFull) << englishReason(full).toStdString();
            EXPECT_EQ(full.systemError, ENOSPC);
            EXPECT_EQ(store.allPlays().value.size(), 1);
            EXPECT_TRUE(store.properties(kCombat).value.isEmpty());
            filler.remove();
            EXPECT_TRUE(store.setProperties(kCombat, large).ok());
        }
    }

    const QString file = dir.filePath(QStringLiteral("games.sqlite"));
    GameStore store(file, std::chrono::milliseconds(200));
    ASSERT_TRUE(store.beginPlay(kPitfall, utc(7)).ok());
    QProcess other;
    other.start(QStringLiteral(KELPA_GAMES_WRITER), {QStringLiteral("hold"), file});
    ASSERT_TRUE(other.waitForReadyRead(10000));
    ASSERT_EQ(other.readLine().trimmed(), "held");
    EXPECT_EQ(store.beginPlay(kCombat, utc(8)).failure.kind, Kind::Locked);
    EXPECT_EQ(store.playSummaries().failure.kind, Kind::Locked);
    other.write("go\n");
    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_TRUE(store.beginPlay(kCombat, utc(8)).ok());
    EXPECT_EQ(store.allPlays().value.size(), 2);
}

} // namespace storetest
