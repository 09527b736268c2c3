#pragma once
// Reading a language file into the text slots.

#include "localisation/LanguageTexts.h"

#include <QString>

// The file of `language` in the language folder of `dataFolder` (the program folder when
// portable, <prefix>/share/kelpa2600 when installed), joined as plain text.
QString languageFilePath(const QString &dataFolder, const QString &language);

// Replaces all 59 slots with the keys "String01" ... "String59" of the section "Language".
// A missing file (also an empty name or a hidden file) or a missing key gives empty text;
// nothing is reported. The later slots (LaterLanguageSlots) read their keys the same way, but
// a missing key in an existing file gives its English text: files made before a slot existed
// still show it.
void loadLanguageTexts(LanguageTexts &texts, const QString &dataFolder, const QString &language);
