// Times AtualizaLista on generated ROM folders of 3,000, 30,000 and 100,000 files against a
// floor measured in the same run (the folder read four times and the names sorted in plain
// C++), and the longest gap between two event-loop turns from the call until the list is
// filled (the window enabled again).
//
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/scans/bench_scans [rounds]

#include "launcher/frmPri.h"
#include "widgets/FolderBrowser.h"
#include "widgets/Prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <random>
#include <string>
#include <strings.h>
#include <time.h>
#include <vector>

namespace {

// CPU time of the whole process, every thread's: on a shared, loaded machine wall time also
// counts the time others had the processor.
double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Timing
{
    double wallMs;
    double cpuMs;
};

// Mixed extensions and case; one file in eight matches no pattern.
void makeRomFolder(const QString &path, int files)
{
    static const char *const endings[] = {".zip", ".ZIP", ".7z", ".7Z", ".bin", ".Bin",
                                          ".a26", ".A26"};
    std::mt19937 random(files);
    for (int i = 0; i < files; ++i) {
        const char *ending = (i % 8 == 7) ? ".txt" : endings[random() % 8];
        const QString name = QStringLiteral("%1Game %2 (%3)%4")
                                 .arg(QChar(char16_t(random() % 2 ? 'a' + random() % 26 : 'A' + random() % 26)))
                                 .arg(random() % 1000000)
                                 .arg(i)
                                 .arg(QLatin1String(ending));
        QFile(path + QLatin1Char('/') + name).open(QIODevice::WriteOnly);
    }
}

bool endsWithNoCase(const char *name, const char *ending)
{
    const size_t n = strlen(name), e = strlen(ending);
    return n >= e && strcasecmp(name + n - e, ending) == 0;
}

// The floor: read the folder once per pattern and sort the names, in plain C++.
Timing floorMs(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    const double cpu0 = cpuMs();
    const std::string folder = path.toStdString();
    std::vector<std::string> names;
    for (const char *ending : {".zip", ".7z", ".bin", ".a26"}) {
        DIR *dir = opendir(folder.c_str());
        while (dirent *entry = readdir(dir)) {
            if (entry->d_type == DT_REG && endsWithNoCase(entry->d_name, ending))
                names.emplace_back(entry->d_name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    return {clock.nsecsElapsed() / 1e6, cpuMs() - cpu0};
}

struct Run
{
    Timing time;
    double longestGapMs;
    int rows;
    bool sorted;
};

Run timeAtualizaLista(QApplication &app, frmPri &window, const QString &path)
{
    auto *list = window.findChild<QListWidget *>(QStringLiteral("lstGames"));
    window.ini.iniRomDir = path;

    // A timer ticking every 1 ms records the gaps between event-loop turns.
    QElapsedTimer clock;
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
    const double cpu0 = cpuMs();
    clock.start();
    window.AtualizaLista();
    // The window stays disabled until the list is filled.
    while (!window.isEnabled())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 end = clock.nsecsElapsed();
    const double cpu = cpuMs() - cpu0;
    longest = std::max(longest, end - last);
    ticker.stop();

    bool sorted = true;
    for (int i = 1; i < list->count() && sorted; ++i)
        sorted = QString::compare(list->item(i - 1)->text(), list->item(i)->text(), Qt::CaseInsensitive) <= 0;
    return {{end / 1e6, cpu}, longest / 1e6, list->count(), sorted};
}

// The longest gap between ticks of the same timer while the event loop has nothing else to
// do: what the machine itself allows, for comparison.
double idleGapMs(QApplication &app, int ms)
{
    QElapsedTimer clock;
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
    clock.start();
    while (clock.elapsed() < ms)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    return longest / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    QTemporaryDir programFolder;
    QtPrompts prompts;
    QtFolderBrowser browser;
    frmPri window(LauncherEnvironment{programFolder.path(), prompts, browser});
    window.show();
    app.processEvents();

    std::printf("%7s %6s | %9s %9s %6s | %9s %9s %6s | %7s %s\n", "files", "rows", "floor", "list",
                "ratio", "floor cpu", "list cpu", "ratio", "max gap", "sorted");
    for (int files : {3000, 30000, 100000}) {
        QTemporaryDir roms;
        makeRomFolder(roms.path(), files);
        floorMs(roms.path()); // warm the directory cache for both contestants
        for (int round = 0; round < rounds; ++round) {
            const Timing floor = floorMs(roms.path());
            const Run run = timeAtualizaLista(app, window, roms.path());
            std::printf("%7d %6d | %9.1f %9.1f %6.2f | %9.1f %9.1f %6.2f | %7.1f %s\n", files,
                        run.rows, floor.wallMs, run.time.wallMs, run.time.wallMs / floor.wallMs,
                        floor.cpuMs, run.time.cpuMs, run.time.cpuMs / floor.cpuMs,
                        run.longestGapMs, run.sorted ? "yes" : "NO");
            std::fflush(stdout);
        }
    }
    std::printf("longest gap of an idle event loop over 1 s: %.1f ms\n", idleGapMs(app, 1000));
    return 0;
}
