#pragma once
// Reading a language file into the text slots.

#include "localisation/LanguageTexts.h"

#include <QString>

// The file of `language` in the language folder of `dataFolder` (the program folder when
// portable, <prefix>/share/kelpa2600 when installed), joined as plain text.
QString languageFilePath(const QString &dataFolder, const QString &language);

// Replaces every slot with its key ("String01", ...) of the section "Language". A missing file
// (also an empty name or a hidden file) or a missing key gives empty text for the 59 classic
// slots and the English text for the added ones; nothing is reported.
void loadLanguageTexts(LanguageTexts &texts, const QString &dataFolder, const QString &language);
