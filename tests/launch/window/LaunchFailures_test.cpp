// Every way a launch can fail is told in a message box naming the file, and nothing is
// started after it.

#include "launcher/LaunchRig.h"
#include "support/UnremovableFolder.h"
#include "support/ScopedEnvironment.h"

#include <QTimer>

#include <functional>
#include <optional>

using namespace launchtest;

// Each case builds its own rig, window-less launch and prepared files, so no file or recorded
// prompt carries over from one case to the next.
TEST(LaunchFailures, AreReportedAndStartNothing)
{
    const QByteArray rom = romBytes(4096, 3);
    // Stays empty for the whole test; the 7-Zip case makes it the entire PATH, so neither 7z nor
    // 7zz can be found there.
    QTemporaryDir emptyPathFolder;
    const struct
    {
        const char *what;
        LaunchRig::Emulator emulator;
        LaunchRig::Unzip unzip;
        const char *entry;
        std::function<void(const LaunchRig &)> prepare;
        // %1 the ROM folder, %2 the emulator folder, %3 the program folder
        const char *text;
        // Only the 7-Zip case sets this; the others keep the PATH as it is.
        bool noSevenZipOnPath;
    } cases[] = {
        {"z26 missing", LaunchRig::WithoutEmulator, LaunchRig::WithUnzipLibrary, "Game.bin",
         [&](const LaunchRig &r) { r.writeRom(QStringLiteral("Game.bin"), rom); },
         "The emulator z26 was not found:\n%2/z26\n\nCheck the emulator folder in the directory options.", false},
        {"z26 missing, zip not even unpacked", LaunchRig::WithoutEmulator, LaunchRig::WithUnzipLibrary, "Game.zip",
         [&](const LaunchRig &r) { r.makeZip(QStringLiteral("Game.zip"), {{"Game.bin", rom}}); },
         "The emulator z26 was not found:\n%2/z26\n\nCheck the emulator folder in the directory options.", false},
        {"z26 cannot start", LaunchRig::WithEmulatorNotExecutable, LaunchRig::WithUnzipLibrary, "Game.bin",
         [&](const LaunchRig &r) { r.writeRom(QStringLiteral("Game.bin"), rom); },
         "%2/z26 could not be started.\n\n", false},
        {"7-Zip missing", LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, "Game.7z",
         [&](const LaunchRig &r) { r.make7z(QStringLiteral("Game.7z"), {{"Game.bin", rom}}); },
         "7-Zip is needed to unpack %1/Game.7z, but it was not found: there is no 7z in %3 and no "
         "7z or 7zz on the search path.\n\nInstall 7-Zip and try again.", true},
        {"not a zip", LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, "Game.zip",
         [&](const LaunchRig &r) { r.writeRom(QStringLiteral("Game.zip"), "not a zip at all"); },
         "%1/Game.zip could not be unpacked (result code ", false},
        {"unzip library missing", LaunchRig::WithEmulator, LaunchRig::WithoutUnzipLibrary, "Game.zip",
         [&](const LaunchRig &r) { r.makeZip(QStringLiteral("Game.zip"), {{"Game.bin", rom}}); },
         "%1/Game.zip could not be unpacked.\n\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig(QStringLiteral("z26"), c.emulator, c.unzip);
        // The ROM or archive is written before the launch is opened and started, so it is on disk
        // when the request names it.
        c.prepare(rig);
        auto launch = rig.openLaunch();
        // Declared after openLaunch and before start, and kept in an optional so that only the
        // case that asks for it changes PATH; its lifetime ends with the iteration.
        std::optional<ScopedEnvironment> path;
        if (c.noSevenZipOnPath)
            path.emplace("PATH", emptyPathFolder.path().toUtf8());
        launch->start(rig.request(QLatin1String(c.entry)));
        // The report can arrive after start has returned, so events are run until a prompt is
        // recorded, giving up after 10000 ms.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.program.prompts.calls().isEmpty(); }, 10000));
        // A second prompt would mean the failure was told twice.
        ASSERT_EQ(rig.program.prompts.calls().size(), 1);
        const PromptCall call = rig.program.prompts.calls().first();
        // For example, with an emulator folder of /tmp/a/emu, "%2/z26" becomes "/tmp/a/emu/z26".
        const QString expected = QString::fromUtf8(c.text)
                                     .replace(QStringLiteral("%1"), rig.romDir())
                                     .replace(QStringLiteral("%2"), rig.z26Dir())
                                     .replace(QStringLiteral("%3"), rig.program.path());
        // Printing the actual text on failure shows the whole message, including any system detail
        // after the checked prefix.
        EXPECT_TRUE(call.text.startsWith(expected)) << call.text.toStdString();
        EXPECT_EQ(call.title, QStringLiteral("Kelpa 2600"));
        EXPECT_EQ(call.icon, PromptIcon::Critical);
        EXPECT_EQ(call.buttons, PromptButtons::Ok);
        // After a failure the launch is idle again rather than stuck busy.
        EXPECT_FALSE(launch->isBusy());
        // Watches for 300 ms so an emulator started late after the message would still be caught.
        EXPECT_FALSE(rig.launchedWithin(300));
    }
}

TEST(LaunchFailures, SevenZipInTheProgramFolderComesFirst)
{
    // A 7z of the program folder's own that fails shows it was the one that ran.
    LaunchRig rig;
    rig.make7z(QStringLiteral("Game.7z"), {{"Game.bin", romBytes(4096, 4)}});
    // The script echoes the arguments it received and exits with 7, so both show up in the message
    // only if this copy was the one that ran.
    rig.writeOwnSevenZip("#!/bin/sh\necho \"ERROR: own 7z ran with $*\"\nexit 7\n");
    auto launch = rig.openLaunch();
    launch->start(rig.request(QStringLiteral("Game.7z")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.program.prompts.calls().isEmpty(); }, 10000));
    const QString archive = rig.romDir() + QStringLiteral("/Game.7z");
    // The script's output follows a blank line. It shows the call: extract into the extraction
    // folder, taking only *.bin and *.a26 names.
    EXPECT_EQ(rig.program.prompts.calls().first().text,
              QStringLiteral("7-Zip could not unpack %1 (exit code 7).\n\nERROR: own 7z ran with e -o%2 %1 *.bin *.a26 -r -ssc-")
                  .arg(archive, rig.extractionFolder()));
    EXPECT_FALSE(rig.launchedWithin(300));
}

TEST(LaunchFailures, AnExtractionFolderThatCannotBeEmptiedIsToldForEachArchive)
{
    const QByteArray rom = romBytes(4096, 3);
    // The same folder failure is checked once for the zip path and once for the 7-Zip path.
    for (const char *entry : {"Game.zip", "Game.7z"}) {
        SCOPED_TRACE(entry);
        LaunchRig rig(QStringLiteral("z26"));
        if (QLatin1String(entry).endsWith(QLatin1String(".zip")))
            rig.makeZip(QLatin1String(entry), {{"Game.bin", rom}});
        else
            rig.make7z(QLatin1String(entry), {{"Game.bin", rom}});
        auto launch = rig.openLaunch();
        // Made after openLaunch and held until the end of the iteration. GTEST_SKIP returns from
        // the test, so a file system that cannot hold the folder skips both archive kinds.
        const UnremovableFolder extraction(rig.extractionFolder());
        if (!extraction.isSet())
            GTEST_SKIP() << "this file system cannot mark files immutable";
        launch->start(rig.request(QLatin1String(entry)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.program.prompts.calls().isEmpty(); }, 10000));
        ASSERT_EQ(rig.program.prompts.calls().size(), 1);
        // The message names the folder under the program folder and the archive by its full path.
        EXPECT_EQ(rig.program.prompts.calls().first().text,
                  QStringLiteral("The extraction folder %1/_tmp could not be emptied, so %2/%3 was not unpacked.")
                      .arg(rig.program.path(), rig.romDir(), QLatin1String(entry)));
        EXPECT_FALSE(launch->isBusy());
        EXPECT_FALSE(rig.launchedWithin(300));
    }
}
