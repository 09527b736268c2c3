#pragma once
// Reading a language file into the text slots.

#include "localisation/LanguageTexts.h"

#include <QString>

// The file of `language` in the language folder of `dataFolder` (the program folder when
// portable, <prefix>/share/kelpa2600 when installed), joined as plain text.
QString languageFilePath(const QString &dataFolder, const QString &language);

// The language's own name, its slot 59 ("Português"), read alone: a list of every
// language reads one key of each file. Empty when the file or the key is missing.
QString languageOwnName(const QString &languageFile);

// The locale a language file is written for ("pt_BR"), from its key Locale of the section
// "Language", which the text slots never read; empty when the file names none.
QString languageLocale(const QString &languageFile);

// Replaces every slot with its key ("String01", ...) of the section "Language". A missing file
// (also an empty name or a hidden file) or a missing key gives empty text for the 59 classic
// slots and the English text for the added ones; nothing is reported.
void loadLanguageTexts(LanguageTexts &texts, const QString &dataFolder, const QString &language);
