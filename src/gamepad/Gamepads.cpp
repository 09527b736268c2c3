/*
 * Reads game pads through an SDL library loaded on demand and turns their input into PadAction
 * signals. start() brings up SDL's joystick and game-controller subsystems, opens every device
 * present and starts a timer. Each timer tick runs poll(), which drains SDL's event queue into
 * per-pad PadInput objects, lets them send due repeats, and then hands the queued actions out one
 * by one. All pads append to the one m_pending list through their sinks, so actions from several
 * pads go out in the order they arose. stop() undoes start() and drops whatever is still queued.
 */
#include "gamepad/Gamepads.h"

#include "gamepad/PadInput.h"
#include "gamepad/SdlLibrary.h"

#include <QLoggingCategory>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcGamepad, "kelpa.gamepad", QtInfoMsg)

namespace {

constexpr int kPollMs = 16;

// Dereferenced without a check; it is reached only from stop, poll and the pad open and close
// paths, which all run after start() obtained the library.
const SdlLibrary &sdl()
{
    return *SdlLibrary::load();
}

// Only these twelve controller buttons become PadButtons; stick clicks and any other button give
// nullopt and are ignored.
std::optional<PadButton> buttonOf(int controllerButton)
{
    switch (controllerButton) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
    }
}

// The right stick's axes give nullopt, so only the left stick and the two triggers are read.
std::optional<PadAxis> axisOf(int controllerAxis)
{
    switch (controllerAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
    }
}

// A plain joystick's first two buttons are A and B.
std::optional<PadButton> joystickButtonOf(int button)
{
    if (button == 0)
        return PadButton::A;
    if (button == 1)
        return PadButton::B;
    return std::nullopt;
}

std::optional<PadAxis> joystickAxisOf(int axis)
{
    if (axis == 0)
        return PadAxis::LeftX;
    if (axis == 1)
        return PadAxis::LeftY;
    return std::nullopt;
}

// A hat's position as the D-pad buttons it holds.
std::array<bool, 4> hatButtons(Uint8 hat)
{
    return {bool(hat & SDL_HAT_UP), bool(hat & SDL_HAT_DOWN), bool(hat & SDL_HAT_LEFT), bool(hat & SDL_HAT_RIGHT)};
}

// Entry i names the same direction as element i of hatButtons, so the loops over 0..3 pair each
// hat bit with its D-pad button.
constexpr PadButton kHatOrder[] = {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight};

} // namespace

// One open device: the SDL instance id it is found by, exactly one of controller or joystick once
// opened, and a PadInput whose sink appends into the owning Gamepads' m_pending, which the Pad
// must therefore not outlive.
struct Gamepads::Pad
{
    Pad(SDL_JoystickID id, QList<PadAction> &pending)
        : id(id)
        , input([&pending](PadAction action) { pending.append(action); })
    {
    }

    SDL_JoystickID id;
    SDL_GameController *controller = nullptr; // a pad with a mapping
    SDL_Joystick *joystick = nullptr;         // any other
    PadInput input;
    Uint8 hat = SDL_HAT_CENTERED;
};

Gamepads::Gamepads(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("gamepads"));
    m_started.start();
    m_clock = [this] { return m_started.elapsed(); };
    m_timer.setInterval(kPollMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Gamepads::poll);
}

// Nobody is told: the receivers may be going too.
Gamepads::~Gamepads()
{
    blockSignals(true);
    stop();
}

void Gamepads::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

// A second call while running returns true at once. m_running is set only after the subsystems
// start, so a failure leaves nothing to undo.
bool Gamepads::start()
{
    if (m_running)
        return true;
    QString why;
    const SdlLibrary *library = SdlLibrary::load(&why);
    if (!library) {
        // Each failure branch has its own static flag, so each kind of failure is logged once per
        // process however often start() is retried.
        static bool told = false;
        if (!std::exchange(told, true))
            qCInfo(lcGamepad).noquote() << "No pads: SDL 2 could not be loaded:" << why;
        return false;
    }
    // SDL would otherwise turn SIGINT and SIGTERM into a quit event no one reads.
    library->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (library->SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        // Tried again after every game; told once.
        static bool told = false;
        if (!std::exchange(told, true))
            qCWarning(lcGamepad).noquote() << "No pads: SDL's game controllers did not start:"
                                           << library->SDL_GetError();
        return false;
    }
    m_running = true;
    // What was left from before the last stop is not news.
    library->SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1);
    // These are device indices; openPad skips any device whose instance id is already open.
    for (int i = 0, n = library->SDL_NumJoysticks(); i < n; ++i)
        openPad(i);
    m_timer.start();
    qCInfo(lcGamepad).noquote() << "Reading pads with SDL" << library->version() << "-" << padCount() << "open";
    countChanged(0);
    return true;
}

// The timer stops and the queue is cleared first, so no action from this reading is delivered
// after it ends. Each pad is closed through the API that opened it before the subsystems quit.
void Gamepads::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_timer.stop();
    m_pending.clear();
    const int before = padCount();
    for (const auto &pad : m_pads) {
        if (pad->controller)
            sdl().SDL_GameControllerClose(pad->controller);
        else
            sdl().SDL_JoystickClose(pad->joystick);
    }
    m_pads.clear();
    sdl().SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    qCInfo(lcGamepad) << "Stopped reading pads";
    countChanged(before);
}

// One timestamp serves every event and tick of this read. The pad count is compared before and
// after, so a pad pulled and replugged within the same read raises no padsChanged. Actions go out
// only after all events and repeats have been handled.
void Gamepads::poll()
{
    if (!m_running)
        return;
    const int before = padCount();
    const qint64 now = m_clock();
    sdl().SDL_PumpEvents();
    SDL_Event event;
    while (sdl().SDL_PollEvent(&event))
        handle(event, now);
    for (const auto &pad : m_pads)
        pad->input.tick(now);
    countChanged(before);
    deliver();
}

// Each action is removed before it is emitted, so a nested poll from a receiver's dialog cannot
// hand the same action out twice.
void Gamepads::deliver()
{
    // A receiver may stop the reading (a game starting), or read again inside a dialog.
    while (m_running && !m_pending.isEmpty())
        Q_EMIT action(m_pending.takeFirst());
}

void Gamepads::countChanged(int before)
{
    if (padCount() != before)
        Q_EMIT padsChanged(padCount());
}

Gamepads::Pad *Gamepads::find(int instanceId) const
{
    const auto it = std::find_if(m_pads.begin(), m_pads.end(), [instanceId](const auto &pad) { return pad->id == instanceId; });
    return it == m_pads.end() ? nullptr : it->get();
}

// Takes a device index, not an instance id. A negative id, or one already open, is skipped; if the
// open fails, the pad is discarded with a warning.
void Gamepads::openPad(int deviceIndex)
{
    const SdlLibrary &s = sdl();
    const SDL_JoystickID id = s.SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || find(id))
        return;
    auto pad = std::make_unique<Pad>(id, m_pending);
    if (s.SDL_IsGameController(deviceIndex))
        pad->controller = s.SDL_GameControllerOpen(deviceIndex);
    else
        pad->joystick = s.SDL_JoystickOpen(deviceIndex);
    if (!pad->controller && !pad->joystick) {
        qCWarning(lcGamepad).noquote() << "A pad could not be opened:" << s.SDL_GetError();
        return;
    }
    // What it holds right now: held controls wait for their release.
    s.SDL_JoystickUpdate();
    std::array<bool, int(PadButton::Count)> buttons{};
    std::array<int, int(PadAxis::Count)> axes{};
    if (pad->controller) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            if (const auto button = buttonOf(b))
                buttons[int(*button)] = s.SDL_GameControllerGetButton(pad->controller, SDL_GameControllerButton(b));
        }
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
            if (const auto axis = axisOf(a))
                axes[int(*axis)] = s.SDL_GameControllerGetAxis(pad->controller, SDL_GameControllerAxis(a));
        }
        qCInfo(lcGamepad).noquote() << "Pad:" << s.SDL_GameControllerName(pad->controller);
    } else {
        // At most the first two buttons and axes are read, so a one-button stick reads only A.
        // joystickButtonOf and joystickAxisOf never give nullopt below 2, so the dereferences
        // hold.
        for (int b = 0; b < std::min(2, s.SDL_JoystickNumButtons(pad->joystick)); ++b)
            buttons[int(*joystickButtonOf(b))] = s.SDL_JoystickGetButton(pad->joystick, b);
        for (int a = 0; a < std::min(2, s.SDL_JoystickNumAxes(pad->joystick)); ++a)
            axes[int(*joystickAxisOf(a))] = s.SDL_JoystickGetAxis(pad->joystick, a);
        if (s.SDL_JoystickNumHats(pad->joystick) > 0) {
            pad->hat = s.SDL_JoystickGetHat(pad->joystick, 0);
            const auto held = hatButtons(pad->hat);
            for (int i = 0; i < 4; ++i)
                buttons[int(kHatOrder[i])] = held[i];
        }
        qCInfo(lcGamepad).noquote() << "Joystick without a mapping:" << s.SDL_JoystickName(pad->joystick);
    }
    pad->input.opened(buttons, axes);
    m_pads.push_back(std::move(pad));
}

// Takes an instance id, which is what SDL's removed event carries; actions the pad already queued
// stay in m_pending.
void Gamepads::closePad(int instanceId)
{
    const auto it = std::find_if(m_pads.begin(), m_pads.end(), [instanceId](const auto &pad) { return pad->id == instanceId; });
    if (it == m_pads.end())
        return;
    if ((*it)->controller)
        sdl().SDL_GameControllerClose((*it)->controller);
    else
        sdl().SDL_JoystickClose((*it)->joystick);
    m_pads.erase(it);
}

void Gamepads::handle(const SDL_Event &event, qint64 now)
{
    switch (event.type) {
    // For added events SDL's which is a device index; for removed events and all input events it
    // is an instance id.
    case SDL_JOYDEVICEADDED:
        openPad(event.jdevice.which);
        return;
    case SDL_JOYDEVICEREMOVED:
        closePad(event.jdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // SDL also sends joystick events for a game controller, so controller events are taken
        // only for pads opened as controllers and joystick events only for the others; otherwise
        // each press would count twice.
        if (Pad *pad = find(event.cbutton.which); pad && pad->controller) {
            if (const auto button = buttonOf(event.cbutton.button))
                pad->input.button(*button, event.type == SDL_CONTROLLERBUTTONDOWN, now);
        }
        return;
    case SDL_CONTROLLERAXISMOTION:
        if (Pad *pad = find(event.caxis.which); pad && pad->controller) {
            if (const auto axis = axisOf(event.caxis.axis))
                pad->input.axis(*axis, event.caxis.value, now);
        }
        return;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (Pad *pad = find(event.jbutton.which); pad && !pad->controller) {
            if (const auto button = joystickButtonOf(event.jbutton.button))
                pad->input.button(*button, event.type == SDL_JOYBUTTONDOWN, now);
        }
        return;
    case SDL_JOYAXISMOTION:
        if (Pad *pad = find(event.jaxis.which); pad && !pad->controller) {
            if (const auto axis = joystickAxisOf(event.jaxis.axis))
                pad->input.axis(*axis, event.jaxis.value, now);
        }
        return;
    case SDL_JOYHATMOTION:
        // Example: the hat rolls from up to up-right to right. The first event presses DpadRight
        // while DpadUp is still down, and PadInput lets the newest D-pad press win, so the
        // direction turns right. The second event only releases DpadUp, and the direction stays
        // right.
        if (Pad *pad = find(event.jhat.which); pad && !pad->controller && event.jhat.hat == 0) {
            const auto was = hatButtons(pad->hat);
            const auto is = hatButtons(event.jhat.value);
            pad->hat = event.jhat.value;
            // Let go first, so a roll from one side to the next reads as the new side.
            for (int i = 0; i < 4; ++i) {
                if (was[i] && !is[i])
                    pad->input.button(kHatOrder[i], false, now);
            }
            for (int i = 0; i < 4; ++i) {
                if (!was[i] && is[i])
                    pad->input.button(kHatOrder[i], true, now);
            }
        }
        return;
    default:
        return;
    }
}
