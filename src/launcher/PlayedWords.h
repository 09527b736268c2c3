#pragma once
// How the window words a game's plays, in the language's slots: "Played 12 times · 3 h 20 min ·
// last played 14 December 2026", or "Never played". Counts go through LanguageTexts::number;
// the date is the language's locale's long form without its weekday; today and yesterday are
// said in words. The details pane and the games' tooltips say the same.

#include "games/GameStore.h"

#include <QDateTime>
#include <QString>

struct LanguageTexts;

// `now`: the moment "today" is taken from, in local time.
QString playedText(const PlaySummary &played, const LanguageTexts &texts,
                   const QDateTime &now = QDateTime::currentDateTime());

// "3 h 20 min", "45 min", "30 s"; empty for no time at all.
QString playedTimeText(qint64 seconds, const LanguageTexts &texts);

// `day` in the language's long form without its weekday ("14 December 2026").
QString playedDayText(const QDate &day, const LanguageTexts &texts);
