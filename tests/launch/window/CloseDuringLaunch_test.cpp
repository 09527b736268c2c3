// A close while a launch is under way abandons it: nothing starts after the window has gone,
// the extraction folder is removed once the launch has let go of it, and LastGame keeps the
// game last started for real.

#include "launcher/LaunchRig.h"

#include <QTimer>

using namespace launchtest;

namespace {

const QByteArray kCloseRom = romBytes(4096, 11);

QByteArray closeLastGameLine(const LaunchRig &rig)
{
    for (const QByteArray &line : rig.program.readSettings().split('\n'))
        if (line.startsWith("LastGame"))
            return line;
    return {};
}

// What every close during a launch must leave.
void expectAbandoned(const LaunchRig &rig)
{
    EXPECT_FALSE(rig.launchedWithin(1500));
    EXPECT_FALSE(QFileInfo::exists(rig.extractionFolder()));
    EXPECT_EQ(closeLastGameLine(rig), "LastGame=A.bin");
    // Nothing was said after the window went.
    for (const PromptCall &call : rig.program.prompts.calls())
        EXPECT_EQ(call.kind, PromptCall::Input) << call.text.toStdString();
}

} // namespace

TEST(CloseDuringLaunch, ZipUnpackRomSearchAndSevenZip)
{
    enum Step { ZipQuestion, RomSearch, SevenZip };
    for (const Step step : {ZipQuestion, RomSearch, SevenZip}) {
        SCOPED_TRACE(int(step));
        LaunchRig rig;
        rig.writeRom(QStringLiteral("A.bin"), kCloseRom);
        // The ROM behind a password, so the unzip asks in the middle of its work.
        rig.makeZip(QStringLiteral("Game.zip"), {{QStringLiteral("deep/er/Game.bin"), kCloseRom}}, QStringLiteral("pw"));
        // Many folders before the ROM's: 7-Zip takes a while and the search visits each.
        Entries entries;
        for (int i = 0; i < 200; ++i)
            entries.append({QStringLiteral("f%1/readme.txt").arg(i, 3, 10, QLatin1Char('0')), "x"});
        entries.append({QStringLiteral("zz/Game.bin"), kCloseRom});
        rig.make7z(QStringLiteral("Game.7z"), entries);

        auto w = rig.open();
        LaunchRig::play(*w, QStringLiteral("A.bin"));
        ASSERT_FALSE(rig.waitForLaunch().isEmpty());

        frmPri *window = w.get();
        switch (step) {
        case ZipQuestion:
            // Closed while the password is asked; the answer then lets the unzip finish.
            rig.program.prompts.onNextInput([window] { window->close(); });
            rig.program.prompts.queueInput(QStringLiteral("pw"));
            LaunchRig::play(*w, QStringLiteral("Game.zip"));
            break;
        case RomSearch:
            // The close arrives as the first events run after the unpack: in the ROM search.
            rig.program.prompts.onNextInput(
                [window] { QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection); });
            rig.program.prompts.queueInput(QStringLiteral("pw"));
            LaunchRig::play(*w, QStringLiteral("Game.zip"));
            break;
        case SevenZip:
            LaunchRig::play(*w, QStringLiteral("Game.7z"));
            QTimer::singleShot(0, window, &QWidget::close);
            break;
        }
        QTest::qWait(50);
        ASSERT_FALSE(window->isVisible());
        expectAbandoned(rig);
        // A later start (a queued double-click) is ignored too.
        LaunchRig::play(*w, QStringLiteral("A.bin"));
        EXPECT_FALSE(rig.launchedWithin(300));
    }
}
