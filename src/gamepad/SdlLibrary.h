#pragma once
// SDL 2, loaded when the pads are first read rather than linked: the launcher starts without
// it (and without the thirty libraries Debian's SDL brings along), and runs without a pad
// where it is not installed. Only the calls the reading makes are looked up.

#include <SDL.h>

#include <QString>

#define KELPA_SDL_CALLS(X)                                                                         \
    X(SDL_GetVersion)                                                                              \
    X(SDL_GetError)                                                                                \
    X(SDL_SetHint)                                                                                 \
    X(SDL_InitSubSystem)                                                                           \
    X(SDL_QuitSubSystem)                                                                           \
    X(SDL_PumpEvents)                                                                              \
    X(SDL_PollEvent)                                                                               \
    X(SDL_FlushEvents)                                                                             \
    X(SDL_NumJoysticks)                                                                            \
    X(SDL_IsGameController)                                                                        \
    X(SDL_JoystickGetDeviceInstanceID)                                                             \
    X(SDL_JoystickUpdate)                                                                          \
    X(SDL_JoystickOpen)                                                                            \
    X(SDL_JoystickClose)                                                                           \
    X(SDL_JoystickName)                                                                            \
    X(SDL_JoystickGetButton)                                                                       \
    X(SDL_JoystickGetAxis)                                                                         \
    X(SDL_JoystickGetHat)                                                                          \
    X(SDL_JoystickNumButtons)                                                                      \
    X(SDL_JoystickNumAxes)                                                                         \
    X(SDL_JoystickNumHats)                                                                         \
    X(SDL_GameControllerOpen)                                                                      \
    X(SDL_GameControllerClose)                                                                     \
    X(SDL_GameControllerName)                                                                      \
    X(SDL_GameControllerGetButton)                                                                 \
    X(SDL_GameControllerGetAxis)

struct SdlLibrary
{
#define KELPA_SDL_POINTER(name) decltype(&::name) name = nullptr;
    KELPA_SDL_CALLS(KELPA_SDL_POINTER)
#undef KELPA_SDL_POINTER

    // The library, loaded once for the run; null when it or one of its calls is missing
    // (`why` says which, the first time).
    static const SdlLibrary *load(QString *why = nullptr);
    // "2.26.5"
    QString version() const;
};
