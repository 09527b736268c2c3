// The longest gap in the event loop of the thread that starts a launch, while honest archives
// unpack: a 1 ms timer ticks from before start() until the launch has ended (z26 started or a
// failure), and the largest interval between two ticks is kept. Core only; real unzip library,
// real 7-Zip. Usage: bench_archive_gap [rounds]
//
// Archives, made in a temporary folder:
//  - other.zip / other.7z: a 300 KB ROM and 40 MB of other files (40 of 1 MB, incompressible);
//  - roms.zip / roms.7z: 16 ROM entries of 1,000,000 bytes (just under the limit) and the
//    same 40 MB of other files.

#include "launch/GameLaunch.h"
#include "NoQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Random bytes leave zip -1 and 7-Zip -mx1 nothing to compress, so the archives stay about as
// large as their content and unpacking costs real time. Fills whole 32-bit words; every size
// passed here (1 MiB, 300 KiB, 1,000,000) divides by four.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folder first: "stage/docs/part00.dat" gives "stage/docs".
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    // A failed open or a short write ends the process with status 2, so no round ever runs on
    // half-made archives.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

void run(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    // Merged channels put both streams into the error message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // Waits up to 300,000 ms (five minutes); a timeout, a failed start or a non-zero exit ends the
    // process with status 2.
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAll().constData());
        std::exit(2);
    }
}

QString sevenZip()
{
    // Prefers "7z" and falls back to "7zz"; if neither is found, the empty program fails to start
    // and run() exits.
    const QString found = QStandardPaths::findExecutable(QStringLiteral("7z"));
    return found.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("7zz")) : found;
}

// Both archives of one content, from a staging folder.
void makeArchives(const QString &stage, const QString &romDir, const QString &name)
{
    // Archiving "." from inside the stage keeps entry names relative, such as docs/part00.dat and
    // Game.bin; -1 is the fastest compression.
    run(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-1"), QStringLiteral("-r"),
                                romDir + QLatin1Char('/') + name + QStringLiteral(".zip"), QStringLiteral(".")},
        stage);
    // -bd drops the progress indicator, -mx1 is the fastest level.
    run(sevenZip(), {QStringLiteral("a"), QStringLiteral("-bd"), QStringLiteral("-mx1"),
                     romDir + QLatin1Char('/') + name + QStringLiteral(".7z"), QStringLiteral(".")},
        stage);
}

// One launch's figures: both times in milliseconds from launchOnce's clock, and the failure text
// kept for the error report.
struct Round
{
    qint64 longestGapMs = 0;
    qint64 totalMs = 0;
    bool started = false;
    QString failure;
};

// The ticker runs on this thread's event loop, so any work that start() or its handlers do on this
// thread delays a tick and widens one interval. The first interval counts from the clock's start,
// since lastTick begins at 0.
Round launchOnce(GameLaunch &launch, const LaunchRequest &request)
{
    Round round;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        round.longestGapMs = std::max(round.longestGapMs, now - lastTick);
        lastTick = now;
    });
    // The connections are kept and dropped at the end because the same launch serves every round,
    // and these lambdas capture this call's locals.
    const auto started = QObject::connect(&launch, &GameLaunch::emulatorStarted,
                                          [&](const QString &) { round.started = true; });
    const auto failed = QObject::connect(&launch, &GameLaunch::failed,
                                         [&](const LaunchFailure &failure) {
                                             round.failure = QStringLiteral("failure %1: %2 %3")
                                                                 .arg(int(failure.reason))
                                                                 .arg(failure.file, failure.detail);
                                         });
    clock.start();
    ticker.start();
    // A few ticks first, so the gap around start() itself counts.
    QTimer::singleShot(5, &launch, [&] { launch.start(request); });
    // The 6 ms floor carries the loop past the 5 ms single shot, so isBusy() is not read before
    // start() is due to run. The 120,000 ms cap keeps a launch that never ends from stalling the
    // benchmark.
    while (clock.elapsed() < 6 || launch.isBusy()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (clock.elapsed() > 120000)
            break;
    }
    // The total includes the 5 ms lead-in before start().
    round.totalMs = clock.elapsed();
    // One tick after the end closes the last interval.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    QObject::disconnect(started);
    QObject::disconnect(failed);
    return round;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A missing argument gives 5 rounds; a non-number or zero gives 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir dir;
    const QString romDir = dir.filePath(QStringLiteral("roms"));
    const QString z26Dir = dir.filePath(QStringLiteral("z26"));
    QDir().mkpath(romDir);
    // z26 is a script that exits at once, so a launch's time is mostly unpacking. Owner read,
    // write and execute let it run.
    writeFile(z26Dir + QStringLiteral("/z26"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(z26Dir + QStringLiteral("/z26"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString other = dir.filePath(QStringLiteral("stage-other"));
    const QString roms = dir.filePath(QStringLiteral("stage-roms"));
    // The same 40 MiB of filler goes into both stages, so the two archive pairs differ only in
    // their ROMs.
    for (int i = 0; i < 40; ++i) {
        const QByteArray filler = randomBytes(1024 * 1024);
        const QString name = QStringLiteral("/docs/part%1.dat").arg(i, 2, 10, QLatin1Char('0'));
        writeFile(other + name, filler);
        writeFile(roms + name, filler);
    }
    writeFile(other + QStringLiteral("/Game.bin"), randomBytes(300 * 1024));
    for (int i = 0; i < 16; ++i)
        writeFile(roms + QStringLiteral("/Game%1.bin").arg(i, 2, 10, QLatin1Char('0')), randomBytes(1000000));
    makeArchives(other, romDir, QStringLiteral("other"));
    makeArchives(roms, romDir, QStringLiteral("roms"));

    // Declining every question turns any prompt of the unzip layer into a failed launch, rather
    // than a wait.
    NoQuestions questions;
    GameLaunch launch(LaunchPlaces{dir.path(), dir.filePath(QStringLiteral("_tmp")),
                                   QStringLiteral(KELPA_UNZIP32_PATH)},
                      questions);
    std::printf("archive     rounds  longest gap (ms): median  max   launch (ms): median\n");
    for (const char *entry : {"other.zip", "roms.zip", "other.7z", "roms.7z"}) {
        std::vector<qint64> gaps;
        std::vector<qint64> totals;
        for (int i = 0; i < rounds; ++i) {
            const Round round = launchOnce(launch, LaunchRequest{QLatin1String(entry), romDir, z26Dir, {}});
            if (!round.started) {
                std::fprintf(stderr, "%s: no start: %s\n", entry, qPrintable(round.failure));
                return 1;
            }
            gaps.push_back(round.longestGapMs);
            totals.push_back(round.totalMs);
        }
        // With 5 rounds the median is the third of the sorted values; back() is the maximum.
        std::sort(gaps.begin(), gaps.end());
        std::sort(totals.begin(), totals.end());
        std::printf("%-10s  %6d  %25lld  %4lld  %19lld\n", entry, rounds, gaps[gaps.size() / 2], gaps.back(),
                    totals[totals.size() / 2]);
    }
    return 0;
}
