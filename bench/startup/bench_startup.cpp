// Start-up time: from process start to the main window exposed, for the launcher over a ROM
// folder of many files (with an empty game store, and with one of 100,000 plays), for a bare Qt
// window, and for a window of the same kinds of Qt controls as the launcher's with none of its
// code, as whole processes. Prints figures; no pass/fail.
// Usage: bench_startup [roms] [runs]   (QT_QPA_PLATFORM picks the platform)
//
// The parent makes a throw-away portable program folder once, then spawns itself in turn as
// `--child bare`, `--child controls` and `--child launcher <folder>`. It stamps CLOCK_MONOTONIC just before the
// spawn and again once the child is reaped. The child stamps the same clock when its window
// has taken its first expose event (and so painted its first frame), writes the stamp to
// stdout and leaves with _exit: tearing the window down is not start-up. The child's CPU time
// (from wait4) is printed too; it moves less than wall time when other work shares the cores.

#include "games/GameStore.h"
#include "launcher/LauncherEnvironment.h"
#include "launcher/frmPri.h"
#include "platform/AppInfo.h"
#include "widgets/FolderBrowser.h"
#include "widgets/Layout.h"
#include "platform/ProgramPlaces.h"
#include "widgets/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// Outside any namespace, as Qt's macro needs.
static void initKelpaResources()
{
    Q_INIT_RESOURCE(kelpa);
}

namespace {

qint64 nowNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// ---- Child ----------------------------------------------------------------------------

// Lets the expose event reach the window first, so the first frame is painted when we stamp;
// then waits for the game list to be filled (the window enabled again), stamps again and leaves.
class ExposeWatch final : public QObject
{
public:
    explicit ExposeWatch(QWidget &window) : m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_exposed == 0 && event->type() == QEvent::Expose && watched == m_window.windowHandle()
            && m_window.windowHandle()->isExposed()) {
            QMetaObject::invokeMethod(this, [this] { stampExposed(); }, Qt::QueuedConnection);
        } else if (m_exposed != 0 && event->type() == QEvent::EnabledChange && watched == &m_window
                   && m_window.isEnabled()) {
            QMetaObject::invokeMethod(this, [this] { stampFilledAndLeave(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void stampExposed()
    {
        m_exposed = nowNs();
        if (m_window.isEnabled())
            stampFilledAndLeave();
    }

    // "<exposed ns> <filled ns> <games listed> <platform>"; the parent checks the list is the
    // folder it made.
    void stampFilledAndLeave()
    {
        const qint64 filled = nowNs();
        const auto *list = m_window.findChild<QListWidget *>(QStringLiteral("lstGames"));
        const std::string line = std::to_string(m_exposed) + ' ' + std::to_string(filled) + ' '
                                 + std::to_string(list ? list->count() : 0) + ' '
                                 + QGuiApplication::platformName().toStdString() + '\n';
        const ssize_t written = write(STDOUT_FILENO, line.data(), line.size());
        _exit(written == ssize_t(line.size()) ? 0 : 3);
    }

    QWidget &m_window;
    qint64 m_exposed = 0;
};

int bareChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    ExposeWatch watch(window);
    app.installEventFilter(&watch);
    window.show();
    return app.exec();
}

// The kinds of Qt controls the launcher's window shows, with fixed words and none of the
// launcher's own code: what Qt itself costs for a window with text, menus, a list, a text box
// and pictures, which a bare window never pays (fontconfig, text layout, glyphs, the style).
int controlsChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    Layout::registerClassicFonts();
    initKelpaResources();
    QMainWindow window;
    window.setFont(Layout::classicFont());
    for (const char *title : {"&File", "&Options", "&Help"}) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (const char *entry : {"&Directories", "&Controllers", "&Video", "E&xit"})
            menu->addAction(QString::fromLatin1(entry));
    }
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    auto *grid = new QGridLayout(client);
    int row = 0;
    for (const char *caption : {"Language:", "Difficulty P1", "Difficulty P2"}) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
        auto *box = new QComboBox;
        box->addItems({QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Português")});
        grid->addWidget(box, row++, 1);
    }
    grid->addWidget(new QCheckBox(QStringLiteral("Favourites only")), row++, 0);
    auto *filter = new QLineEdit;
    filter->setPlaceholderText(QStringLiteral("Type to filter"));
    grid->addWidget(filter, row++, 0, 1, 2);
    grid->addWidget(new QListWidget, row++, 0, 1, 2);
    auto *play = new QPushButton(QIcon(QStringLiteral(":/play.png")), QStringLiteral("Play"));
    grid->addWidget(play, row, 0);
    auto *logo = new QLabel;
    logo->setPixmap(QPixmap(QStringLiteral(":/logo.png")));
    grid->addWidget(logo, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("https://kelpa2600.example")), row++, 0);
    grid->addWidget(new QLabel(QStringLiteral("3000 of 3000 games")), row++, 0);
    window.resize(522, 194);
    ExposeWatch watch(window);
    app.installEventFilter(&watch);
    window.show();
    return app.exec();
}

// As src/app/main.cpp builds the window, with the program folder given instead of found.
int launcherChild(int argc, char **argv, const QString &programFolder)
{
    QCoreApplication::setApplicationName(QStringLiteral("kelpa2600"));
    QCoreApplication::setApplicationVersion(AppVersion{}.text());
    QApplication app(argc, argv);
    Layout::registerClassicFonts();

    const ProgramPlaces places = ProgramPlaces::decide(programFolder, UserFolders::fromEnvironment());
    if (places.mode != ProgramPlaces::Mode::Portable) {
        std::fprintf(stderr, "bench_startup: %s is not a portable program folder\n", qPrintable(programFolder));
        return 2;
    }
    QString error;
    if (!places.makeUserSettings(qEnvironmentVariable("PATH").split(QLatin1Char(':')), &error))
        std::fprintf(stderr, "bench_startup: no settings file: %s\n", qPrintable(error));

    QtPrompts prompts;
    QtFolderBrowser folderBrowser;
    frmPri window(LauncherEnvironment{places, prompts, folderBrowser});
    ExposeWatch watch(window);
    app.installEventFilter(&watch);
    window.show();
    return app.exec();
}

// ---- Parent ---------------------------------------------------------------------------

[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "bench_startup: %s\n", qPrintable(why));
    std::exit(1);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write %1").arg(path));
}

// Mixed endings and case, every file a ROM the list shows.
void makeRomFolder(const QString &path, int files)
{
    static const char *const endings[] = {".zip", ".ZIP", ".7z", ".7Z", ".bin", ".Bin", ".a26", ".A26"};
    std::mt19937 random(files);
    const QByteArray bytes(64, '\x5a');
    for (int i = 0; i < files; ++i) {
        const QString name = QStringLiteral("%1Game %2 (%3)%4")
                                 .arg(QChar(char16_t(random() % 2 ? 'a' + random() % 26 : 'A' + random() % 26)))
                                 .arg(random() % 1000000)
                                 .arg(i)
                                 .arg(QLatin1String(endings[random() % 8]));
        writeFile(path + QLatin1Char('/') + name, bytes);
    }
}

// A game store of `plays` plays of 3,000 games, put in by one transaction of plain SQL.
void makeStore(const QString &file, int plays)
{
    if (!GameStore(file).open().ok())
        fail(QStringLiteral("cannot make the game store %1").arg(file));
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            done = q.exec(QStringLiteral("BEGIN"))
                   && q.prepare(QStringLiteral(
                       "INSERT INTO plays (size, crc, started, seconds, ending, code) VALUES (?, ?, ?, ?, 1, 0)"));
            for (int i = 0; done && i < plays; ++i) {
                const int game = int((i * 7919LL) % 3000);
                q.bindValue(0, 2048 << (game % 4));
                q.bindValue(1, qint64(quint32(0x9e3779b9u * quint32(game + 1))));
                q.bindValue(2, 1600000000LL + i * 600LL);
                q.bindValue(3, 60 + i % 1800);
                done = q.exec();
            }
            done = done && q.exec(QStringLiteral("COMMIT"));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    if (!done)
        fail(QStringLiteral("cannot fill the game store %1").arg(file));
}

// <name>/ (kelpa2600.ini, language/, games.sqlite with `plays` plays when any), roms/,
// z26/z26. Returns the program folder.
QString makeProgramFolder(const QTemporaryDir &temp, int roms, const QString &name = QStringLiteral("program"),
                          int plays = 0)
{
    const QString program = temp.filePath(name);
    const QString romDir = temp.filePath(QStringLiteral("roms"));
    const QString z26Dir = temp.filePath(QStringLiteral("z26"));
    for (const QString &dir : {program + QStringLiteral("/language"), romDir, z26Dir})
        QDir().mkpath(dir);

    const QDir languages(QStringLiteral(KELPA_PROGRAM_DIR "/language"));
    const QStringList files = languages.entryList(QDir::Files);
    if (files.isEmpty())
        fail(QStringLiteral("no language files in %1 (build kelpa_languages)").arg(languages.path()));
    for (const QString &name : files)
        QFile::copy(languages.filePath(name), program + QStringLiteral("/language/") + name);

    writeFile(program + QStringLiteral("/kelpa2600.ini"),
              "[General]\nRomDir=" + romDir.toUtf8() + "\nZ26Dir=" + z26Dir.toUtf8() + "\n");
    if (plays > 0)
        makeStore(program + QStringLiteral("/games.sqlite"), plays);
    if (QFileInfo::exists(z26Dir + QStringLiteral("/z26")))
        return program;
    writeFile(z26Dir + QStringLiteral("/z26"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(z26Dir + QStringLiteral("/z26"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    makeRomFolder(romDir, roms);
    return program;
}

struct Run
{
    double exposedMs; // spawn to the window exposed
    double filledMs;  // spawn to the game list filled (the window enabled)
    double processMs; // spawn to the child reaped
    double cpuMs;     // the child's user + system time: steadier than wall time on a busy machine
    int games;
    std::string platform;
};

Run spawnChild(const std::string &self, const std::vector<std::string> &arguments)
{
    std::vector<char *> argv{const_cast<char *>(self.c_str())};
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        fail(QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    pid_t pid;
    const qint64 start = nowNs();
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0)
        fail(QStringLiteral("posix_spawn: %1").arg(QString::fromLocal8Bit(std::strerror(spawned))));

    // A child stuck in a dialog would otherwise hang the run.
    std::string text;
    char buffer[256];
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            fail(QStringLiteral("%1 did not show its window within 60 s").arg(QString::fromStdString(arguments[1])));
        }
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const qint64 end = nowNs();
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                         + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    close(out[0]);

    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        fail(QStringLiteral("%1 child failed (status %2)").arg(QString::fromStdString(arguments[1])).arg(status));
    long long exposed = 0, filled = 0;
    int games = -1;
    char platform[64] = {};
    if (std::sscanf(text.c_str(), "%lld %lld %d %63s", &exposed, &filled, &games, platform) != 4)
        fail(QStringLiteral("unreadable stamp from the child: %1").arg(QString::fromStdString(text)));
    return {(exposed - start) / 1e6, (filled - start) / 1e6, (end - start) / 1e6, cpuMs, games, platform};
}

struct Stats
{
    double min, median, max;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back()};
}

void printRow(const char *what, const Stats &s)
{
    std::printf("  %-24s min %7.1f   median %7.1f   max %7.1f ms\n", what, s.min, s.median, s.max);
}

std::string loadAverage()
{
    double load[3] = {};
    if (getloadavg(load, 3) != 3)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f, %.2f, %.2f", load[0], load[1], load[2]);
    return text;
}

int parent(int roms, int runs)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    QTemporaryDir temp;
    if (!temp.isValid())
        fail(QStringLiteral("no temporary folder"));
    const std::string program = makeProgramFolder(temp, roms).toStdString();
    // The same ROM folder, a program folder of its own whose store holds 100,000 plays.
    const std::string played = makeProgramFolder(temp, roms, QStringLiteral("played"), 100000).toStdString();
    const std::vector<std::string> bare{"--child", "bare"};
    const std::vector<std::string> controls{"--child", "controls"};
    const std::vector<std::string> launcher{"--child", "launcher", program};
    const std::vector<std::string> launcherPlayed{"--child", "launcher", played};

    std::printf("bench_startup: %d ROM files, %d runs of each (interleaved, after one warm-up each)\n",
                roms, runs);
    std::printf("load average before: %s\n", loadAverage().c_str());
    std::fflush(stdout);

    // The first start of each fills the page cache; it is not counted.
    const std::string platform = spawnChild(self, bare).platform;
    spawnChild(self, controls);
    for (const auto *arguments : {&launcher, &launcherPlayed}) {
        const int listed = spawnChild(self, *arguments).games;
        if (listed != roms)
            fail(QStringLiteral("the launcher listed %1 games, not %2").arg(listed).arg(roms));
    }

    struct Child
    {
        const char *name;
        const std::vector<std::string> &arguments;
        std::vector<double> exposed, filled, process, cpu;
    };
    Child children[] = {{"bare Qt window", bare, {}, {}, {}, {}},
                        {"same Qt controls", controls, {}, {}, {}, {}},
                        {"launcher", launcher, {}, {}, {}, {}},
                        {"launcher, 100,000 plays", launcherPlayed, {}, {}, {}, {}}};
    constexpr int kChildren = int(std::size(children));
    for (int i = 0; i < runs; ++i) {
        // Rotate which goes first, so none always follows another.
        for (int k = 0; k < kChildren; ++k) {
            Child &c = children[(i + k) % kChildren];
            const Run r = spawnChild(self, c.arguments);
            c.exposed.push_back(r.exposedMs);
            c.filled.push_back(r.filledMs);
            c.process.push_back(r.processMs);
            c.cpu.push_back(r.cpuMs);
        }
    }

    std::printf("platform: %s\n", platform.c_str());
    auto table = [&](const char *title, std::vector<double> Child::*figure) {
        std::printf("%s:\n", title);
        Stats s[kChildren];
        for (int k = 0; k < kChildren; ++k) {
            s[k] = stats(children[k].*figure);
            printRow(children[k].name, s[k]);
        }
        std::printf("  ratio of medians       launcher / bare %.2f   launcher / same controls %.2f   "
                    "same controls / bare %.2f   100,000 plays / none %.2f\n",
                    s[2].median / s[0].median, s[2].median / s[1].median, s[1].median / s[0].median,
                    s[3].median / s[2].median);
    };
    table("whole process (spawn to exit)", &Child::process);
    table("spawn to window exposed", &Child::exposed);
    std::printf("spawn to game list filled:\n");
    printRow("launcher", stats(children[2].filled));
    printRow("launcher, 100,000 plays", stats(children[3].filled));
    table("CPU time of the child (user + system)", &Child::cpu);
    std::printf("load average after: %s\n", loadAverage().c_str());
    return 0;
}

int positive(const char *text, const char *what)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > 10'000'000) {
        std::fprintf(stderr, "bench_startup: %s must be a positive number, not \"%s\"\n", what, text);
        std::exit(2);
    }
    return int(value);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        if (std::strcmp(argv[2], "bare") == 0)
            return bareChild(argc, argv);
        if (std::strcmp(argv[2], "controls") == 0)
            return controlsChild(argc, argv);
        if (std::strcmp(argv[2], "launcher") == 0 && argc >= 4)
            return launcherChild(argc, argv, QString::fromLocal8Bit(argv[3]));
        std::fprintf(stderr, "bench_startup: unknown child mode\n");
        return 2;
    }
    if (argc > 3 || (argc > 1 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: bench_startup [roms (3000)] [runs (20)]\n");
        return 2;
    }
    const int roms = argc > 1 ? positive(argv[1], "roms") : 3000;
    const int runs = argc > 2 ? positive(argv[2], "runs") : 20;
    return parent(roms, runs);
}
