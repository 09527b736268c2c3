// A zip unpacks on a worker thread: the window's events go on meanwhile, a second start is
// still ignored, the unzip layer's questions are asked on the window's thread, and a launch
// dropped or closed mid-unpack neither hangs nor leaves its folder.

#include "launcher/LaunchRig.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

using namespace launchtest;

namespace {

// Sixteen ROM entries of 1,000,000 bytes that do not compress: allowed, and long to unpack.
Entries bulkyRoms()
{
    Entries entries;
    for (int i = 0; i < 16; ++i) {
        QByteArray bytes(1000000, Qt::Uninitialized);
        QRandomGenerator(quint32(i + 1)).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        entries.append({QStringLiteral("Game%1.bin").arg(i, 2, 10, QLatin1Char('0')), bytes});
    }
    return entries;
}

} // namespace

TEST(ZipUnpackWorker, TheWindowGoesOnWhileALargeZipUnpacksAndASecondStartIsIgnored)
{
    LaunchRig rig;
    rig.writeRom(QStringLiteral("A.bin"), romBytes(4096, 20));
    rig.makeZip(QStringLiteral("Roms.zip"), bulkyRoms());
    auto w = rig.open();
    auto *launch = w->findChild<GameLaunch *>(QStringLiteral("gameLaunch"));
    ASSERT_NE(launch, nullptr);

    int ticksWhileBusy = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (launch->isBusy())
            ++ticksWhileBusy;
    });
    ticker.start();
    LaunchRig::play(*w, QStringLiteral("Roms.zip"));
    // Play has returned; the unpacking has not.
    EXPECT_TRUE(launch->isBusy());
    LaunchRig::play(*w, QStringLiteral("A.bin"));
    EXPECT_EQ(rig.waitForLaunch(), rigArguments(rig.extractionFolder() + QStringLiteral("/Game15.bin")));
    ticker.stop();
    EXPECT_GT(ticksWhileBusy, 0);
    EXPECT_FALSE(rig.launchedWithin(300));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

TEST(ZipUnpackWorker, ThePasswordIsAskedOnTheWindowsThread)
{
    LaunchRig rig;
    rig.makeZip(QStringLiteral("Game.zip"), {{QStringLiteral("Game.bin"), romBytes(4096, 21)}}, QStringLiteral("pw"));
    QThread *askedOn = nullptr;
    rig.program.prompts.onNextInput([&] { askedOn = QThread::currentThread(); });
    rig.program.prompts.queueInput(QStringLiteral("pw"));
    auto launch = rig.openLaunch();
    launch->start(rig.request(QStringLiteral("Game.zip")));
    EXPECT_EQ(rig.waitForLaunch(), rigArguments(rig.extractionFolder() + QStringLiteral("/Game.bin")));
    EXPECT_EQ(askedOn, QThread::currentThread());
    EXPECT_EQ(readFile(rig.extractionFolder() + QStringLiteral("/Game.bin")), romBytes(4096, 21));
}

// The worker may be about to ask, or waiting for an answer the window will never give: either
// way the launch's end must not hang, and nothing is asked after it.
TEST(ZipUnpackWorker, ALaunchEndedMidUnpackWaitsForTheWorkerWithoutAsking)
{
    enum How { Dropped, StoppedThenDropped };
    for (const How how : {Dropped, StoppedThenDropped}) {
        SCOPED_TRACE(int(how));
        LaunchRig rig;
        rig.makeZip(QStringLiteral("Game.zip"), {{QStringLiteral("Game.bin"), romBytes(4096, 21)}}, QStringLiteral("pw"));
        auto launch = rig.openLaunch();
        launch->start(rig.request(QStringLiteral("Game.zip")));
        // Let the worker reach the question: it waits on this thread, which does not answer.
        QThread::msleep(200);
        if (how == StoppedThenDropped)
            launch->stop();
        QElapsedTimer clock;
        clock.start();
        launch.reset();
        EXPECT_LT(clock.elapsed(), 5000);
        QTest::qWait(50);
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
        EXPECT_FALSE(rig.launchedWithin(300));
        if (how == StoppedThenDropped)
            EXPECT_FALSE(QFileInfo::exists(rig.extractionFolder()));
    }
}

TEST(ZipUnpackWorker, ACloseWhileTheWorkerUnpacksAbandonsTheLaunch)
{
    LaunchRig rig;
    rig.makeZip(QStringLiteral("Roms.zip"), bulkyRoms());
    auto w = rig.open();
    auto *launch = w->findChild<GameLaunch *>(QStringLiteral("gameLaunch"));
    ASSERT_NE(launch, nullptr);
    LaunchRig::play(*w, QStringLiteral("Roms.zip"));
    ASSERT_TRUE(launch->isBusy());
    w->close();
    // The folder stays while the worker writes into it, and goes once it has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !launch->isBusy(); }, 10000));
    EXPECT_FALSE(QFileInfo::exists(rig.extractionFolder()));
    EXPECT_FALSE(rig.launchedWithin(1000));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}
