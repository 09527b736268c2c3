// A recent-games write cut short by a sudden stop leaves the file whole: a child process adds
// games over and over and is killed at random moments; after every kill the file is exactly
// the file after some number of complete additions.

#include "games/GameNameFile.h"
#include "games/RecentGames.h"
#include "helpers/SettingsWriterPlan.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The file after games 1 to `n` were added, written the way the list writes it.
QByteArray fileAfter(long n, const QString &scratch)
{
    QStringList newestFirst;
    for (long game = n; game >= 1 && newestFirst.size() < RecentGames::Limit; --game)
        newestFirst << SettingsWriterPlan::recentGame(game);
    RecentGames expected(scratch);
    SaveFailure error;
    expected.clear(&error);
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it)
        expected.add(*it, &error);
    QFile file(scratch);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(CrashSafeGameLists, AKilledWriterLeavesTheOldListOrTheNew)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recent-games.txt"));
    const QString scratch = dir.filePath(QStringLiteral("expected.txt"));

    long added = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round << " after " << added << " games");
        QProcess child;
        child.start(QStringLiteral(KELPA_SETTINGS_WRITER), {QStringLiteral("recent"), path, QString::number(added + 1)});
        ASSERT_TRUE(child.waitForReadyRead(10000)) << "the writer did not start";
        for (int finished = -1; finished < round % 3;) {
            while (!child.canReadLine())
                ASSERT_TRUE(child.waitForReadyRead(10000)) << "the writer stalled";
            child.readLine();
            ++finished;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(3000)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));

        const QStringList entries = GameNameFile::read(path);
        if (entries.isEmpty()) { // killed before its first addition
            ASSERT_EQ(added, 0);
            ASSERT_FALSE(QFile::exists(path));
            continue;
        }
        const long shown = entries.first().section(QLatin1Char(' '), 0, 0).toLong();
        ASSERT_GE(shown, added);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.readAll() == fileAfter(shown, scratch))
            << "the file is not the file after " << shown << " complete additions";
        added = shown;
    }
    EXPECT_GE(added, 7); // 0, 1 or 2 finished each round
}
