#pragma once
// One pad's controls turned into actions, with no SDL in sight: the reading (Gamepads) feeds it
// what SDL reports, a plain joystick folded onto the same controls (its hat as the D-pad, its
// first two axes as the left stick, its first two buttons as A and B).
//
// - A button acts when pressed. One held when the pad is opened (a press that began in a game,
//   say) counts only once it has been released.
// - The D-pad and the left stick move: the stick beyond half its travel (a deadzone), and
//   back inside three eighths before it counts as let go, so a stick resting near the edge
//   does not flutter. The D-pad wins over the stick; of two D-pad buttons the last pressed.
// - A held direction repeats: first after 400 ms, then every 50 ms. A late look (a busy window)
//   gives one repeat, never a burst that would overshoot the game wanted.
// - The triggers act as buttons past half their travel.
// Times are milliseconds on any steady clock, passed in, so tests set them.

#include "gamepad/PadAction.h"

#include <QList>

#include <array>
#include <functional>
#include <optional>

enum class PadButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

enum class PadAxis { LeftX, LeftY, LeftTrigger, RightTrigger, Count };

class PadInput
{
public:
    static constexpr int kStickPress = 16384;   // half the travel
    static constexpr int kStickRelease = 12288; // three eighths
    static constexpr int kTriggerPress = 16384;
    static constexpr int kTriggerRelease = 8192;
    static constexpr qint64 kFirstRepeatMs = 400;
    static constexpr qint64 kRepeatMs = 50;

    using Sink = std::function<void(PadAction)>;
    explicit PadInput(Sink sink);

    // What the pad holds as it is opened: held controls count after they are let go.
    void opened(const std::array<bool, int(PadButton::Count)> &buttons,
                const std::array<int, int(PadAxis::Count)> &axes);

    void button(PadButton button, bool down, qint64 now);
    // Sticks from -32768 to 32767 (up and left negative), triggers from 0 to 32767.
    void axis(PadAxis axis, int value, qint64 now);
    // Gives the repeat that is due, if any.
    void tick(qint64 now);

private:
    std::optional<PadAction> heldDirection() const;
    void directionMaybeChanged(qint64 now);

    Sink m_sink;
    std::array<bool, int(PadButton::Count)> m_down{};
    std::array<bool, int(PadButton::Count)> m_latched{};
    std::array<int, int(PadAxis::Count)> m_axes{};
    std::array<bool, int(PadAxis::Count)> m_axisLatched{};
    // The D-pad buttons held, the last pressed last.
    QList<PadButton> m_dpad;
    std::optional<PadAction> m_stick;
    bool m_leftTrigger = false;
    bool m_rightTrigger = false;
    std::optional<PadAction> m_held;
    qint64 m_due = 0;
};
