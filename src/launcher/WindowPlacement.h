#pragma once
// The main window's size, place and maximised state across runs: the [General] keys
// WindowLeft, WindowTop, WindowWidth, WindowHeight (the window's normal rectangle, without the
// frame, in pixels) and WindowMaximised ("1" or "0").

#include "settings/IniSettings.h"

#include <QList>
#include <QRect>

class QWidget;

// Sets the saved rectangle and state on `window` before it is first shown. A size below the
// window's smallest grows to it; a missing or unreadable size keeps the size as built, a
// missing or unreadable place leaves the place to the system; a place off every screen is
// brought back (onScreen).
void restoreWindowPlacement(QWidget &window, const IniSettings &ini);

// What the exit saves; nothing for a window that is not on the screen (never shown, it has no
// place to keep).
QList<SettingWrite> windowPlacementWrites(const QWidget &window);

// `saved` as it is kept when enough of it lies on one of `screens` (their available areas) to
// take hold of it (100 x 50 pixels, or the whole of a smaller window, with its top edge on
// that screen) and it is no larger than that screen. Otherwise it is shrunk to fit and moved
// into that screen, or, when no screen holds it, into the screen it overlaps most (the first,
// the primary, when it overlaps none).
QRect onScreen(const QRect &saved, const QList<QRect> &screens);
