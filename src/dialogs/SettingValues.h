#pragma once
// How option dialogs show a settings text in a control, and the text they save back.
// Settings are read as numbers the forgiving way (Val); a value that does not fit its
// control shows unticked, item 0 or the nearest end of a range.

#include <QString>
#include <Qt>

// "0" unticked, "1" ticked, "2" grey; anything else unticked.
Qt::CheckState checkStateFromSetting(const QString &text);
QString settingFromCheckState(Qt::CheckState state);

// A position in a list of `count` items; anything outside it (or not whole) gives 0.
int listPositionFromSetting(const QString &text, int count);

// A whole number (rounded as the classic conversion did, halves to even) clamped to
// [minimum, maximum].
int clampedFromSetting(const QString &text, int minimum, int maximum);
