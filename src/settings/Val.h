#pragma once
// Reads a number the forgiving way settings values have always been read: leading spaces,
// an optional sign, digits and an optional fraction; reading stops at the first other
// character, and text without digits reads as 0 ("12abc" -> 12, "" -> 0, " -1.5x" -> -1.5).

#include <QStringView>

double Val(QStringView text);
