// Times the game pictures:
//  - index: the first lookup in a folder of 10,000 pictures (the folder read into its index),
//    then single lookups in it (median and maximum);
//  - held Down: the real main window over 3,000 games, each with a 320x240 PNG in the picture
//    folder, the details pane shown; Down pressed on the list every `interval` ms (a held key's
//    repeat) through every game. Measured: the longest gap in the window's event loop (a 1 ms
//    timer's ticks) while the key is held, the time from the last press to the picture of the
//    row where it stopped being shown, and the decoded pictures kept in memory.
//
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/pictures/bench_pictures [games] [interval-ms]

#include "launcher/DetailsPane.h"
#include "launcher/frmPri.h"
#include "pictures/PictureIndex.h"
#include "pictures/PictureNames.h"
#include "widgets/FolderBrowser.h"
#include "widgets/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <time.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <vector>

namespace {

double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void touch(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

void indexFigures()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Named_Boxarts"));
    QDir().mkpath(folder);
    for (int i = 0; i < 10000; ++i)
        touch(folder + QStringLiteral("/Game number %1 (USA).png").arg(i));
    // A folder nobody touched lately, as a pack unpacked some time ago: the index is kept.
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0);
    PictureIndex index;
    QElapsedTimer timer;
    timer.start();
    index.find(folder, PictureNames::folded(QStringLiteral("Game number 1 (USA)")));
    const double first = timer.nsecsElapsed() / 1e6;
    std::vector<double> lookups;
    for (int i = 0; i < 1000; ++i) {
        timer.restart();
        index.find(folder, PictureNames::folded(QStringLiteral("Game number %1 (usa)").arg(i * 7)));
        lookups.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(lookups.begin(), lookups.end());
    std::printf("index of 10,000 pictures: first lookup (folder read) %.1f ms; lookups median %.3f ms, max %.3f ms\n",
                first, lookups[lookups.size() / 2], lookups.back());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int interval = argc > 2 ? std::atoi(argv[2]) : 30;
    indexFigures();

    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("roms")));
    QDir().mkpath(dir.filePath(QStringLiteral("pictures/Named_Snaps")));
    for (int i = 0; i < games; ++i) {
        const QString name = QStringLiteral("Game %1").arg(i, 5, 10, QLatin1Char('0'));
        touch(dir.filePath(QStringLiteral("roms/%1.bin").arg(name)));
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i % 360, 180, 200));
        for (int y = 0; y < 240; y += 8)
            std::fill_n(reinterpret_cast<QRgb *>(picture.scanLine(y)), 320, qRgb(i % 256, y, 90));
        picture.save(dir.filePath(QStringLiteral("pictures/Named_Snaps/%1.png").arg(name)));
    }
    QFile settings(dir.filePath(QStringLiteral("kelpa2600.ini")));
    settings.open(QIODevice::WriteOnly);
    settings.write("[General]\nLanguage=\nRomDir=roms\nPicturesDir=pictures\nShowDetails=1\n");
    settings.close();

    QtPrompts prompts;
    QtFolderBrowser browser;
    frmPri window(LauncherEnvironment(dir.path(), prompts, browser));
    window.show();
    while (!window.isGameListFilled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    auto *list = window.findChild<QListWidget *>(QStringLiteral("lstGames"));
    auto *pane = window.findChild<DetailsPane *>(QStringLiteral("paneDetails"));
    list->setFocus();
    list->setCurrentRow(0);

    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    int pressed = 0;
    struct Gap
    {
        double wall;
        double cpu; // the window thread's own CPU time in it: far less than `wall` is the machine's load
        int presses;
    };
    std::vector<Gap> longGaps; // over 16 ms
    double lastCpu = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double cpu = cpuMs();
        if (lastTick) {
            longestGap = std::max(longestGap, now - lastTick);
            if (now - lastTick > 16000000)
                longGaps.push_back({(now - lastTick) / 1e6, cpu - lastCpu, pressed});
        }
        lastTick = now;
        lastCpu = cpu;
    });

    qint64 lastPress = 0;
    qint64 shownAfter = -1;
    QString lastEntry;
    int picturesShown = 0;
    QObject::connect(&pane->pictures(), &GamePictures::ready, [&](const QString &entry, const GamePicture &picture) {
        if (!picture.image.isNull())
            ++picturesShown;
        if (pressed >= games - 1 && entry == lastEntry && shownAfter < 0)
            shownAfter = clock.nsecsElapsed() - lastPress;
    });
    QTimer keys;
    keys.setTimerType(Qt::PreciseTimer);
    keys.setInterval(interval);
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (pressed >= games - 1) {
            keys.stop();
            return;
        }
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(list, &down);
        ++pressed;
        lastPress = clock.nsecsElapsed();
        lastEntry = list->currentItem()->text();
    });
    ticks.start();
    keys.start();
    while (shownAfter < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticks.stop();
    std::printf("held Down through %d games (a press every %d ms): longest event-loop gap %.1f ms; "
                "picture where it stopped shown %.1f ms after the last press; %d pictures shown on the way; "
                "decoded pictures kept %.1f MB\n",
                games, interval, longestGap / 1e6, shownAfter / 1e6, picturesShown,
                pane->pictures().cachedBytes() / 1048576.0);
    std::printf("gaps over 16 ms: %zu", longGaps.size());
    for (const Gap &gap : longGaps)
        std::printf("; %.1f ms (%.1f ms CPU) after %d presses", gap.wall, gap.cpu, gap.presses);
    std::printf("\n");
    return 0;
}
