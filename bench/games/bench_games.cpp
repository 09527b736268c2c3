// The software list and the identification of a ROM folder:
//  - reading Debian's a2600.xml (the shipped copy, 730 KB) with SoftwareList::read;
//  - identifying a folder of 3,000 games (1,500 .bin, 1,500 .zip; a list of our own of 1,580
//    entries, about Debian's 1,579, names about half of them) in the real main window, titles
//    shown: from the end of the list's refresh to the last title in
//    place, with no cache ("cold": the files themselves are in the page cache) and then from
//    the cache; a 1 ms timer records the longest gap between two turns of the event loop;
//  - the memory: resident size of the process after identification, with the list and
//    without one (each in a child process of its own).
//
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/games/bench_games [rounds]

#include "games/GameCatalog.h"
#include "games/SoftwareList.h"
#include "launcher/frmPri.h"
#include "widgets/FolderBrowser.h"
#include "widgets/Prompts.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kGames = 3000;
constexpr int kListed = 1579; // about as many entries as Debian's list

QByteArray romBytes(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    quint32 x = 2463534242u + seed;
    for (char &c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x & 0xFF);
    }
    return bytes;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void readListTimes(int rounds)
{
    const QString path = QStringLiteral(KELPA_SOURCE_DIR "/assets/hash/a2600.xml");
    std::vector<double> times;
    qsizetype games = 0;
    for (int i = 0; i < rounds * 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const std::optional<SoftwareList> list = SoftwareList::read(file);
        times.push_back(clock.nsecsElapsed() / 1e6);
        games = list ? list->gameCount() : -1;
    }
    std::printf("read a2600.xml (%lld bytes, %lld games): median %.1f ms, best %.1f ms over %zu reads\n",
                qlonglong(QFileInfo(path).size()), qlonglong(games), median(times),
                *std::min_element(times.begin(), times.end()), times.size());
}

// The folder, and a list of our own naming the first two of every three games up to kListed.
void makeFolder(const QString &roms, const QString &listFile)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<softwarelist name=\"a2600\">\n";
    for (int i = 0; i < kGames; ++i) {
        const QByteArray rom = romBytes(i % 3 == 0 ? 8192 : 4096, quint32(i));
        const QString name = QStringLiteral("Game %1").arg(i, 4, 10, QLatin1Char('0'));
        if (i % 2 == 0) {
            QFile file(roms + QLatin1Char('/') + name + QStringLiteral(".bin"));
            file.open(QIODevice::WriteOnly);
            file.write(rom);
        } else {
            int error = 0;
            zip_t *zip = zip_open(QFile::encodeName(roms + QLatin1Char('/') + name + QStringLiteral(".zip")).constData(),
                                  ZIP_CREATE | ZIP_TRUNCATE, &error);
            zip_source_t *source = zip_source_buffer(zip, rom.constData(), zip_uint64_t(rom.size()), 0);
            zip_file_add(zip, (name + QStringLiteral(".bin")).toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
            zip_close(zip);
        }
        if (i % 3 != 2 && i / 3 * 2 < kListed) {
            const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(rom.constData()), uInt(rom.size())));
            xml += QStringLiteral("<software name=\"g%1\"><description>Title %2</description><year>1982</year>"
                                  "<publisher>Maker %3</publisher><part name=\"cart\"><dataarea name=\"rom\">"
                                  "<rom name=\"g.bin\" size=\"%4\" crc=\"%5\" sha1=\"%6\"/></dataarea></part></software>\n")
                       .arg(i)
                       .arg(kGames - i)
                       .arg(i % 40)
                       .arg(rom.size())
                       .arg(crc, 8, 16, QLatin1Char('0'))
                       .arg(QString::fromLatin1(QCryptographicHash::hash(rom, QCryptographicHash::Sha1).toHex()))
                       .toUtf8();
        }
    }
    xml += "</softwarelist>\n";
    QDir().mkpath(QFileInfo(listFile).absolutePath());
    QFile list(listFile);
    list.open(QIODevice::WriteOnly);
    list.write(xml);
}

struct Identification
{
    double ms;
    double longestGapMs;
    qsizetype known;
};

// A window over the folder, titles shown; the time from the end of its start-up (the list
// filled, identification started) until the catalog is done, and the longest event-loop gap.
Identification identifyInWindow(QApplication &app, const QString &programFolder)
{
    QtPrompts prompts;
    QtFolderBrowser browser;
    frmPri window(LauncherEnvironment{programFolder, prompts, browser});
    window.show();
    auto *catalog = window.findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticker.start();
    // Identification starts once the list is filled.
    while (!window.isGameListFilled() || catalog->isBusy())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    // The titles' order comes with the end of the run.
    app.processEvents();
    const qint64 end = clock.nsecsElapsed();
    longest = std::max(longest, end - last);
    return {end / 1e6, longest / 1e6, catalog->knownCount()};
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    // Child: one window over the folder, then its resident size.
    if (argc == 4 && QByteArray(argv[1]) == "memory") {
        qputenv("XDG_DATA_HOME", argv[3]);
        QApplication app(argc, argv);
        const Identification run = identifyInWindow(app, QString::fromLocal8Bit(argv[2]));
        std::printf("%lld %lld\n", residentKb(), qlonglong(run.known));
        return 0;
    }
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    readListTimes(rounds);

    QTemporaryDir work;
    const QString program = work.filePath(QStringLiteral("program"));
    const QString roms = work.filePath(QStringLiteral("roms"));
    const QString data = work.filePath(QStringLiteral("data"));
    QDir().mkpath(program);
    QDir().mkpath(roms);
    makeFolder(roms, data + QStringLiteral("/mame/hash/a2600.xml"));
    QFile settings(program + QStringLiteral("/kelpa2600.ini"));
    settings.open(QIODevice::WriteOnly);
    settings.write("[General]\nRomDir=" + roms.toUtf8() + "\nShowTitles=1\n");
    settings.close();
    qputenv("XDG_DATA_HOME", data.toUtf8());
    qputenv("XDG_DATA_DIRS", work.filePath(QStringLiteral("none")).toUtf8());

    std::printf("%-22s %10s %12s %7s\n", "identification", "time (ms)", "max gap (ms)", "known");
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(program + QStringLiteral("/games.cache"));
        const Identification cold = identifyInWindow(app, program);
        std::printf("%-22s %10.1f %12.1f %7lld\n", "3,000 files, no cache", cold.ms, cold.longestGapMs,
                    qlonglong(cold.known));
        const Identification cached = identifyInWindow(app, program);
        std::printf("%-22s %10.1f %12.1f %7lld\n", "3,000 files, cache", cached.ms, cached.longestGapMs,
                    qlonglong(cached.known));
        std::fflush(stdout);
    }

    // Memory: the same window with the list and with none.
    const auto resident = [&](const QString &dataHome) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("memory"), program, dataHome});
        child.waitForFinished(120000);
        return QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
    };
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(program + QStringLiteral("/games.cache"));
        const QStringList none = resident(work.filePath(QStringLiteral("none")));
        const QStringList with = resident(data);
        std::printf("resident after identification: %s KB without a list, %s KB with it (%s known): %+lld KB\n",
                    qPrintable(none.value(0)), qPrintable(with.value(0)), qPrintable(with.value(1).trimmed()),
                    with.value(0).toLongLong() - none.value(0).toLongLong());
    }
    return 0;
}
