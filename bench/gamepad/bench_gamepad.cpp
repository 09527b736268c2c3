// Times a pad's press to the selection moved: the real main window (offscreen) over `games`
// games, the details pane shown, driven by an SDL virtual pad as the launcher reads a real one
// (SDL loaded at run time, read every 16 ms). Each press of the D-pad's Down comes at a random
// moment of the reading's beat; measured from the press (the virtual pad's button set) to the
// list's selection changed, and from the press read (SDL's event of it, seen by an event watch
// as the reading pumps SDL's events) to the same, which is the launcher's own work. Median,
// 90th percentile and maximum over `presses` presses.
//
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/gamepad/bench_gamepad [games] [presses]

#include "launcher/GamepadDriver.h"
#include "launcher/frmPri.h"
#include "support/VirtualPad.h"
#include "widgets/FolderBrowser.h"
#include "widgets/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void runFor(qint64 nanoseconds, const QElapsedTimer &clock)
{
    const qint64 until = clock.nsecsElapsed() + nanoseconds;
    while (clock.nsecsElapsed() < until)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
}

void print(const char *what, std::vector<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double fraction) { return samples[std::size_t(fraction * double(samples.size() - 1))] / 1e6; };
    std::printf("%-44s median %6.2f ms   90%% %6.2f ms   max %6.2f ms\n", what, at(0.5), at(0.9),
                samples.back() / 1e6);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int presses = std::min(argc > 2 ? std::atoi(argv[2]) : 500, games - 1);

    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("roms")));
    for (int i = 0; i < games; ++i) {
        QFile rom(dir.filePath(QStringLiteral("roms/Game number %1.bin").arg(i, 5, 10, QLatin1Char('0'))));
        rom.open(QIODevice::WriteOnly);
        rom.write(QByteArray(64, char(i)));
    }
    QFile settings(dir.filePath(QStringLiteral("kelpa2600.ini")));
    settings.open(QIODevice::WriteOnly);
    settings.write("[General]\nLanguage=\nRomDir=roms\nShowDetails=1\n");
    settings.close();

    VirtualPad pad;
    QtPrompts prompts;
    QtFolderBrowser browser;
    frmPri window(LauncherEnvironment(dir.path(), prompts, browser));
    window.show();
    const Gamepads &pads = window.findChild<GamepadDriver *>(QStringLiteral("gamepadDriver"))->pads();
    while (!window.isGameListFilled() || pads.padCount() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    auto *list = window.findChild<QListWidget *>(QStringLiteral("lstGames"));
    list->setFocus();
    list->setCurrentRow(0);

    QElapsedTimer clock;
    clock.start();
    struct Stamps
    {
        const QElapsedTimer *clock;
        qint64 read = -1;
        qint64 moved = -1;
    } stamps{&clock};
    SDL_AddEventWatch(
        [](void *data, SDL_Event *event) {
            auto *s = static_cast<Stamps *>(data);
            if (event->type == SDL_CONTROLLERBUTTONDOWN && s->read < 0)
                s->read = s->clock->nsecsElapsed();
            return 1;
        },
        &stamps);
    QObject::connect(list, &QListWidget::itemSelectionChanged, [&] {
        if (stamps.moved < 0)
            stamps.moved = clock.nsecsElapsed();
    });
    std::vector<qint64> pressToMoved, readToMoved;
    runFor(100000000, clock);
    for (int i = 0; i < presses; ++i) {
        // A random moment of the 16 ms beat.
        runFor(QRandomGenerator::global()->bounded(16000000), clock);
        const int row = list->currentRow();
        stamps.read = stamps.moved = -1;
        const qint64 pressed = clock.nsecsElapsed();
        pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        while (stamps.moved < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        pad.release(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        if (list->currentRow() != row + 1) {
            std::fprintf(stderr, "press %d: row %d after %d\n", i, list->currentRow(), row);
            return 1;
        }
        pressToMoved.push_back(stamps.moved - pressed);
        readToMoved.push_back(stamps.moved - stamps.read);
        // Let go before the next press, read at the next beat.
        runFor(20000000, clock);
    }
    std::printf("%d games, %d presses of Down, the details pane shown\n", games, presses);
    print("press to selection moved:", pressToMoved);
    print("press read to selection moved:", readToMoved);
    return 0;
}
