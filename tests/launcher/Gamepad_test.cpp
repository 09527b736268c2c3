// The launcher driven by a pad (SDL's virtual pads): what each button does in the window, in a
// menu and in a dialog; no pad read while z26 runs, and a button held across the game's end
// ignored; the reading only after the window shows, Options > Gamepad, the buttons' line in
// the details pane; and SIGTERM still ends a launcher whose SDL runs.

#include "launcher/FindRig.h"
#include "launcher/GamepadDriver.h"
#include "launcher/TitlesView.h"
#include "support/VirtualPad.h"

#include <QApplication>
#include <QWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>

#include <csignal>

using namespace findtest;

namespace padwindow {

bool waitFor(const std::function<bool()> &done, int milliseconds = 10000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

Gamepads &padsOf(const frmPri &w)
{
    return w.findChild<GamepadDriver *>(QStringLiteral("gamepadDriver"))->pads();
}

// A button pressed and let go, each read at once (the timer reads the same way every 16 ms).
void tap(const frmPri &w, VirtualPad &pad, int button)
{
    pad.press(button);
    padsOf(w).poll();
    pad.release(button);
    padsOf(w).poll();
}

void tapAxis(const frmPri &w, VirtualPad &pad, int axis, Sint16 value, Sint16 rest)
{
    pad.setAxis(axis, value);
    padsOf(w).poll();
    pad.setAxis(axis, rest);
    padsOf(w).poll();
}

std::string activeEntry(const QMenu *menu)
{
    return menu->activeAction() ? menu->activeAction()->objectName().toStdString() : std::string();
}

int pickedRow(const frmPri &w)
{
    return gameList(w)->currentRow();
}

// Forty games, the window shown and reading the pad.
std::unique_ptr<frmPri> openForPad(LaunchRig &rig, const QByteArray &more = {})
{
    for (int i = 0; i < 40; ++i)
        rig.writeRom(QStringLiteral("Game %1.bin").arg(i, 2, 10, QLatin1Char('0')), romBytes(4096, i));
    auto w = rig.open(more);
    showAndActivate(*w);
    EXPECT_TRUE(waitFor([&] { return padsOf(*w).isRunning(); }));
    return w;
}

} // namespace padwindow

using namespace padwindow;

TEST(Gamepad, EachButtonDoesItsPartInTheWindow)
{
    LaunchRig rig;
    VirtualPad pad;
    auto w = openForPad(rig);
    ASSERT_EQ(padsOf(*w).padCount(), 1);
    gameList(*w)->setCurrentRow(0);
    auto *pane = child<QWidget>(w.get(), "paneDetails");
    const bool paneShown = !pane->isHidden();
    const int last = gameList(*w)->count() - 1;
    auto *options = child<QMenu>(w.get(), "mnuOpcoes");

    const struct
    {
        const char *what;
        std::function<void()> act;
        std::function<bool()> done;
    } cases[] = {
        {"D-pad down", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, [&] { return pickedRow(*w) == 1; }},
        {"stick down", [&] { tapAxis(*w, pad, SDL_CONTROLLER_AXIS_LEFTY, 32767, 0); }, [&] { return pickedRow(*w) == 2; }},
        {"D-pad up", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_DPAD_UP); }, [&] { return pickedRow(*w) == 1; }},
        {"right shoulder: a page down", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); },
         [&] { return pickedRow(*w) > 2; }},
        {"left shoulder: a page up", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER); },
         [&] { return pickedRow(*w) <= 1; }},
        {"right trigger: the last game", [&] { tapAxis(*w, pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, -32768); },
         [&] { return pickedRow(*w) == last; }},
        {"left trigger: the first game", [&] { tapAxis(*w, pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, -32768); },
         [&] { return pickedRow(*w) == 0; }},
        {"Y: the favourite", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_Y); },
         [&] { return starredGames(*w) == QStringList{"Game 00.bin"}; }},
        {"X: the details pane", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_X); },
         [&] { return pane->isHidden() == paneShown; }},
        {"Back: the titles view", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_BACK); },
         [&] { return titlesview::isShown(*w); }},
        {"Back again: the file names", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_BACK); },
         [&] { return !titlesview::isShown(*w) && gameList(*w)->hasFocus(); }},
        {"B: the filter emptied",
         [&] {
             filterBox(*w)->setText(QStringLiteral("Game 1"));
             tap(*w, pad, SDL_CONTROLLER_BUTTON_B);
         },
         [&] { return filterBox(*w)->text().isEmpty() && gameList(*w)->count() == 40; }},
        {"Start: the menu bar", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_START); },
         [&] { return QApplication::activePopupWidget() == child<QMenu>(w.get(), "mnuArquivo"); }},
        {"D-pad right in a menu: the next menu, at its first entry", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT); },
         [&] { return QApplication::activePopupWidget() == options && activeEntry(options) == "mnuDir"; }},
        {"D-pad down in a menu: the next entry", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN); },
         [&] { return activeEntry(options) == "mnuControles"; }},
        {"B in a menu: closed", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_B); },
         [&] { return !QApplication::activePopupWidget(); }},
        {"B again: out of the menu bar, the list keeps its game",
         [&] {
             if (w->menuBar()->hasFocus())
                 tap(*w, pad, SDL_CONTROLLER_BUTTON_B);
             tap(*w, pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
         },
         [&] { return gameList(*w)->hasFocus() && pickedRow(*w) == 1; }},
        {"A: the game plays", [&] { tap(*w, pad, SDL_CONTROLLER_BUTTON_A); },
         [&] { return rig.waitForLaunch() == rigArguments(rig.romDir() + QStringLiteral("/Game 01.bin")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_TRUE(waitFor(c.done));
    }
}

// The D-pad moves between a dialog's controls, X works the one with the focus, A is OK and
// B is Cancel; the dialog is reached through the menus with the pad alone.
TEST(Gamepad, InADialogTheDpadMovesAndAIsOkAndBIsCancel)
{
    LaunchRig rig;
    VirtualPad pad;
    auto w = openForPad(rig);
    const auto openVideoDialog = [&](const std::function<void(QWidget *)> &inside) {
        bool reached = false;
        tap(*w, pad, SDL_CONTROLLER_BUTTON_START);
        tap(*w, pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        // Options opens at Directories; Controllers, then Video.
        for (int i = 0; i < 2; ++i)
            tap(*w, pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        ASSERT_EQ(activeEntry(child<QMenu>(w.get(), "mnuOpcoes")), "mnuVideo");
        QTimer::singleShot(0, w.get(), [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            reached = dialog && dialog->objectName() == QLatin1String("frmVideo");
            // The A that opened it is let go while it shows.
            pad.release(SDL_CONTROLLER_BUTTON_A);
            padsOf(*w).poll();
            if (reached)
                inside(dialog);
            // Never left open: the test would hang in it.
            if (QApplication::activeModalWidget() == dialog && dialog)
                dialog->close();
        });
        pad.press(SDL_CONTROLLER_BUTTON_A);
        padsOf(*w).poll(); // the dialog's loop runs inside this read
        EXPECT_TRUE(reached);
    };
    const QByteArray before = rig.program.readSettings();

    // Down and Up walk the tab order; X ticks the box with the focus; B leaves without saving.
    openVideoDialog([&](QWidget *dialog) {
        QWidget *first = dialog->focusWidget();
        ASSERT_NE(first, nullptr);
        tap(*w, pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        EXPECT_NE(dialog->focusWidget(), first);
        tap(*w, pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
        EXPECT_EQ(dialog->focusWidget(), first);
        auto *box = child<QCheckBox>(dialog, "chkFullScreen");
        box->setFocus();
        const bool was = box->isChecked();
        tap(*w, pad, SDL_CONTROLLER_BUTTON_X);
        EXPECT_NE(box->isChecked(), was);
        tap(*w, pad, SDL_CONTROLLER_BUTTON_B);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(rig.program.readSettings(), before) << "Cancel saves nothing";

    // A is OK: the ticked box is saved.
    openVideoDialog([&](QWidget *dialog) {
        auto *box = child<QCheckBox>(dialog, "chkFullScreen");
        box->setFocus();
        tap(*w, pad, SDL_CONTROLLER_BUTTON_X);
        EXPECT_TRUE(box->isChecked());
        tap(*w, pad, SDL_CONTROLLER_BUTTON_A);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(rig.program.readSettings().contains("FullScreen=1")) << rig.program.readSettings().toStdString();
}

// From the start of a launch until z26 ends the launcher holds no pad and reads none; the A
// still held when the game ends does nothing until it is let go, nor does a held direction.
TEST(Gamepad, NoPadIsReadWhileZ26RunsAndAButtonHeldAcrossItsEndIsIgnored)
{
    LaunchRig rig;
    VirtualPad pad;
    auto w = openForPad(rig);
    Gamepads &pads = padsOf(*w);
    auto *launch = w->findChild<GameLaunch *>(QStringLiteral("gameLaunch"));
    int started = 0;
    bool readingAtStart = true;
    bool readingWhenZ26Started = true;
    QObject::connect(launch, &GameLaunch::starting, w.get(), [&] { readingAtStart = pads.isRunning(); });
    QObject::connect(launch, &GameLaunch::emulatorStarted, w.get(), [&] {
        ++started;
        readingWhenZ26Started = pads.isRunning() || pad.openAsController();
    });
    gameList(*w)->setCurrentRow(0);

    pad.press(SDL_CONTROLLER_BUTTON_A);
    pads.poll();
    ASSERT_FALSE(rig.waitForLaunch().isEmpty());
    EXPECT_FALSE(readingAtStart);
    EXPECT_FALSE(readingWhenZ26Started);
    EXPECT_FALSE(pads.isRunning());
    EXPECT_FALSE(pad.openAsController()) << "z26 has the pad to itself";

    // The player moves in the game; the launcher sees none of it.
    pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pads.poll();
    EXPECT_EQ(pickedRow(*w), 0);

    // The player quits the game with A and the D-pad still held.
    const QList<pid_t> games = rig.z26().pids();
    ASSERT_EQ(games.size(), 1);
    ::kill(games.first(), SIGTERM);
    ASSERT_TRUE(waitFor([&] { return pads.isRunning(); }));
    EXPECT_TRUE(pad.openAsController());
    pads.poll();
    pad.release(SDL_CONTROLLER_BUTTON_A);
    pad.release(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pads.poll();
    EXPECT_EQ(pickedRow(*w), 0) << "the held D-pad moved nothing";
    EXPECT_EQ(started, 1) << "the held A started the game again";

    // Let go and pressed again, they count.
    tap(*w, pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(pickedRow(*w), 1);
    tap(*w, pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(rig.waitForLaunch(), rigArguments(rig.romDir() + QStringLiteral("/Game 01.bin")));
    EXPECT_EQ(started, 2);
}

// A launch that fails gives the pad back at once (its message box is answered with it).
TEST(Gamepad, ALaunchThatFailsGivesThePadBack)
{
    LaunchRig rig;
    VirtualPad pad;
    auto w = openForPad(rig);
    gameList(*w)->setCurrentRow(0);
    QFile::remove(rig.romDir() + QStringLiteral("/Game 00.bin"));
    bool backInTheBox = false;
    rig.program.prompts.queueMessage(PromptAnswer::Ok);
    rig.program.prompts.onNextMessage([&] { backInTheBox = waitFor([&] { return padsOf(*w).isRunning(); }); });
    tap(*w, pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(backInTheBox);
    ASSERT_EQ(rig.program.prompts.calls().size(), 1);
    EXPECT_TRUE(rig.program.prompts.calls().first().text.contains(QLatin1String("Game 00.bin")));
}

TEST(Gamepad, PadsAreReadOnlyOnceTheWindowShows)
{
    LaunchRig rig;
    VirtualPad pad;
    rig.writeRom(QStringLiteral("Game.bin"), romBytes(4096, 1));
    auto w = rig.open();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(padsOf(*w).isRunning());
    EXPECT_FALSE(pad.openAsController());
    w->show();
    EXPECT_TRUE(waitFor([&] { return padsOf(*w).isRunning() && pad.openAsController(); }));
}

// Options > Gamepad turns the reading off at once and is kept as Gamepad in [General].
TEST(Gamepad, OptionsGamepadTurnsThePadsOffAndIsKept)
{
    LaunchRig rig;
    VirtualPad pad;
    {
        auto w = openForPad(rig);
        auto *entry = child<QAction>(w.get(), "mnuGamepad");
        ASSERT_TRUE(entry->isChecked());
        entry->trigger();
        EXPECT_FALSE(padsOf(*w).isRunning());
        EXPECT_FALSE(pad.openAsController());
        EXPECT_TRUE(rig.program.readSettings().contains("\nGamepad=0\n")) << rig.program.readSettings().toStdString();
        w->close();
    }
    {
        auto w = rig.program.openMainWindow();
        showAndActivate(*w);
        EXPECT_TRUE(waitFor([&] { return !child<QAction>(w.get(), "mnuGamepad")->isChecked(); }));
        EXPECT_FALSE(padsOf(*w).isRunning());
        child<QAction>(w.get(), "mnuGamepad")->trigger();
        EXPECT_TRUE(padsOf(*w).isRunning());
        EXPECT_TRUE(rig.program.readSettings().contains("\nGamepad=1\n"));
    }
}

// While a pad is connected, the details pane's last line says what the buttons do, in the
// language shown.
TEST(Gamepad, TheDetailsPaneSaysWhatTheButtonsDoWhileAPadIsConnected)
{
    LaunchRig rig;
    std::optional<VirtualPad> pad(std::in_place);
    auto w = openForPad(rig);
    auto *line = child<QLabel>(w.get(), "lblDetailsFootnote");
    EXPECT_FALSE(line->isHidden());
    EXPECT_TRUE(line->text().startsWith(QLatin1String("Gamepad: A play"))) << line->text().toStdString();
    child<QComboBox>(w.get(), "cboLang")->setCurrentIndex(child<QComboBox>(w.get(), "cboLang")->findData(QStringLiteral("Portugues")));
    EXPECT_TRUE(line->text().startsWith(QLatin1String("Gamepad: A jogar"))) << line->text().toStdString();
    EXPECT_EQ(child<QAction>(w.get(), "mnuGamepad")->text(), QStringLiteral("&Gamepad"));
    pad.reset();
    padsOf(*w).poll();
    EXPECT_TRUE(line->isHidden());
}

// SDL sets no signal handler of its own: SIGTERM ends the launcher as it always has.
TEST(Gamepad, SigtermStillEndsTheLauncherWhileSdlRuns)
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("kelpa2600"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELPA_PROGRAM_DIR "/kelpa2600"), program));
    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), folder.path());
    launcher.setProcessEnvironment(environment);
    launcher.setProcessChannelMode(QProcess::SeparateChannels);
    launcher.start(program, {});
    ASSERT_TRUE(launcher.waitForStarted());
    QByteArray said;
    QDeadlineTimer deadline(30000);
    while (!said.contains("Reading pads with SDL") && !deadline.hasExpired()
           && launcher.state() == QProcess::Running) {
        launcher.waitForReadyRead(100);
        said += launcher.readAllStandardError();
    }
    ASSERT_TRUE(said.contains("Reading pads with SDL")) << said.toStdString();
    ::kill(pid_t(launcher.processId()), SIGTERM);
    ASSERT_TRUE(launcher.waitForFinished(10000)) << "SIGTERM did not end the launcher";
    EXPECT_EQ(launcher.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(launcher.exitCode(), SIGTERM);
}
