#pragma once
// Pads without hardware and without /dev/input: SDL's virtual joysticks (SDL 2.24 on), in the
// SDL the launcher loads (the same library, so the same pads). A Mapped pad is of the
// game-controller type, which SDL gives the standard mapping; an Unmapped one is a plain
// joystick with a hat, two axes and four buttons, which SDL has no mapping for.
//
// The test holds SDL's joystick subsystem for as long as a pad lives, so a pad stays plugged
// in while the launcher shuts its own reading down (a game running), as a real pad does.
// A pad SDL will not make throws (a test reports it as its failure); the benchmarks use it too.

#include <SDL.h>

#include <stdexcept>
#include <string>

class VirtualPad
{
public:
    enum Kind { Mapped, Unmapped };

    explicit VirtualPad(Kind kind = Mapped, const char *name = "Virtual pad")
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
            fail("SDL's joysticks did not start");
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.name = name;
        if (kind == Mapped) {
            desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            desc.naxes = SDL_CONTROLLER_AXIS_MAX;
            desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        } else {
            desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
            desc.naxes = 2;
            desc.nbuttons = 4;
            desc.nhats = 1;
        }
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0)
            fail("no virtual pad");
        m_id = SDL_JoystickGetDeviceInstanceID(index);
        m_joystick = SDL_JoystickOpen(index);
        if (!m_joystick)
            fail("the virtual pad did not open");
        if (SDL_IsGameController(index) != (kind == Mapped ? SDL_TRUE : SDL_FALSE))
            fail(kind == Mapped ? "the virtual pad has no mapping" : "the plain joystick has a mapping");
    }
    ~VirtualPad()
    {
        unplug();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    VirtualPad(const VirtualPad &) = delete;
    VirtualPad &operator=(const VirtualPad &) = delete;

    // A mapped pad's buttons and axes by their game-controller names; a plain joystick's by
    // number. Sticks from -32768 to 32767, triggers from -32768 (at rest) to 32767.
    void press(int button) { SDL_JoystickSetVirtualButton(m_joystick, button, SDL_PRESSED); }
    void release(int button) { SDL_JoystickSetVirtualButton(m_joystick, button, SDL_RELEASED); }
    void setAxis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(m_joystick, axis, value); }
    void setHat(Uint8 value) { SDL_JoystickSetVirtualHat(m_joystick, 0, value); }

    // Pulled out: SDL reports it removed.
    void unplug()
    {
        if (!m_joystick)
            return;
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == m_id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }

    SDL_JoystickID id() const { return m_id; }
    // Someone (the launcher) has it open as a game controller.
    bool openAsController() const { return SDL_GameControllerFromInstanceID(m_id) != nullptr; }

private:
    [[noreturn]] static void fail(const char *what)
    {
        throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
    }

    SDL_JoystickID m_id = -1;
    SDL_Joystick *m_joystick = nullptr;
};
