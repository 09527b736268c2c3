// The installed z26's release decides the words of the options it is started with.

#include "launcher/LaunchRig.h"

using namespace launchtest;

namespace {

const QByteArray kReleaseRom = romBytes(4096, 6);

// The shipped video settings plus `video` lines, and `controls` lines.
QByteArray settings(const QByteArray &video, const QByteArray &controls = {})
{
    // Extra video lines follow the shipped keys, so they land in [Video]. Controls go under the
    // section name as spelled here.
    return "[Video]\nVsync=1\nFullScreen=0\nColorPalete=1\nFPS=60\nMode=0\n" + video
           + "[Controlers]\n" + controls;
}

// Full path of the ROM that every test here writes.
QString rom(const LaunchRig &rig)
{
    return rig.romDir() + QStringLiteral("/Game.bin");
}

} // namespace

// The whole argument list is compared, so the order and any extra switch both count. 2.16 gets the
// same list with or without Scanlines=240, while an unknown release gets -J1 and -h240 first.
TEST(Z26ReleaseLaunch, EachReleaseGetsTheOptionsInItsOwnWords)
{
    const struct
    {
        const char *what;
        StandInRelease release;
        QByteArray video, controls;
        QStringList options; // after the ROM path
    } cases[] = {
        {"4.07, shipped settings", standin::release407(), "", "", {"-v10", "-c0"}},
        {"4.07, reverse joystick", standin::release407(), "", "ReverseJoystick=1\n", {"-w", "-v10", "-c0"}},
        {"2.16, shipped settings", standin::release216(), "", "", {"-v11", "-c0", "-r60"}},
        {"2.16, 240 scanlines", standin::release216(), "Scanlines=240\n", "", {"-v11", "-c0", "-r60"}},
        {"unknown, reverse joystick and 240 scanlines", standin::anyRelease(), "Scanlines=240\n",
         "ReverseJoystick=1\n", {"-J1", "-h240", "-v10", "-c0", "-r60"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, c.release);
        rig.writeRom(QStringLiteral("Game.bin"), kReleaseRom);
        auto w = rig.open(settings(c.video, c.controls));
        LaunchRig::play(*w, QStringLiteral("Game.bin"));
        // The ROM path always comes first, before any switch.
        EXPECT_EQ(rig.waitForLaunch(), QStringList{rom(rig)} + c.options);
        QTest::qWait(500); // a stand-in that stops on a switch would be reported by now
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty()) << rig.program.prompts.calls().value(0).text.toStdString();
    }
}

// 4.07 cannot honour InterlacedGames. The game still starts without it, and an Information prompt
// says so only on the first run.
TEST(Z26ReleaseLaunch, WhatTheReleaseCannotDoIsToldOncePerRun)
{
    LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary,
                  standin::release407());
    rig.writeRom(QStringLiteral("Game.bin"), kReleaseRom);
    auto w = rig.open(settings("InterlacedGames=1\n"));
    LaunchRig::play(*w, QStringLiteral("Game.bin"));
    // The options are the same as with the shipped settings: the dropped option leaves no switch
    // behind.
    EXPECT_EQ(rig.waitForLaunch(), (QStringList{rom(rig), "-v10", "-c0"}));
    ASSERT_EQ(rig.program.prompts.calls().size(), 1);
    const PromptCall call = rig.program.prompts.calls().first();
    EXPECT_EQ(call.text, QStringLiteral("The z26 found (release 4.07) has no way to honour these "
                                        "options, so the game was started without them:\n\n"
                                        "Run interlaced games"));
    EXPECT_EQ(call.icon, PromptIcon::Information);
    EXPECT_EQ(call.title, QStringLiteral("Kelpa 2600"));

    LaunchRig::play(*w, QStringLiteral("Game.bin"));
    EXPECT_FALSE(rig.waitForLaunch().isEmpty());
    // The second run adds no prompt.
    EXPECT_EQ(rig.program.prompts.calls().size(), 1);
}

TEST(Z26ReleaseLaunch, AReplacedZ26IsRecognisedAgainBeforeTheNextLaunch)
{
    LaunchRig rig;
    rig.writeRom(QStringLiteral("Game.bin"), kReleaseRom);
    auto w = rig.open(settings({}, "ReverseJoystick=1\n"));
    EXPECT_EQ(w->z26Release().family, Z26Release::Unknown);
    LaunchRig::play(*w, QStringLiteral("Game.bin"));
    EXPECT_TRUE(rig.waitForLaunch().contains(QStringLiteral("-J1")));

    // The user drops a 4.07 into the emulator folder.
    StandInZ26 newer(rig.z26Dir(), rig.argumentsFile(), standin::release407());
    LaunchRig::play(*w, QStringLiteral("Game.bin"));
    const QStringList arguments = rig.waitForLaunch();
    EXPECT_TRUE(arguments.contains(QStringLiteral("-w")));
    EXPECT_FALSE(arguments.contains(QStringLiteral("-J1")));
    EXPECT_EQ(w->z26Release().name(), QStringLiteral("4.07"));
}
