#pragma once
// What the user reads when a file of ours could not be saved, or the game store could not be
// used: which file and why, in the language's words.

#include "games/GameStore.h"
#include "platform/SaveFailure.h"

#include <QString>

struct LanguageTexts;

enum class NotSaved { Settings, Favourites, RecentGames, ChosenVersions };

// Why a save failed, in the language's words; an error without words of its own keeps the
// system's English text with its number.
QString saveFailureText(const SaveFailure &failure, const LanguageTexts &texts);

QString notSavedText(NotSaved what, const QString &file, const SaveFailure &failure, const LanguageTexts &texts);

// Why the game store failed, or what opening it found, in the language's words.
QString storeFailureText(const StoreFailure &failure, const LanguageTexts &texts);

// The whole message: the store's file, then why.
QString storeNotUsedText(const QString &file, const StoreFailure &failure, const LanguageTexts &texts);
