/*
 * Converts settings texts to check states, list positions and clamped whole numbers, and a check
 * state back to text. The three readers go through Val, and a value that does not fit falls to a
 * default.
 */
#include "dialogs/SettingValues.h"

#include "settings/Val.h"

#include <algorithm>
#include <cmath>

Qt::CheckState checkStateFromSetting(const QString &text)
{
    const double v = Val(text);
    if (v == 1)
        return Qt::Checked;
    if (v == 2)
        return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

QString settingFromCheckState(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked:
        return QStringLiteral("1");
    case Qt::PartiallyChecked:
        return QStringLiteral("2");
    default:
        return QStringLiteral("0");
    }
}

int listPositionFromSetting(const QString &text, int count)
{
    const double v = Val(text);
    // Only a whole number inside the list counts: with count 4, "3" gives 3, while "4", "-1" or
    // "1.5" give 0.
    if (v >= 0 && v < count && v == std::floor(v))
        return int(v);
    return 0;
}

int clampedFromSetting(const QString &text, int minimum, int maximum)
{
    const double v = std::nearbyint(Val(text)); // default rounding: halves to even
    // Every comparison with NaN is false, so std::clamp would pass it through; it is mapped to
    // minimum first.
    if (std::isnan(v))
        return minimum;
    return int(std::clamp(v, double(minimum), double(maximum)));
}
