#pragma once

#include <QString>

// The product's web address, shown by the site label and the site menu entry.
inline QString productWebAddress()
{
    return QStringLiteral("https://kelpa2600.sourceforge.io/");
}
