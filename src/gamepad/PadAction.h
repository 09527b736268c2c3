#pragma once
// What a pad asks of the launcher, whatever pad it is: the window turns each into a key or a
// menu entry (launcher/GamepadDriver.h).

enum class PadAction {
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    First,
    Last,
    Accept,     // A: as Enter
    Back,       // B: closes a menu or dialog, else clears the filter
    Details,    // X
    Favourite,  // Y
    Menu,       // Start
    SwitchView, // Back (Select): file names or titles
};

// "Down", "Accept"...: for logs and test messages.
const char *padActionName(PadAction action);
