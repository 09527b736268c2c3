// A start that arrives while a launch is still under way (the player clicks again during the
// unzip's question, the ROM search or the launch's message box) is ignored, and the next start
// after the launch has ended is not.

#include "launcher/LaunchRig.h"

using namespace launchtest;

namespace {

const QByteArray kBusyRom = romBytes(4096, 21);
const QByteArray kOtherBusyRom = romBytes(4096, 22);

} // namespace

TEST(StartDuringLaunch, IsIgnoredInEveryStepThatLetsEventsRun)
{
    enum Step { ZipQuestion, RomSearch, FailureMessage };
    for (const Step step : {ZipQuestion, RomSearch, FailureMessage}) {
        SCOPED_TRACE(int(step));
        LaunchRig rig;
        rig.writeRom(QStringLiteral("Other.bin"), kOtherBusyRom);
        if (step == FailureMessage) {
            rig.writeRom(QStringLiteral("Game.zip"), "not a zip at all");
        } else {
            // The ROM behind a password, deep in folders, so the unzip asks and the search walks.
            rig.makeZip(QStringLiteral("Game.zip"), {{QStringLiteral("deep/er/Game.bin"), kBusyRom}},
                        QStringLiteral("pw"));
        }
        auto w = rig.open();
        frmPri *window = w.get();
        const auto playOther = [window] { LaunchRig::play(*window, QStringLiteral("Other.bin")); };
        switch (step) {
        case ZipQuestion:
            rig.program.prompts.onNextInput(playOther);
            rig.program.prompts.queueInput(QStringLiteral("pw"));
            break;
        case RomSearch:
            // Queued: it arrives as the first events run after the unpack, in the ROM search.
            rig.program.prompts.onNextInput([window, playOther] {
                QMetaObject::invokeMethod(window, playOther, Qt::QueuedConnection);
            });
            rig.program.prompts.queueInput(QStringLiteral("pw"));
            break;
        case FailureMessage:
            rig.program.prompts.onNextMessage(playOther);
            break;
        }
        LaunchRig::play(*w, QStringLiteral("Game.zip"));

        const QStringList first = rig.waitForLaunch(step == FailureMessage ? 1000 : 10000);
        if (step == FailureMessage)
            EXPECT_TRUE(first.isEmpty()) << first.join(QLatin1Char(' ')).toStdString();
        else
            EXPECT_EQ(first.value(0), rig.extractionFolder() + QStringLiteral("/deep/er/Game.bin"));
        EXPECT_FALSE(rig.launchedWithin(500)) << "a start during the launch was not ignored";

        // Once the launch has ended, the next start goes ahead.
        LaunchRig::play(*w, QStringLiteral("Other.bin"));
        EXPECT_EQ(rig.waitForLaunch().value(0), rig.romDir() + QStringLiteral("/Other.bin"));
    }
}
