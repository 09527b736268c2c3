#pragma once
// What the user reads when a file of ours could not be saved: which file, in the language's
// words, then the system's reason.

#include <QString>

struct LanguageTexts;

enum class NotSaved { Settings, Favourites, RecentGames };

QString notSavedText(NotSaved what, const QString &file, const QString &reason, const LanguageTexts &texts);
