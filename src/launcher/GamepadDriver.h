#pragma once
// The pads drive the main window (Gamepads reads them) the way its keyboard and menus do, so
// every list, menu and dialog behaves as it does for a keyboard user:
//  - in the window, the D-pad and the stick move in the game view shown (the list or the
//    tree, which takes the focus), the shoulders a page, the triggers to the first and the last
//    game, A is Enter (plays), B empties the filter, X shows or hides the details pane, Y marks
//    the favourite, Back switches file names and titles (through the menu entries), Start opens
//    the menu bar;
//  - in an open menu, the D-pad moves, A picks, B and Start close it;
//  - in a dialog, the D-pad moves between its controls (Tab and Shift+Tab), A is Enter (OK,
//    or the button that has the focus), B is Cancel, X is Space (ticks a box, opens a list,
//    presses the button that has the focus).
// The pads are read only once the window has shown its first frame and filled its first list
// (never on the start-up path), while Options > Gamepad is on, and never from the start of a launch until its z26
// ends or the launch fails: z26 has the pads to itself. While a pad is connected, the details
// pane says what the buttons do.

#include "gamepad/Gamepads.h"

#include <QObject>
#include <QPointer>

class GameDetails;
class GameLaunch;
class QAction;
class QMainWindow;
class QMenu;
class QWidget;
struct IniSettings;
struct LanguageTexts;

class GamepadDriver : public QObject
{
    Q_OBJECT
public:
    // `settings` and `texts` are read once the window shows, and again on retranslate().
    GamepadDriver(QMainWindow &window, GameDetails &details, const IniSettings &settings,
                  const LanguageTexts &texts);

    // Options > Gamepad at the end of `options`; ticked as the settings say once the window
    // shows (see enabledBy).
    QAction *addMenuEntry(QMenu &options);
    // Only "0" turns the pads off: a file without the key, or with a damaged one, keeps them.
    static bool enabledBy(const QString &setting);

    // No pad is read from the start of each of its launches until that z26 ends or the
    // launch fails. Followed before anything else does (the window's message boxes), the
    // pads are back for the box that tells of a failure or of a z26 that stopped at once.
    void followLaunch(const GameLaunch &launch);
    void setEnabled(bool on);
    // The texts changed (another language).
    void retranslate();

    // The window's game list is filled. The pads are read once its first list is in and its
    // first frame shown: the start-up is over then.
    void listFilled();

    Gamepads &pads() { return m_pads; }
    // Does what `action` asks of the open menu, else the dialog, else the window.
    void perform(PadAction action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();
    void inWindow(PadAction action);
    void inMenu(QWidget *menu, PadAction action);
    void inDialog(QWidget *dialog, PadAction action);
    QWidget *shownGameView() const;
    void trigger(const char *entry) const;
    void showHint();
    void startUpMaybeOver();
    void startUpOver();

    QMainWindow &m_window;
    QPointer<GameDetails> m_details;
    const IniSettings &m_settings;
    const LanguageTexts &m_texts;
    Gamepads m_pads;
    QAction *m_entry = nullptr;
    QPointer<const GameLaunch> m_launch;
    bool m_enabled = true;
    bool m_exposed = false;    // the window has shown its first frame
    bool m_listFilled = false; // and filled its first list
    bool m_startUpOver = false;      // so the start-up is over
    bool m_launching = false; // from a launch's start to z26 started or the launch failed
};
