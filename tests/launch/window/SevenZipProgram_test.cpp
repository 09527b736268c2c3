// 7-Zip as a program that can go wrong: one that cannot be run or crashes is told and starts
// nothing; one still unpacking when the window closes is ended, not left running.

#include "launcher/LaunchRig.h"

#include <QFile>

using namespace launchtest;

// In both cases there is exactly one Critical prompt, the launch is no longer busy and no z26
// start follows.
TEST(SevenZipProgram, OneThatCannotRunOrCrashesIsTold)
{
    const struct
    {
        const char *what;
        const char *script;
        const char *start;   // %1 the archive, %2 the program's 7z
        const char *detail;  // a part of what follows
    } cases[] = {
        {"not runnable", "#!/nonexistent/interpreter\n",
         "7-Zip (%2) could not be run to unpack %1.\n\n", "No such file or directory"},
        {"crashes", "#!/bin/sh\nkill -SEGV $$\n", "7-Zip stopped with signal 11 (Segmentation fault) while unpacking %1.",
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        rig.make7z(QStringLiteral("Game.7z"), {{"Game.bin", romBytes(4096, 5)}});
        // The script replaces the program's own 7z, so the archive made above is handed to a
        // program that never reads it.
        rig.writeOwnSevenZip(c.script);
        auto launch = rig.openLaunch();
        launch->start(rig.request(QStringLiteral("Game.7z")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.program.prompts.calls().isEmpty(); }, 10000));
        // A single prompt: the failure is not reported twice.
        ASSERT_EQ(rig.program.prompts.calls().size(), 1);
        const PromptCall call = rig.program.prompts.calls().first();
        // %2 is the program's own 7z path, which shows which 7-Zip was tried.
        const QString start = QString::fromUtf8(c.start)
                                  .replace(QStringLiteral("%1"), rig.romDir() + QStringLiteral("/Game.7z"))
                                  .replace(QStringLiteral("%2"), rig.program.file(QStringLiteral("7z")));
        EXPECT_TRUE(call.text.startsWith(start)) << call.text.toStdString();
        // The crash case's detail is empty, which any text contains, so only the start of its text
        // is checked.
        EXPECT_TRUE(call.text.contains(QLatin1String(c.detail), Qt::CaseInsensitive)) << call.text.toStdString();
        EXPECT_EQ(call.icon, PromptIcon::Critical);
        EXPECT_FALSE(launch->isBusy());
        EXPECT_FALSE(rig.launchedWithin(300));
    }
}

TEST(SevenZipProgram, StillUnpackingAtExitIsEndedAndStartsNothing)
{
    LaunchRig rig;
    rig.make7z(QStringLiteral("Game.7z"), {{"Game.bin", romBytes(4096, 6)}});
    // The script writes its process id here so the test can watch the unpacking process from
    // outside.
    const QString pidFile = rig.program.file(QStringLiteral("7z.pid"));
    // Lists nothing, then "unpacks" for a long time.
    rig.writeOwnSevenZip("#!/bin/sh\n[ \"$1\" = l ] && exit 0\necho $$ > '" + pidFile.toUtf8()
                            + "'\nexec sleep 60\n");
    auto w = rig.open();
    LaunchRig::play(*w, QStringLiteral("Game.7z"));
    // A non-empty file means the script got past listing and is "unpacking". exec keeps the same
    // pid, so it names the sleep.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(pidFile).size() > 0; }, 10000));
    const qint64 pid = readFile(pidFile).trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(StandInZ26::isRunning(pid));

    w->close();
    // The process must end within five seconds of the window closing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !StandInZ26::isRunning(pid); }, 5000)) << "7-Zip left running";
    EXPECT_FALSE(rig.launchedWithin(500));
    // The launch's extraction folder is removed too.
    EXPECT_FALSE(QFileInfo::exists(rig.extractionFolder()));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}
