/*
 * Turns one pad's button and axis changes into PadActions passed to a sink. Face, shoulder and
 * menu buttons give one action per press. The D-pad and left stick feed a single held direction,
 * which is sent at once and then repeated by tick(). Each trigger gives First or Last once per
 * push. Controls held when opened() is called are ignored until they are let go.
 */
#include "gamepad/PadInput.h"

#include <cstdlib>

namespace {

std::optional<PadAction> pressAction(PadButton button)
{
    switch (button) {
    case PadButton::A: return PadAction::Accept;
    case PadButton::B: return PadAction::Back;
    case PadButton::X: return PadAction::Details;
    case PadButton::Y: return PadAction::Favourite;
    case PadButton::Back: return PadAction::SwitchView;
    case PadButton::Start: return PadAction::Menu;
    case PadButton::LeftShoulder: return PadAction::PageUp;
    case PadButton::RightShoulder: return PadAction::PageDown;
    default: return std::nullopt; // the D-pad moves, and repeats
    }
}

PadAction dpadDirection(PadButton button)
{
    switch (button) {
    case PadButton::DpadUp: return PadAction::Up;
    case PadButton::DpadDown: return PadAction::Down;
    case PadButton::DpadLeft: return PadAction::Left;
    default: return PadAction::Right;
    }
}

bool isDpad(PadButton button)
{
    return button == PadButton::DpadUp || button == PadButton::DpadDown || button == PadButton::DpadLeft
        || button == PadButton::DpadRight;
}

bool isStick(PadAxis axis)
{
    return axis == PadAxis::LeftX || axis == PadAxis::LeftY;
}

PadAxis axisOf(PadAction direction)
{
    return direction == PadAction::Left || direction == PadAction::Right ? PadAxis::LeftX : PadAxis::LeftY;
}

PadAction stickDirection(PadAxis axis, int value)
{
    if (axis == PadAxis::LeftX)
        return value < 0 ? PadAction::Left : PadAction::Right;
    return value < 0 ? PadAction::Up : PadAction::Down;
}

} // namespace

PadInput::PadInput(Sink sink)
    : m_sink(std::move(sink))
{
}

void PadInput::opened(const std::array<bool, int(PadButton::Count)> &buttons,
                      const std::array<int, int(PadAxis::Count)> &axes)
{
    m_down = buttons;
    m_latched = buttons;
    m_axes = axes;
    for (int i = 0; i < int(PadAxis::Count); ++i) {
        const auto axis = PadAxis(i);
        m_axisLatched[i] = isStick(axis) ? std::abs(axes[i]) > kStickPress : axes[i] > kTriggerPress;
    }
}

void PadInput::button(PadButton button, bool down, qint64 now)
{
    const int i = int(button);
    // Repeated reports of the same state do nothing, which also keeps a button held at open from
    // pressing until it has been released.
    if (m_down[i] == down)
        return;
    m_down[i] = down;
    if (!down) {
        m_latched[i] = false;
        if (m_dpad.removeAll(button) > 0)
            directionMaybeChanged(now);
        return;
    }
    if (isDpad(button)) {
        // Appended so the newest D-pad button decides the direction while several are down;
        // releasing it falls back to the one pressed before.
        m_dpad.append(button);
        directionMaybeChanged(now);
    } else if (const auto action = pressAction(button)) {
        m_sink(*action);
    }
}

void PadInput::axis(PadAxis axis, int value, qint64 now)
{
    const int i = int(axis);
    m_axes[i] = value;
    if (!isStick(axis)) {
        if (m_axisLatched[i]) {
            // A latched trigger stays latched until it drops below kTriggerRelease, and it gives
            // no action on the way.
            m_axisLatched[i] = value >= kTriggerRelease;
            return;
        }
        bool &pressed = axis == PadAxis::LeftTrigger ? m_leftTrigger : m_rightTrigger;
        // A press needs a value above kTriggerPress, and a new press needs a fall below
        // kTriggerRelease first, so one push sends one action.
        if (!pressed && value > kTriggerPress) {
            pressed = true;
            m_sink(axis == PadAxis::LeftTrigger ? PadAction::First : PadAction::Last);
        } else if (pressed && value < kTriggerRelease) {
            pressed = false;
        }
        return;
    }
    if (m_axisLatched[i] && std::abs(value) < kStickRelease)
        m_axisLatched[i] = false;

    // The axis pushed furthest past the deadzone; a direction held stays until its axis is
    // back inside the smaller circle.
    std::optional<PadAction> pushed;
    int furthest = kStickPress;
    // LeftY is checked first and must be beaten strictly, so on equal pushes the vertical
    // direction wins.
    for (const PadAxis stick : {PadAxis::LeftY, PadAxis::LeftX}) {
        const int v = m_axes[int(stick)];
        if (!m_axisLatched[int(stick)] && std::abs(v) > furthest) {
            furthest = std::abs(v);
            pushed = stickDirection(stick, v);
        }
    }
    if (m_stick) {
        const int v = m_axes[int(axisOf(*m_stick))];
        const bool stillHeld = !m_axisLatched[int(axisOf(*m_stick))] && std::abs(v) >= kStickRelease
            && stickDirection(axisOf(*m_stick), v) == *m_stick;
        // The current direction is kept while its axis stays at or beyond kStickRelease on the
        // same side, unless the furthest push is now on the other axis, which then takes over.
        if (stillHeld && (!pushed || axisOf(*pushed) == axisOf(*m_stick)))
            pushed = m_stick;
    }
    m_stick = pushed;
    directionMaybeChanged(now);
}

// Sends at most one repeat per call. If the schedule has fallen more than one period behind, for
// example after a stalled poll, the next repeat is set from now instead of sending the missed
// ones.
void PadInput::tick(qint64 now)
{
    if (!m_held || now < m_due)
        return;
    m_due += kRepeatMs;
    if (m_due <= now)
        m_due = now + kRepeatMs;
    m_sink(*m_held);
}

std::optional<PadAction> PadInput::heldDirection() const
{
    if (!m_dpad.isEmpty())
        return dpadDirection(m_dpad.last());
    return m_stick;
}

// Sends only when the held direction changes, and starts the longer first-repeat delay. An
// unchanged direction keeps its schedule, and no held direction stops tick() from sending.
void PadInput::directionMaybeChanged(qint64 now)
{
    const std::optional<PadAction> held = heldDirection();
    if (held == m_held)
        return;
    m_held = held;
    if (!held)
        return;
    m_due = now + kFirstRepeatMs;
    m_sink(*held);
}
