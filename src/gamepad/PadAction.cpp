/*
 * Gives each PadAction a fixed English name for logs and test messages; a value outside the listed
 * enumerators, such as an integer cast into the type, gets "?".
 */
#include "gamepad/PadAction.h"

const char *padActionName(PadAction action)
{
    switch (action) {
    case PadAction::Up: return "Up";
    case PadAction::Down: return "Down";
    case PadAction::Left: return "Left";
    case PadAction::Right: return "Right";
    case PadAction::PageUp: return "PageUp";
    case PadAction::PageDown: return "PageDown";
    case PadAction::First: return "First";
    case PadAction::Last: return "Last";
    case PadAction::Accept: return "Accept";
    case PadAction::Back: return "Back";
    case PadAction::Details: return "Details";
    case PadAction::Favourite: return "Favourite";
    case PadAction::Menu: return "Menu";
    case PadAction::SwitchView: return "SwitchView";
    }
    return "?";
}
