#pragma once
// The options z26 receives after the ROM path, built from the settings record and the two
// difficulty selectors (list indexes: 0 first item, 1 second, -1 none).

#include "settings/IniSettings.h"

#include <QString>

QString buildOptionString(const IniSettings &ini, int difficultyP1, int difficultyP2);
