// What the window says of a game's plays, in the shipped languages: counts through the
// language's number, the time played, the day last played in the language's own form, today
// and yesterday in words.

#include "launcher/PlayedWords.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageTexts.h"

#include <gtest/gtest.h>

namespace playedtest {

QDateTime local(int year, int month, int day, int hour = 12)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

PlaySummary played(qint64 count, qint64 seconds, const QDateTime &last)
{
    return {count, seconds, last.toUTC()};
}

} // namespace playedtest

using namespace playedtest;

TEST(PlayedWords, CountTimeAndDayInTheLanguagesForm)
{
    const QDateTime now = local(2026, 12, 16, 9);
    const struct
    {
        const char *language;
        PlaySummary played;
        const char *text;
    } cases[] = {
        {"English", played(12, 3 * 3600 + 20 * 60 + 59, local(2026, 12, 14)),
         "Played 12 times \u00b7 3 h 20 min \u00b7 last played December 14, 2026"},
        {"English", played(1, 45 * 60, local(2026, 12, 16, 1)), "Played once \u00b7 45 min \u00b7 last played today"},
        {"English", played(2, 2 * 3600, local(2026, 12, 15, 23)), "Played 2 times \u00b7 2 h \u00b7 last played yesterday"},
        {"English", played(1234, 30, local(2025, 1, 2)), "Played 1,234 times \u00b7 30 s \u00b7 last played January 2, 2025"},
        // Only plays of unknown length (still running, say): no time said.
        {"English", played(1, 0, local(2026, 12, 16)), "Played once \u00b7 last played today"},
        {"English", {}, "Never played"},
        {"Deutsch", played(1234, 61 * 60, local(2026, 12, 14)),
         "1.234-mal gespielt \u00b7 1 Std. 1 Min. \u00b7 zuletzt gespielt am 14. Dezember 2026"},
        {"Deutsch", {}, "Noch nie gespielt"},
        {"Portugues", played(3, 90, local(2026, 3, 5)), "Jogado 3 vezes \u00b7 1 min \u00b7 jogado pela \u00faltima vez em 5 de mar\u00e7o de 2026"},
        {"Francais", played(1, 3600, local(2026, 12, 15)), "Jou\u00e9 une fois \u00b7 1 h \u00b7 jou\u00e9 pour la derni\u00e8re fois hier"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.text);
        LanguageTexts texts;
        loadLanguageTexts(texts, QStringLiteral(KELPA_SOURCE_DIR "/assets"), QLatin1String(c.language));
        EXPECT_EQ(playedText(c.played, texts, now), QString::fromUtf8(c.text));
    }
}
