// Times one keystroke of the filter box over collections of 3,000 and 100,000 games, typing
// "river raid" a letter at a time and then erasing it with Backspace:
//  - match: GameFilter over the names alone (the core's part of a keystroke);
//  - keystroke: the key sent to the real main window's filter box, until the list holds the
//    games shown and the count is set (ShownGames fills the list anew);
//  - with paint: the same, plus the event-loop turn that paints the window;
//  - grouped: the same with titles shown, the games grouped (GameGroups) in the titles view's
//    tree; with no software list here every file is a game of its own, the most rows;
//  - floor: a bare QListWidget emptied and filled with the rows of the largest change (all the
//    games after the first letter, and all of them again after the last is erased), measured
//    in the same run: what any keystroke that changes that many rows costs at least here.
// Medians and maxima over the keystrokes, in wall and thread CPU time. On a loaded machine
// compare the keystroke's maximum with the floor rather than with a fixed figure.
//
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/filter/bench_filter [rounds]

#include "games/GameFilter.h"
#include "launcher/frmPri.h"
#include "widgets/FolderBrowser.h"
#include "widgets/Prompts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <time.h>
#include <vector>

namespace {

double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Names like a fan's collection: two to four title words, now and then a tag, four endings;
// "River Raid" among them a few times.
QStringList collection(int count)
{
    static const char *const words[] = {
        "Air", "Raid", "River", "Moscow", "Space", "Invaders", "Pitfall", "Adventure", "Combat",
        "Asteroids", "Missile", "Command", "Yars", "Revenge", "Enduro", "Freeway", "Kaboom",
        "Frogger", "Donkey", "Kong", "Berzerk", "Breakout", "Demon", "Attack", "Atlantis", "Cosmic",
        "Ark", "Chopper", "Hero", "Keystone", "Kapers", "Megamania", "Solaris", "Star", "Warlords",
        "Defender", "Galaxian", "Joust", "Jungle", "Hunt", "Haunted", "House", "Night", "Driver",
        "Ice", "Hockey", "Tennis", "Boxing", "Skiing", "Bowling", "Golf", "Basketball", "Soccer",
        "Video", "Chess", "Checkers", "Maze", "Craze", "Outlaw", "Canyon", "Bomber", "Dragster",
        "Surround", "Street", "Racer", "Flag", "Capture", "Circus", "Atari", "Super", "Cobra",
        "Turmoil", "Venture", "Vanguard", "Phoenix", "Zaxxon", "Centipede", "Millipede", "Tempest",
    };
    static const char *const tags[] = {"", "", "", "", " (PAL)", " (Hack)", " (Homebrew)", " (1982)", " [b1]"};
    static const char *const endings[] = {".bin", ".a26", ".zip", ".7z"};
    std::mt19937 random(count);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QString name;
        if (i % 997 == 0) {
            name = QStringLiteral("River Raid");
        } else {
            const int length = 2 + int(random() % 3);
            for (int w = 0; w < length; ++w)
                name += (w ? QStringLiteral(" ") : QString()) + QLatin1String(words[random() % std::size(words)]);
        }
        name += QLatin1String(tags[random() % std::size(tags)]) + QStringLiteral(" %1").arg(i)
                + QLatin1String(endings[random() % std::size(endings)]);
        names << name;
    }
    return names;
}

struct Figures
{
    std::vector<double> wall, cpu;
    void add(double w, double c) { wall.push_back(w); cpu.push_back(c); }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    static double most(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    void print(const char *what, int files) const
    {
        std::printf("%7d  %-22s %8.2f %8.2f   %8.2f %8.2f\n", files, what, median(wall), most(wall), median(cpu),
                    most(cpu));
        std::fflush(stdout);
    }
};

const QString kTyped = QStringLiteral("river raid");

void timeMatch(const QStringList &names, int rounds, Figures &typing, Figures &erasing)
{
    for (int round = 0; round < rounds; ++round) {
        for (int n = 1; n <= 2 * kTyped.size(); ++n) {
            const int length = n <= kTyped.size() ? n : 2 * kTyped.size() - n;
            QElapsedTimer clock;
            clock.start();
            const double cpu0 = cpuMs();
            const QStringList shown = GameFilter(kTyped.left(length)).filtered(names);
            (n <= kTyped.size() ? typing : erasing).add(clock.nsecsElapsed() / 1e6, cpuMs() - cpu0);
            if (shown.isEmpty() && length == 0)
                std::printf("nothing shown?\n");
        }
    }
}

void press(QWidget *box, Qt::Key key, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &up);
}

// The bare list widget refilled from the rows after the first letter to all rows and back,
// its names side by side in memory as the window keeps them.
void timeFloor(const QStringList &scattered, int rounds, Figures &floor)
{
    QStringList names;
    for (const QString &name : scattered)
        names.append(QString(name.constData(), name.size()));
    const QStringList first = GameFilter(kTyped.left(1)).filtered(names);
    QListWidget list;
    list.setUniformItemSizes(true);
    list.addItems(names);
    for (int round = 0; round < rounds; ++round) {
        for (const QStringList *rows : {&first, static_cast<const QStringList *>(&names)}) {
            QElapsedTimer clock;
            clock.start();
            const double cpu0 = cpuMs();
            list.setUpdatesEnabled(false);
            list.clear();
            list.addItems(*rows);
            list.setUpdatesEnabled(true);
            floor.add(clock.nsecsElapsed() / 1e6, cpuMs() - cpu0);
        }
    }
}

void timeWindow(QApplication &app, frmPri &window, int rounds, Figures &typing, Figures &erasing,
                Figures &painted)
{
    auto *box = window.findChild<QLineEdit *>(QStringLiteral("txtFilter"));
    auto *names = window.findChild<QListWidget *>(QStringLiteral("lstGames"));
    auto *tree = window.findChild<QAbstractItemView *>(QStringLiteral("treGames"));
    QAbstractItemView *list = names->isHidden() ? tree : names;
    box->setFocus();
    for (int round = 0; round < rounds; ++round) {
        for (int n = 1; n <= 2 * kTyped.size(); ++n) {
            const bool typingOn = n <= kTyped.size();
            QElapsedTimer clock;
            clock.start();
            const double cpu0 = cpuMs();
            if (typingOn)
                press(box, Qt::Key(kTyped.at(n - 1).toUpper().unicode()), kTyped.mid(n - 1, 1));
            else
                press(box, Qt::Key_Backspace, QString());
            (typingOn ? typing : erasing).add(clock.nsecsElapsed() / 1e6, cpuMs() - cpu0);
            list->viewport()->update();
            app.processEvents();
            painted.add(clock.nsecsElapsed() / 1e6, cpuMs() - cpu0);
        }
        if (!box->text().isEmpty())
            std::printf("the filter box holds '%s'\n", qPrintable(box->text()));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir programFolder;
    QtPrompts prompts;
    QtFolderBrowser browser;
    frmPri window(LauncherEnvironment{programFolder.path(), prompts, browser});
    window.resize(1024, 700);
    window.show();
    app.processEvents();

    std::printf("\"%s\" typed a letter at a time, then erased; ms per keystroke\n", qPrintable(kTyped));
    std::printf("%7s  %-22s %8s %8s   %8s %8s\n", "games", "", "median", "max", "cpu med", "cpu max");
    for (int files : {3000, 100000}) {
        const QStringList names = collection(files);
        Figures matchTyping, matchErasing;
        timeMatch(names, rounds, matchTyping, matchErasing);
        matchTyping.print("match, typing", files);
        matchErasing.print("match, erasing", files);

        QTemporaryDir roms;
        for (const QString &name : names)
            QFile(roms.filePath(name)).open(QIODevice::WriteOnly);
        window.ini.iniRomDir = roms.path();
        window.AtualizaLista();
        while (!window.isGameListFilled())
            app.processEvents(QEventLoop::WaitForMoreEvents);
        const int listed = window.findChild<QListWidget *>(QStringLiteral("lstGames"))->count();
        if (listed != files)
            std::printf("listed %d of %d\n", listed, files);
        Figures typing, erasing, painted;
        timeWindow(app, window, rounds, typing, erasing, painted);
        typing.print("keystroke, typing", files);
        erasing.print("keystroke, erasing", files);
        painted.print("keystroke with paint", files);
        // The same in the titles view: games grouped, rows in the titles' order.
        auto *titles = window.findChild<QAction *>(QStringLiteral("mnuTitles"));
        titles->trigger();
        Figures titledTyping, titledErasing, titledPainted;
        timeWindow(app, window, rounds, titledTyping, titledErasing, titledPainted);
        titledTyping.print("grouped, typing", files);
        titledErasing.print("grouped, erasing", files);
        titledPainted.print("grouped with paint", files);
        titles->trigger();
        Figures floor;
        timeFloor(names, rounds, floor);
        floor.print("floor: list refilled", files);
    }
    return 0;
}
