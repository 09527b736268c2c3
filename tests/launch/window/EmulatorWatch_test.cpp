// z26 as the launcher sees it after the start: a release that stops at once on a switch it does
// not know, one that dies of a signal, one that runs on. Only the first seconds are watched,
// and closing the launcher never ends a game.

#include "launcher/LaunchRig.h"

#include <QDir>

#include <csignal>

using namespace launchtest;

namespace {

const QByteArray kWatchedRom = romBytes(4096, 5);

// Waits until `count` messages were shown, then a little longer to catch any extra one.
QList<PromptCall> messagesAfter(const LaunchRig &rig, int count, int settleMs = 400)
{
    (void)QTest::qWaitFor([&] { return rig.program.prompts.calls().size() >= count; }, 5000);
    QTest::qWait(settleMs);
    return rig.program.prompts.calls();
}

} // namespace

TEST(EmulatorWatch, ASwitchTheReleaseDoesNotKnowIsReportedOnce)
{
    // An unrecognised release gets the options as written, "-J1" included, and stops on it
    // the way 2.07-3.02 do.
    LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary,
                  standin::unrecognisedRefusing("J"));
    rig.writeRom(QStringLiteral("Game.bin"), kWatchedRom);
    auto w = rig.open("[Controlers]\nReverseJoystick=1\n");
    LaunchRig::play(*w, QStringLiteral("Game.bin"));
    ASSERT_FALSE(rig.waitForLaunch().isEmpty());

    const QList<PromptCall> calls = messagesAfter(rig, 1);
    ASSERT_EQ(calls.size(), 1);
    // The command line as z26 got it: the ROM as the launcher handed it over.
    const QString rom = rig.handedRom();
    EXPECT_EQ(QFileInfo(rom).fileName(), QStringLiteral("Game.bin"));
    EXPECT_EQ(calls[0].text,
              QStringLiteral("z26 stopped right after it started (exit status 1).\n\nCommand line:\n"
                             "%1/z26 \"%2\"%3\n\nA z26 release stops this way on a switch it does "
                             "not know: try turning off the options you changed last, or check "
                             "that your z26 release supports them.")
                  .arg(rig.z26Dir(), rom, QStringLiteral(" -J1 -r -v1")));
    EXPECT_EQ(calls[0].icon, PromptIcon::Critical);
    EXPECT_EQ(calls[0].title, QStringLiteral("Kelpa 2600"));
}

TEST(EmulatorWatch, OnlyAnUnsuccessfulEndIsReported)
{
    const auto killLast = [](const LaunchRig &r) { ::kill(r.z26().pids().last(), SIGKILL); };
    const struct
    {
        const char *what;
        const char *ownScript; // replaces the stand-in; nullptr keeps it
        std::function<void(const LaunchRig &)> afterStart;
        const char *expected;  // start of the one message; nullptr: none
    } cases[] = {
        {"runs on", nullptr, nullptr, nullptr},
        {"killed by a signal", nullptr, killLast, "z26 stopped right after it started (signal 9 ("},
        {"ends at once with status 0", "#!/bin/sh\necho fine\nexit 0\n", nullptr, nullptr},
        {"prints, then fails", "#!/bin/sh\necho 'File not found: x.bin'\nexit 1\n", nullptr,
         "z26 stopped right after it started (exit status 1)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        rig.writeRom(QStringLiteral("Game.bin"), kWatchedRom);
        if (c.ownScript)
            writeFile(rig.z26Dir() + QStringLiteral("/z26"), c.ownScript);
        auto w = rig.open();
        LaunchRig::play(*w, QStringLiteral("Game.bin"));
        if (!c.ownScript)
            ASSERT_FALSE(rig.waitForLaunch().isEmpty());
        if (c.afterStart)
            c.afterStart(rig);
        const QList<PromptCall> calls = messagesAfter(rig, c.expected ? 1 : 0, 600);
        if (!c.expected) {
            EXPECT_TRUE(calls.isEmpty()) << calls.value(0).text.toStdString();
            continue;
        }
        ASSERT_EQ(calls.size(), 1);
        EXPECT_TRUE(calls[0].text.startsWith(QLatin1String(c.expected))) << calls[0].text.toStdString();
        if (c.ownScript)
            EXPECT_TRUE(calls[0].text.contains(QLatin1String("\n\nIts last output:\nFile not found: x.bin\n\n")))
                << calls[0].text.toStdString();
    }
}

TEST(EmulatorWatch, Z26RunsInItsFolderAndOutlivesTheLauncher)
{
    LaunchRig rig(QStringLiteral("my emulators/z26 2.16"));
    rig.writeRom(QStringLiteral("A.bin"), kWatchedRom);
    rig.makeZip(QStringLiteral("B.zip"), {{"B.bin", kWatchedRom}});
    auto w = rig.open();
    LaunchRig::play(*w, QStringLiteral("A.bin"));
    ASSERT_FALSE(rig.waitForLaunch().isEmpty());
    EXPECT_EQ(rig.z26().workingFolder(), QDir(rig.z26Dir()).canonicalPath());
    LaunchRig::play(*w, QStringLiteral("B.zip"));
    ASSERT_FALSE(rig.waitForLaunch().isEmpty());

    const QList<pid_t> games = rig.z26().pids();
    ASSERT_EQ(games.size(), 2);
    w->close();
    w.reset();
    QTest::qWait(200);
    for (pid_t pid : games)
        EXPECT_TRUE(StandInZ26::isRunning(pid)) << pid;
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

TEST(EmulatorWatch, AQuitWithinTheWatchedSecondsIsNotAFailure)
{
    // 2.x and 3.x end by signal 11 at every quit when their folder has no z26.gui.
    const struct
    {
        const char *what;
        StandInRelease release;
        const char *playersFile;  // z26.gui already there; nullptr: none
        const char *expectedFile; // z26.gui after the start; nullptr: none
    } cases[] = {
        {"2.16", standin::release216(), nullptr, ""},
        {"3.02", standin::release302(), nullptr, ""},
        {"2.16 with the player's switches", standin::release216(), "-v13 -c1 ", "-v13 -c1 "},
        {"4.07 reads its own from HOME", standin::release407(), nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, c.release);
        const QString switchFile = rig.z26Dir() + QStringLiteral("/z26.gui");
        if (c.playersFile)
            writeFile(switchFile, c.playersFile);
        rig.writeRom(QStringLiteral("Game.bin"), kWatchedRom);
        auto w = rig.open("[Video]\nVsync=1\nFPS=60\n"); // nothing 3.x would have to leave out
        LaunchRig::play(*w, QStringLiteral("Game.bin"));
        ASSERT_FALSE(rig.waitForLaunch().isEmpty());
        if (c.expectedFile)
            EXPECT_EQ(readFile(switchFile), QByteArray(c.expectedFile));
        else
            EXPECT_FALSE(QFile::exists(switchFile));

        const pid_t game = rig.z26().pids().last();
        ::kill(game, SIGTERM); // the player quits
        EXPECT_TRUE(QTest::qWaitFor([&] { return !StandInZ26::isRunning(game); }, 5000));
        const QList<PromptCall> calls = messagesAfter(rig, 0, 600);
        EXPECT_TRUE(calls.isEmpty()) << calls.value(0).text.toStdString();
    }
}
