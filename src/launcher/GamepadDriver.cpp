/*
 * Turns each pad action from Gamepads into the key presses, clicks or menu triggers a keyboard
 * user would make. The action goes to the open popup menu first, else to the modal dialog, else to
 * the main window's game view and menus. Whether the pads are read at all depends on state the
 * class keeps: both the window's first expose and its first filled list must have been seen, the
 * Options entry must be ticked, and no launch may be starting or have an emulator running. The
 * window event filter, listFilled and the launch signals all end in update(), which starts or
 * stops the pads.
 */
#include "launcher/GamepadDriver.h"

#include "launch/GameLaunch.h"
#include "launcher/GameDetails.h"
#include "localisation/LanguageTexts.h"
#include "settings/IniSettings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

// A key pressed and let go, as the keyboard sends it to the widget with the focus.
void sendKey(QWidget *to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Held in a QPointer because handling the press can destroy the target (Return on a dialog's
    // OK, say); the release is then skipped instead of being sent to a freed widget.
    const QPointer<QWidget> target(to);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

// The key of a move; 0 for the actions that are no move.
int moveKey(PadAction action)
{
    // Only the eight moves map to a key. Accept, Back, Menu and the rest give 0, which callers
    // test as false so they can choose a key of their own.
    switch (action) {
    case PadAction::Up: return Qt::Key_Up;
    case PadAction::Down: return Qt::Key_Down;
    case PadAction::Left: return Qt::Key_Left;
    case PadAction::Right: return Qt::Key_Right;
    case PadAction::PageUp: return Qt::Key_PageUp;
    case PadAction::PageDown: return Qt::Key_PageDown;
    case PadAction::First: return Qt::Key_Home;
    case PadAction::Last: return Qt::Key_End;
    default: return 0;
    }
}

// The widget that should get a key in a popup or dialog: its focus widget, or the window itself
// when nothing in it has the focus, so a key is never sent to null.
QWidget *focusIn(QWidget *window)
{
    QWidget *focus = window->focusWidget();
    return focus ? focus : window;
}

// A dialog's Cancel: its button box's, else the classic dialogs' cmdCancel.
QAbstractButton *cancelButton(QWidget *dialog)
{
    // Button boxes are searched first, and the first visible, enabled button with the reject role
    // wins. A hidden or disabled Cancel is passed over, so B does nothing the mouse could not do.
    for (const QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>()) {
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == QDialogButtonBox::RejectRole && button->isVisible() && button->isEnabled())
                return button;
        }
    }
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"));
    return cancel && cancel->isVisible() && cancel->isEnabled() ? cancel : nullptr;
}

} // namespace

// Parented to the window, so it is deleted with it. m_details is a QPointer, so showHint skips a
// details pane that no longer exists.
GamepadDriver::GamepadDriver(QMainWindow &window, GameDetails &details, const IniSettings &settings,
                             const LanguageTexts &texts)
    : QObject(&window)
    , m_window(window)
    , m_details(&details)
    , m_settings(settings)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("gamepadDriver"));
    // Every pad action goes through perform, and plugging in or pulling out a pad rewrites the
    // footnote.
    connect(&m_pads, &Gamepads::action, this, &GamepadDriver::perform);
    connect(&m_pads, &Gamepads::padsChanged, this, &GamepadDriver::showHint);
    // The window's Show is watched so eventFilter can then watch its window handle, whose Expose
    // marks the first frame.
    window.installEventFilter(this);
}

QAction *GamepadDriver::addMenuEntry(QMenu &options)
{
    // The entry starts from m_enabled, which stays true until startUpOver reads the settings and
    // ticks the entry again.
    m_entry = options.addAction(m_texts.String300);
    m_entry->setObjectName(QStringLiteral("mnuGamepad"));
    m_entry->setCheckable(true);
    m_entry->setChecked(m_enabled);
    // Toggling the entry calls setEnabled, which re-checks the entry only when it differs, so the
    // two never call each other without end.
    connect(m_entry, &QAction::toggled, this, &GamepadDriver::setEnabled);
    return m_entry;
}

bool GamepadDriver::enabledBy(const QString &setting)
{
    // Whitespace is trimmed first, so " 0 " turns the pads off, while "", "1" or "no" leave them
    // on.
    return setting.trimmed() != QLatin1String("0");
}

void GamepadDriver::followLaunch(const GameLaunch &launch)
{
    // A QPointer, so update() counts running emulators only while the launch object still exists.
    m_launch = &launch;
    // m_launching keeps the pads stopped from the starting signal until the emulator has started
    // or the launch has failed, whatever runningEmulators() returns in between.
    connect(&launch, &GameLaunch::starting, this, [this] {
        m_launching = true;
        update();
    });
    connect(&launch, &GameLaunch::emulatorStarted, this, [this] {
        m_launching = false;
        update();
    });
    connect(&launch, &GameLaunch::failed, this, [this] {
        m_launching = false;
        update();
    });
    // The z26 that ended is no longer counted.
    connect(&launch, &GameLaunch::emulatorEndedEarly, this, &GamepadDriver::update);
    // An ended emulator lowers runningEmulators(), so update() runs again and restarts the pads
    // once none is left.
    connect(&launch, &GameLaunch::emulatorEnded, this, &GamepadDriver::update);
}

void GamepadDriver::setEnabled(bool on)
{
    // Set before the entry is ticked, so the second setEnabled that the toggled signal makes finds
    // the entry already matching.
    m_enabled = on;
    if (m_entry && m_entry->isChecked() != on)
        m_entry->setChecked(on);
    // Turning the pads on before the start-up is over still reads no pad, because update() also
    // needs m_startUpOver.
    update();
}

void GamepadDriver::retranslate()
{
    if (m_entry)
        m_entry->setText(m_texts.String300);
    // The footnote is language text too, so it is rewritten.
    showHint();
}

void GamepadDriver::showHint()
{
    // An empty text clears the footnote while no pad is connected.
    if (m_details)
        m_details->setFootnote(m_pads.padCount() > 0 ? m_texts.String301 : QString());
}

void GamepadDriver::listFilled()
{
    // std::exchange returns the old flag, so only the first filled list counts and every later one
    // returns here.
    if (std::exchange(m_listFilled, true))
        return;
    startUpMaybeOver();
}

bool GamepadDriver::eventFilter(QObject *watched, QEvent *event)
{
    // Once the window is shown, its first expose paints its first frame.
    if (watched == &m_window && event->type() == QEvent::Show && !m_exposed) {
        // The first expose is caught on the handle rather than on the widget, and m_exposed keeps
        // this branch from running after it.
        if (QWindow *handle = m_window.windowHandle())
            handle->installEventFilter(this);
    } else if (watched == m_window.windowHandle() && event->type() == QEvent::Expose && !m_exposed
               && m_window.windowHandle()->isExposed()) {
        // Both filters are removed once the first frame has been seen, so no later event passes
        // through here.
        m_window.windowHandle()->removeEventFilter(this);
        m_window.removeEventFilter(this);
        m_exposed = true;
        startUpMaybeOver();
    }
    return QObject::eventFilter(watched, event);
}

// Called once by listFilled and once by the first expose. Whichever comes second finds both flags
// true and schedules startUpOver, so it runs exactly once.
void GamepadDriver::startUpMaybeOver()
{
    // Queued: whatever else waits for the same moment goes first.
    if (m_exposed && m_listFilled)
        QTimer::singleShot(0, this, &GamepadDriver::startUpOver);
}

void GamepadDriver::startUpOver()
{
    // From here on the settings decide: a tick the user made on the entry before this point is
    // overwritten by iniGamepad.
    m_startUpOver = true;
    m_enabled = enabledBy(m_settings.iniGamepad);
    if (m_entry)
        m_entry->setChecked(m_enabled);
    // Sets the entry's text and the footnote now that the start-up is over.
    retranslate();
    update();
}

void GamepadDriver::update()
{
    // Example: enabled, start-up over, m_launching false and no emulator running gives gameRunning
    // false, and the pads start; one running emulator stops them.
    const bool gameRunning = m_launching || (m_launch && m_launch->runningEmulators() > 0);
    if (m_enabled && m_startUpOver && !gameRunning)
        m_pads.start();
    else
        m_pads.stop();
}

void GamepadDriver::perform(PadAction action)
{
    // A popup menu is checked before a modal dialog, so a menu opened over a dialog receives the
    // action.
    if (QWidget *menu = QApplication::activePopupWidget())
        inMenu(menu, action);
    else if (QWidget *dialog = QApplication::activeModalWidget())
        inDialog(dialog, action);
    else
        inWindow(action);
}

QWidget *GamepadDriver::shownGameView() const
{
    // The tree is tried before the list, and the first view that is not hidden is the one shown.
    for (const char *name : {"treGames", "lstGames"}) {
        auto *view = m_window.findChild<QAbstractItemView *>(QLatin1String(name));
        if (view && !view->isHidden())
            return view;
    }
    return nullptr;
}

void GamepadDriver::trigger(const char *entry) const
{
    // A disabled entry is skipped, so a pad cannot do what the greyed-out menu entry forbids.
    if (auto *action = m_window.findChild<QAction *>(QLatin1String(entry)); action && action->isEnabled())
        action->trigger();
}

void GamepadDriver::inWindow(PadAction action)
{
    // The menu bar walked from the keyboard (Escape out of a menu leaves it so).
    if (auto *bar = qobject_cast<QMenuBar *>(m_window.focusWidget()); bar && bar->hasFocus()) {
        // While the bar has the focus, every action goes to the bar, and the return below stops it
        // from also reaching the game view.
        if (action == PadAction::Back || action == PadAction::Menu)
            sendKey(bar, Qt::Key_Escape);
        else if (action == PadAction::Accept)
            sendKey(bar, Qt::Key_Return);
        else if (const int key = moveKey(action))
            sendKey(bar, key);
        return;
    }
    // Moves and Accept share this path: with key 0, Accept becomes Return.
    if (const int key = moveKey(action); key || action == PadAction::Accept) {
        QWidget *view = shownGameView();
        if (!view || !view->isEnabled())
            return;
        // The focus moves to the view, so a filter box that held it no longer gets the keyboard.
        if (m_window.focusWidget() != view)
            view->setFocus(Qt::OtherFocusReason);
        sendKey(view, key ? key : Qt::Key_Return);
        return;
    }
    switch (action) {
    case PadAction::Back:
        // As Escape in the filter box: emptied, and the list has the keys again.
        if (auto *filter = m_window.findChild<QLineEdit *>(QStringLiteral("txtFilter")); filter && !filter->text().isEmpty())
            sendKey(filter, Qt::Key_Escape);
        return;
    case PadAction::Details:
        trigger("mnuDetails");
        return;
    case PadAction::Favourite:
        trigger("mnuFavourite");
        return;
    case PadAction::SwitchView:
        trigger("mnuTitles");
        return;
    case PadAction::Menu: {
        // Start makes the first visible, enabled menu the bar's active one. Hidden or disabled
        // menus are passed over, and a bar with none does nothing.
        QMenuBar *bar = m_window.menuBar();
        for (QAction *menu : bar->actions()) {
            if (menu->isVisible() && menu->isEnabled()) {
                bar->setActiveAction(menu);
                return;
            }
        }
        return;
    }
    default:
        return;
    }
}

void GamepadDriver::inMenu(QWidget *menu, PadAction action)
{
    // Keys go to the menu's focus widget, or to the menu itself when nothing in it has the focus.
    QWidget *to = focusIn(menu);
    if (const int key = moveKey(action)) {
        sendKey(to, key);
        return;
    }
    switch (action) {
    case PadAction::Accept:
        sendKey(to, Qt::Key_Return);
        return;
    case PadAction::Back:
        sendKey(to, Qt::Key_Escape);
        return;
    case PadAction::Menu:
        // Every menu open closes, as Start toggles the menu bar.
        for (int open = 0; open < 8; ++open) {
            // The active popup is asked for again after each close, so the loop goes down through
            // the open menus and stops once none is left.
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup)
                break;
            popup->close();
        }
        return;
    default:
        return;
    }
}

void GamepadDriver::inDialog(QWidget *dialog, PadAction action)
{
    // Up and Left step backwards through the focus chain and Down and Right step forwards, as
    // Shift+Tab and Tab do. The other moves fall through to their own keys at the end.
    QWidget *to = focusIn(dialog);
    switch (action) {
    case PadAction::Up:
    case PadAction::Left:
        // Backtab is sent with Shift, as the keyboard sends it.
        sendKey(to, Qt::Key_Backtab, Qt::ShiftModifier);
        return;
    case PadAction::Down:
    case PadAction::Right:
        sendKey(to, Qt::Key_Tab);
        return;
    case PadAction::Accept:
        sendKey(to, Qt::Key_Return);
        return;
    case PadAction::Details:
        sendKey(to, Qt::Key_Space);
        return;
    case PadAction::Back:
        // A message box knows its own way out (Escape picks its Cancel, No or only button).
        if (qobject_cast<QMessageBox *>(dialog))
            sendKey(dialog, Qt::Key_Escape);
        else if (QAbstractButton *cancel = cancelButton(dialog))
            cancel->click();
        else if (auto *plain = qobject_cast<QDialog *>(dialog))
            plain->reject();
        return;
    default:
        // PageUp, PageDown, First and Last reach the focused control as their own keys; any other
        // action does nothing.
        if (const int key = moveKey(action))
            sendKey(to, key);
        return;
    }
}
