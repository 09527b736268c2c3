// Play to emulator start, through the real main window, the real unzip library and the real
// 7-Zip, on the offscreen platform. Usage: bench_launch [rounds]
//
// The stand-in z26 stamps CLOCK_REALTIME at the top of its main(); the bench stamps the same
// clock just before Play(). For the 7z way it also times 7-Zip alone on the same archive
// (start to end as seen through QProcess), alternating with the launches.

#include "launcher/frmPri.h"
#include "archive/SevenZip.h"
#include "z26/Z26Release.h"
#include "widgets/FolderBrowser.h"
#include "widgets/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// Stands in for the window's prompts so that any message or question ends the bench with status 1
// and its text on stderr, instead of waiting on a dialog no one can answer offscreen.
class FailingPrompts final : public Prompts
{
public:
    PromptAnswer message(QWidget *, const QString &text, const QString &, PromptIcon, PromptButtons, int) override
    {
        std::fprintf(stderr, "launch failed: %s\n", qPrintable(text));
        std::exit(1);
    }
    QString input(QWidget *, const QString &prompt, const QString &, const QString &, bool) override
    {
        std::fprintf(stderr, "unexpected question: %s\n", qPrintable(prompt));
        std::exit(1);
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

class NoFolderBrowser final : public FolderBrowser
{
public:
    QString browse(QWidget *, const QString &) override { return {}; }
};

qint64 nowNs()
{
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void run(const QString &program, const QStringList &arguments, const QString &folder = {})
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(program, arguments);
    // A run that outlasts 30 s, cannot start or exits non-zero ends the bench with status 1; the
    // archives are built with this before any timing.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        std::exit(1);
    }
}

// Waits, with the event loop running, for the stand-in's stamp; returns its time.
qint64 waitForStamp(const QString &stamp)
{
    // Ten seconds in nanoseconds, measured on the same clock the stamp uses.
    const qint64 deadline = nowNs() + 10'000'000'000LL;
    while (!QFile::exists(stamp)) {
        if (nowNs() > deadline) {
            std::fprintf(stderr, "the emulator did not start\n");
            std::exit(1);
        }
        // The launch moves forward through the window's event loop, so events are served between
        // polls; each call returns after at most 1 ms, then the thread sleeps 200 µs.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    QFile f(stamp);
    f.open(QIODevice::ReadOnly);
    const qint64 started = f.readLine().trimmed().toLongLong();
    f.close();
    // Removed so the next launch's wait cannot see this stamp.
    QFile::remove(stamp);
    return started;
}

struct Stats
{
    double median, min, max;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // The median is the element at size/2: with the default 30 rounds, the 16th smallest of the
    // sorted values.
    return {v[v.size() / 2], v.front(), v.back()};
}

void print(const char *what, const Stats &s)
{
    std::printf("%-34s median %7.2f ms   min %7.2f   max %7.2f\n", what, s.median, s.min, s.max);
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the QApplication exists, because the platform plugin is chosen when it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;

    QTemporaryDir temp;
    const QString programFolder = temp.filePath("program");
    const QString romDir = temp.filePath("roms");
    const QString z26Dir = temp.filePath("z26");
    const QString stamp = temp.filePath("stamp");
    for (const QString &dir : {programFolder, romDir, z26Dir, temp.filePath("stage")})
        QDir().mkpath(dir);
    // The window loads the unzip library from its program folder and runs the emulator named "z26"
    // in Z26Dir, so both are copied there under those names.
    QFile::copy(KELPA_UNZIP32_PATH, programFolder + "/libunzip32.so");
    QFile::copy(STANDIN_Z26_PATH, z26Dir + "/z26");
    qputenv("BENCH_STAMP", stamp.toUtf8());

    // One 4 KB ROM, in a zip and in a 7z.
    QFile rom(temp.filePath("stage/Game.bin"));
    rom.open(QIODevice::WriteOnly);
    QByteArray bytes(4096, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 2654435761u) >> 24);
    rom.write(bytes);
    rom.close();
    const QString sevenZip = findSevenZip(programFolder);
    QFile::copy(rom.fileName(), romDir + "/Game.bin");
    // Run inside "stage" so that each archive holds Game.bin with no folder in its name.
    run("zip", {"-q", "-X", romDir + "/Game.zip", "Game.bin"}, temp.filePath("stage"));
    run(sevenZip, {"a", "-bd", romDir + "/Game.7z", "Game.bin"}, temp.filePath("stage"));

    QFile settings(programFolder + "/kelpa2600.ini");
    settings.open(QIODevice::WriteOnly);
    settings.write("[General]\nRomDir=" + romDir.toUtf8() + "\nZ26Dir=" + z26Dir.toUtf8() + "\n");
    settings.close();

    FailingPrompts prompts;
    NoFolderBrowser browser;
    frmPri window(LauncherEnvironment{programFolder, prompts, browser});
    // The list must be filled before an entry can be selected by name.
    while (!window.isGameListFilled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    auto *list = window.findChild<QListWidget *>("lstGames");
    auto select = [list](const char *entry) {
        // If no item matches, value(0) gives a null item, and nothing is selected.
        list->setCurrentItem(list->findItems(QLatin1String(entry), Qt::MatchExactly).value(0));
    };

    auto launch = [&](const char *entry) {
        select(entry);
        const qint64 before = nowNs();
        window.Play();
        return (waitForStamp(stamp) - before) / 1e6;
    };
    auto sevenZipAlone = [&] {
        const QString out = temp.filePath("alone");
        // Cleared each time so that every extraction writes its file afresh.
        QDir(out).removeRecursively();
        QProcess p;
        // With stdin on the null device, 7-Zip cannot wait for an answer.
        p.setStandardInputFile(QProcess::nullDevice());
        p.setProcessChannelMode(QProcess::MergedChannels);
        const qint64 before = nowNs();
        p.start(sevenZip, {"e", "-o" + out, romDir + "/Game.7z", "*.*"});
        p.waitForFinished(30000);
        return (nowNs() - before) / 1e6;
    };

    // The first zip launch also loads the unzip library: shown apart.
    const double firstZip = launch("Game.zip");
    // Each round runs bin, zip, 7z, then 7-Zip alone, so the 7z launch and the lone 7-Zip run of a
    // round come one after the other; the samples are later paired by round.
    std::vector<double> plain, zip, sevenZ, alone;
    for (int i = 0; i < rounds; ++i) {
        plain.push_back(launch("Game.bin"));
        zip.push_back(launch("Game.zip"));
        sevenZ.push_back(launch("Game.7z"));
        alone.push_back(sevenZipAlone());
    }

    std::printf("7-Zip: %s, %d rounds\n", qPrintable(sevenZip), rounds);
    std::printf("%-34s %7.2f ms\n", "zip, first launch (loads library)", firstZip);
    print("bin: Play -> z26 started", stats(plain));
    print("zip: Play -> z26 started", stats(zip));
    print("7z:  Play -> z26 started", stats(sevenZ));
    print("7-Zip alone on the same archive", stats(alone));
    std::vector<double> overhead;
    for (int i = 0; i < rounds; ++i)
        overhead.push_back(sevenZ[i] - alone[i]);
    print("7z launch minus 7-Zip alone", stats(overhead));

    // Recognising the z26 release: a 300 KB executable with its version near the end (read
    // almost whole), one with nothing to find (read whole), and the look before a launch when
    // the file has not changed (no read).
    QByteArray exe(300 * 1024, '\0');
    quint32 x = 1;
    for (qsizetype i = 0; i < exe.size(); ++i) {
        // A shift-and-xor sequence seeded with 1 fills the file with varied bytes.
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        // No filler byte is a '.', so in withVersion the only dot is the one in its tail.
        exe[i] = char(x) == '.' ? '\0' : char(x);
    }
    const QString withVersion = temp.filePath("z26-with-version");
    const QString withNothing = temp.filePath("z26-with-nothing");
    for (const auto &[path, tail] : {std::pair{withVersion, QByteArray("4.07 -- ")}, std::pair{withNothing, QByteArray()}}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The size stays 307,200 bytes: 306,200 filler bytes, the 8-byte tail "4.07 -- ", and 992
        // more. withNothing gets an empty tail and 1,000 trailing bytes.
        f.write(exe.left(exe.size() - 1000) + tail + exe.right(1000 - tail.size()));
    }
    auto timeIt = [rounds](auto &&work) {
        std::vector<double> v;
        // rounds × 5 samples: 150 by default.
        for (int i = 0; i < rounds * 5; ++i) {
            const qint64 before = nowNs();
            work();
            v.push_back((nowNs() - before) / 1e6);
        }
        return stats(v);
    };
    print("recognise 300 KB, version at end", timeIt([&] { recogniseZ26(withVersion); }));
    print("recognise 300 KB, nothing found", timeIt([&] { recogniseZ26(withNothing); }));
    Z26ReleaseCache cache;
    // This first, untimed call fills the cache, so the timed calls measure a file already seen and
    // unchanged.
    cache.releaseOf(withVersion);
    print("release before a launch, unchanged", timeIt([&] { cache.releaseOf(withVersion); }));
    window.close();
    return 0;
}
