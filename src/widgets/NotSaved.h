#pragma once
// What the user reads when a file of ours could not be saved: which file and why, in the
// language's words.

#include "platform/SaveFailure.h"

#include <QString>

struct LanguageTexts;

enum class NotSaved { Settings, Favourites, RecentGames, ChosenVersions };

// Why a save failed, in the language's words; an error without words of its own keeps the
// system's English text with its number.
QString saveFailureText(const SaveFailure &failure, const LanguageTexts &texts);

QString notSavedText(NotSaved what, const QString &file, const SaveFailure &failure, const LanguageTexts &texts);
