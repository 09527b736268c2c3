// A close while a launch is under way abandons it: nothing starts after the window has gone,
// the extraction folder leaves its place at once (after the unzip, when one is writing into
// it) and is removed off the window's thread, and LastGame keeps the game last started for
// real.

#include "launcher/LaunchRig.h"
#include "platform/Process.h"

#include <QElapsedTimer>
#include <QTimer>

#include <sys/stat.h>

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

QStringList setAside(const LaunchRig &rig)
{
    return QDir(rig.program.path())
        .entryList({QStringLiteral("_tmp.abandoned-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// What every close during a launch must leave.
void expectAbandoned(const LaunchRig &rig)
{
    EXPECT_FALSE(rig.launchedWithin(1500));
    EXPECT_FALSE(QFileInfo::exists(rig.extractionFolder()));
    // What was set aside goes while the launcher is still open.
    EXPECT_TRUE(QTest::qWaitFor([&] { return setAside(rig).isEmpty(); }, 10000));
    EXPECT_EQ(closeLastGameLine(rig), "LastGame=A.bin");
    // Nothing was said after the window went.
    for (const PromptCall &call : rig.program.prompts.calls())
        EXPECT_EQ(call.kind, PromptCall::Input) << call.text.toStdString();
}

// `wide` folders, each with a chain of `deep` folders below it, each link of which holds
// `leaves` empty folders; then the ROM in "zz", the folder searched last.
bool makeTree(const QString &root, int wide, int deep, int leaves)
{
    const auto folder = [](const QByteArray &path) { return ::mkdir(path.constData(), 0755) == 0; };
    QByteArray top = QFile::encodeName(root);
    if (!folder(top))
        return false;
    for (int w = 0; w < wide; ++w) {
        QByteArray link = top + "/d" + QByteArray::number(w);
        for (int d = 0; d < deep; ++d, link += "/c") {
            if (!folder(link))
                return false;
            for (int l = 0; l < leaves; ++l)
                if (!folder(link + "/l" + QByteArray::number(l)))
                    return false;
        }
    }
    writeFile(root + QStringLiteral("/zz/Game.bin"), kCloseRom);
    return true;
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

// A hostile 7z unpacks to thousands of folders, its ROM in the last one searched. A close
// during the ROM search returns at once, window and all, waiting neither for the search nor
// for the tree's removal (seconds on a busy disk); it starts nothing and leaves nothing in
// the extraction folder; the tree set aside is removed at the next start.
TEST(CloseDuringLaunch, AHugeUnpackedTreeHoldsNothingUp)
{
    LaunchRig rig;
    QTemporaryDir made;
    const QString tree = made.filePath(QStringLiteral("tree"));
    ASSERT_TRUE(makeTree(tree, 16, 10, 12)); // 2,080 folders
    // The stand-in 7-Zip lists nothing, then "unpacks" the tree in one step.
    const QString unpacked = made.filePath(QStringLiteral("unpacked"));
    rig.writeOwnSevenZip("#!/bin/sh\n[ \"$1\" = l ] && exit 0\ncase \"$2\" in -o*) mv '" + tree.toUtf8()
                         + "' \"${2#-o}\" && : > '" + unpacked.toUtf8() + "';; esac\n");
    rig.writeRom(QStringLiteral("Huge.7z"), "not read: the stand-in unpacks");

    auto w = rig.open();
    const auto *sevenZip = w->findChild<GameLaunch *>()->findChild<WatchedProcess *>();
    ASSERT_NE(sevenZip, nullptr);
    LaunchRig::play(*w, QStringLiteral("Huge.7z"));
    // The window has heard 7-Zip end, and so started the search on the worker: the close
    // comes in the same turn of the event loop.
    QDeadlineTimer deadline(10000);
    while (!(QFile::exists(unpacked) && !sevenZip->isRunning()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_FALSE(deadline.hasExpired());

    QElapsedTimer closing;
    closing.start();
    w->close();
    w.reset();
    EXPECT_LT(closing.elapsed(), 1000);
    EXPECT_FALSE(QFileInfo::exists(rig.extractionFolder()));
    EXPECT_FALSE(QFile::exists(rig.argumentsFile()));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());

    w = rig.open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return setAside(rig).isEmpty(); }, 60000))
        << setAside(rig).join(QLatin1Char(' ')).toStdString();
}
