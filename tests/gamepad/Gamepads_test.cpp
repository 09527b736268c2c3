// The pads' reading with SDL's virtual pads: what each control does, the repeat of a held
// direction on an injected clock, pads coming and going, a joystick SDL has no mapping for,
// and a control held as the reading starts again (a game's last press).

#include "gamepad/Gamepads.h"
#include "support/VirtualPad.h"

#include <functional>

namespace padtest {

using Actions = QList<PadAction>;

// Joins the names with single spaces, so {Up, Down} gives "Up Down" and no actions give "", the
// value every let-go check expects.
std::string names(const Actions &actions)
{
    std::string text;
    for (PadAction action : actions)
        text += std::string(text.empty() ? "" : " ") + padActionName(action);
    return text;
}

// Each test owns one Gamepads whose clock is the fixture's `now`, so the times passed to readAt
// set all timing and no test has to wait.
class GamepadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda reads `now` at each call, so the time set by readAt is what the next poll()
        // sees.
        pads.setClock([this] { return now; });
        // readAt returns `seen` right after poll(), so it counts on these actions arriving while
        // poll() runs.
        QObject::connect(&pads, &Gamepads::action, [this](PadAction action) { seen.append(action); });
    }

    // One read of the pads at `at` ms: the actions it gave.
    Actions readAt(qint64 at)
    {
        // Cleared before the read, `seen` holds only this read's actions.
        now = at;
        seen.clear();
        pads.poll();
        return seen;
    }
    // Reads with the clock where it stands, to take in a plug-in or a change of state without
    // moving time.
    Actions read() { return readAt(now); }

    qint64 now = 0;
    Gamepads pads;
    Actions seen;
};

// Negated it is -32767, a full push up or left.
constexpr Sint16 kFull = 32767;
constexpr Sint16 kRest = -32768; // a trigger let go

} // namespace padtest

using namespace padtest;

TEST_F(GamepadsTest, EachControlOfAMappedPadGivesItsAction)
{
    VirtualPad pad;
    ASSERT_TRUE(pads.start());
    ASSERT_EQ(pads.padCount(), 1);
    const auto button = [&pad](int b) {
        return std::pair<std::function<void()>, std::function<void()>>{[&pad, b] { pad.press(b); },
                                                                        [&pad, b] { pad.release(b); }};
    };
    // The release puts the axis back to `rest`: 0 for a stick, kRest for a trigger.
    const auto axis = [&pad](int a, Sint16 value, Sint16 rest) {
        return std::pair<std::function<void()>, std::function<void()>>{[&pad, a, value] { pad.setAxis(a, value); },
                                                                        [&pad, a, rest] { pad.setAxis(a, rest); }};
    };
    const struct
    {
        const char *control;
        std::pair<std::function<void()>, std::function<void()>> pressRelease;
        Actions expected;
    } cases[] = {
        {"A", button(SDL_CONTROLLER_BUTTON_A), {PadAction::Accept}},
        {"B", button(SDL_CONTROLLER_BUTTON_B), {PadAction::Back}},
        {"X", button(SDL_CONTROLLER_BUTTON_X), {PadAction::Details}},
        {"Y", button(SDL_CONTROLLER_BUTTON_Y), {PadAction::Favourite}},
        {"Back", button(SDL_CONTROLLER_BUTTON_BACK), {PadAction::SwitchView}},
        {"Start", button(SDL_CONTROLLER_BUTTON_START), {PadAction::Menu}},
        {"left shoulder", button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), {PadAction::PageUp}},
        {"right shoulder", button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), {PadAction::PageDown}},
        {"D-pad up", button(SDL_CONTROLLER_BUTTON_DPAD_UP), {PadAction::Up}},
        {"D-pad down", button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), {PadAction::Down}},
        {"D-pad left", button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), {PadAction::Left}},
        {"D-pad right", button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {PadAction::Right}},
        {"Guide", button(SDL_CONTROLLER_BUTTON_GUIDE), {}},
        {"left stick pressed in", button(SDL_CONTROLLER_BUTTON_LEFTSTICK), {}},
        {"stick up", axis(SDL_CONTROLLER_AXIS_LEFTY, -kFull, 0), {PadAction::Up}},
        {"stick down", axis(SDL_CONTROLLER_AXIS_LEFTY, kFull, 0), {PadAction::Down}},
        {"stick left", axis(SDL_CONTROLLER_AXIS_LEFTX, -kFull, 0), {PadAction::Left}},
        {"stick right", axis(SDL_CONTROLLER_AXIS_LEFTX, kFull, 0), {PadAction::Right}},
        {"stick inside the deadzone", axis(SDL_CONTROLLER_AXIS_LEFTY, 14000, 0), {}},
        {"right stick", axis(SDL_CONTROLLER_AXIS_RIGHTY, kFull, 0), {}},
        {"left trigger", axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kFull, kRest), {PadAction::First}},
        {"right trigger", axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull, kRest), {PadAction::Last}},
        {"right trigger touched", axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, kRest), {}},
    };
    // Each read moves the clock 20 ms, well short of the 400 ms a held direction waits before it
    // repeats, so nothing repeats between press and release.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        c.pressRelease.first();
        // Guide, the right stick, the stick at 14000 and the right trigger at 0 (half way up from
        // kRest) must give nothing.
        EXPECT_EQ(names(readAt(now + 20)), names(c.expected));
        c.pressRelease.second();
        EXPECT_EQ(names(readAt(now + 20)), "") << "let go";
    }
}

TEST_F(GamepadsTest, HeldDirectionRepeatsAfter400msThenEvery50ms)
{
    VirtualPad pad;
    ASSERT_TRUE(pads.start());
    for (const bool stick : {false, true}) {
        SCOPED_TRACE(stick ? "stick" : "D-pad");
        // Each pass starts 1000 ms after the last read of the pass before (at its t0 + 2000), so
        // nothing carries over from it.
        const qint64 t0 = now + 1000;
        if (stick)
            pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, kFull);
        else
            pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        // Worked: the press gives Down at 0, the first repeat comes at 400, then one each 50 ms at
        // 450 and 500; counted from the late read at 700, the next beat is 750, so 749 gives none.
        const struct
        {
            qint64 at;
            int downs;
        } reads[] = {
            {0, 1}, {16, 0}, {399, 0}, {400, 1}, {420, 0}, {449, 0}, {450, 1}, {500, 1},
            // A late read (a busy window) gives one, not a burst; the beat goes on from it.
            {700, 1}, {749, 0}, {750, 1},
        };
        for (const auto &r : reads)
            EXPECT_EQ(readAt(t0 + r.at).count(PadAction::Down), r.downs) << "at " << r.at << " ms";
        if (stick)
            pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        else
            pad.release(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        EXPECT_EQ(names(readAt(t0 + 760)), "");
        // 2000 is far past both the 400 ms delay and the 50 ms beat, so any repeat left running
        // would show here.
        EXPECT_EQ(names(readAt(t0 + 2000)), "") << "no repeat once let go";
    }
}

// Pressed as the other is held, a direction takes over at once and repeats on its own beat;
// the stick waits for the D-pad, and leaves a direction only well inside the deadzone.
TEST_F(GamepadsTest, DirectionsTakeOverAndTheStickDoesNotFlutter)
{
    VirtualPad pad;
    ASSERT_TRUE(pads.start());
    pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(names(readAt(0)), "Down");
    pad.press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    // At 300, before Down's first repeat at 400, Up is given at once.
    EXPECT_EQ(names(readAt(300)), "Up");
    // 500 would have been Down's third beat (400, 450, 500), yet nothing comes: the held Down no
    // longer repeats behind Up.
    EXPECT_EQ(names(readAt(500)), "") << "Up's own first repeat is at 700";
    EXPECT_EQ(names(readAt(700)), "Up");
    pad.release(SDL_CONTROLLER_BUTTON_DPAD_UP);
    // Down is given again at once, without a new wait.
    EXPECT_EQ(names(readAt(710)), "Down") << "back to the one still held";
    pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, kFull);
    EXPECT_EQ(names(readAt(720)), "") << "the D-pad wins";
    pad.release(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // With the D-pad let go, the stick, still pushed, gives Right at once.
    EXPECT_EQ(names(readAt(730)), "Right");
    // None of these values ends the held Right or starts a new one, though 14000 gives nothing
    // from rest and 13000 is lower still.
    for (const Sint16 wobble : {Sint16(14000), Sint16(20000), Sint16(13000), Sint16(17000)}) {
        pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, wobble);
        EXPECT_EQ(names(readAt(740)), "") << wobble;
    }
    pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 10000);
    EXPECT_EQ(names(readAt(750)), "");
    pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    // So a push needs more than 14000 to start (20000 is enough) and ends only below 13000 (10000
    // is low enough).
    EXPECT_EQ(names(readAt(760)), "Right") << "a new push once let go";
}

TEST_F(GamepadsTest, TwoPadsBothDriveAndTheSecondStillDrivesOnceTheFirstIsPulledOut)
{
    QList<int> counts;
    QObject watching; // goes before `counts`
    // The connection ends with `watching`; locals are destroyed in reverse order, so that happens
    // before `counts` goes.
    QObject::connect(&pads, &Gamepads::padsChanged, &watching, [&counts](int count) { counts.append(count); });
    VirtualPad first(VirtualPad::Mapped, "First pad");
    // The first pad is there before start(), so it is counted at once.
    ASSERT_TRUE(pads.start());
    EXPECT_EQ(pads.padCount(), 1);
    // Plugged in while the launcher reads.
    VirtualPad second(VirtualPad::Mapped, "Second pad");
    // A pad plugged in later is taken in by a read.
    read();
    EXPECT_EQ(pads.padCount(), 2);
    for (VirtualPad *pad : {&first, &second}) {
        pad->press(SDL_CONTROLLER_BUTTON_B);
        EXPECT_EQ(names(readAt(now + 20)), "Back");
        pad->release(SDL_CONTROLLER_BUTTON_B);
        // Flushes the release, which gives nothing, before the next pad's turn.
        read();
    }
    first.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // pulled out while held
    read();
    first.unplug();
    // 1000 ms is past the 400 ms repeat delay, so a Down still repeating would show here.
    EXPECT_EQ(names(readAt(now + 1000)), "") << "no repeat from a pad that is gone";
    EXPECT_EQ(pads.padCount(), 1);
    second.press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(names(readAt(now + 20)), "Accept");
    // start() announces 1, the second pad's arrival 2 and the unplug 1; the reads that change
    // nothing announce nothing.
    EXPECT_EQ(counts, (QList<int>{1, 2, 1}));
}

TEST_F(GamepadsTest, JoystickWithoutAMappingMovesWithItsHatAndStickAndPlaysWithItsFirstButtons)
{
    VirtualPad stick(VirtualPad::Unmapped, "Plain joystick");
    ASSERT_TRUE(pads.start());
    ASSERT_EQ(pads.padCount(), 1);
    const struct
    {
        const char *control;
        std::function<void()> press;
        std::function<void()> release;
        const char *expected;
    } cases[] = {
        {"hat up", [&] { stick.setHat(SDL_HAT_UP); }, [&] { stick.setHat(SDL_HAT_CENTERED); }, "Up"},
        {"hat down", [&] { stick.setHat(SDL_HAT_DOWN); }, [&] { stick.setHat(SDL_HAT_CENTERED); }, "Down"},
        {"hat right", [&] { stick.setHat(SDL_HAT_RIGHT); }, [&] { stick.setHat(SDL_HAT_CENTERED); }, "Right"},
        {"axis 1 down", [&] { stick.setAxis(1, kFull); }, [&] { stick.setAxis(1, 0); }, "Down"},
        {"axis 0 left", [&] { stick.setAxis(0, -kFull); }, [&] { stick.setAxis(0, 0); }, "Left"},
        {"button 0", [&] { stick.press(0); }, [&] { stick.release(0); }, "Accept"},
        {"button 1", [&] { stick.press(1); }, [&] { stick.release(1); }, "Back"},
        {"button 3", [&] { stick.press(3); }, [&] { stick.release(3); }, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        c.press();
        EXPECT_EQ(names(readAt(now + 20)), c.expected);
        c.release();
        EXPECT_EQ(names(readAt(now + 20)), "");
    }
    // Rolled from one side to the next, a hat reads as the new side.
    stick.setHat(SDL_HAT_UP);
    // Takes in Up, so the next read starts from a hat already pushed.
    read();
    stick.setHat(SDL_HAT_DOWN);
    EXPECT_EQ(names(readAt(now + 20)), "Down");
}

// Stopped, the reading holds no pad and reads nothing; started again, what a pad holds (the
// button that ended the game, a direction) counts only once let go.
TEST_F(GamepadsTest, StoppedItHoldsNoPadAndWhatIsHeldAsItStartsAgainWaitsForItsRelease)
{
    VirtualPad pad;
    ASSERT_TRUE(pads.start());
    // The pad opens as a controller while the reading runs; after stop() the same call fails.
    EXPECT_TRUE(pad.openAsController());
    pads.stop();
    EXPECT_FALSE(pads.isRunning());
    EXPECT_EQ(pads.padCount(), 0);
    EXPECT_FALSE(pad.openAsController()) << "the pad is let go";
    pad.press(SDL_CONTROLLER_BUTTON_A);
    pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // Pressed while stopped, these are held as the reading starts again.
    pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull);
    EXPECT_EQ(names(readAt(100)), "") << "nothing is read while stopped";

    ASSERT_TRUE(pads.start());
    EXPECT_TRUE(pad.openAsController());
    // The first read after the restart gives nothing for any of the three held controls.
    EXPECT_EQ(names(readAt(200)), "");
    EXPECT_EQ(names(readAt(1000)), "") << "a direction held across does not repeat";
    pad.release(SDL_CONTROLLER_BUTTON_A);
    pad.release(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kRest);
    // Letting them go gives nothing, but ends the hold.
    EXPECT_EQ(names(readAt(1100)), "");
    pad.press(SDL_CONTROLLER_BUTTON_A);
    pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull);
    const Actions fresh = readAt(1200);
    // Pressed afresh, each gives its action once; contains() leaves their order open.
    EXPECT_EQ(fresh.size(), 3) << names(fresh);
    for (PadAction action : {PadAction::Accept, PadAction::Down, PadAction::Last})
        EXPECT_TRUE(fresh.contains(action)) << padActionName(action);
}
