/*
 * Turns a game's play figures into the window's words: the count, the time played, and the day of
 * the last start told against `now`, joined by a spaced middle dot. The time is whole seconds
 * under a minute and whole minutes after that, so seconds past the last full minute are dropped.
 * The date is the locale's long format with its weekday cut out.
 */
#include "launcher/PlayedWords.h"

#include "localisation/LanguageTexts.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

const QString kBetween = QStringLiteral(" \u00b7 ");

} // namespace

QString playedTimeText(qint64 seconds, const LanguageTexts &texts)
{
    if (seconds <= 0)
        return {};
    if (seconds < 60)
        return texts.String355.arg(texts.number(seconds));
    // Worked example: 12000 s is 200 minutes, so hours 3 and minutes 20 go to String352; 3600 s is
    // 60 minutes, which shows the hours alone; 125 s shows 2 minutes.
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return texts.String354.arg(texts.number(minutes));
    if (minutes % 60 == 0)
        return texts.String353.arg(texts.number(minutes / 60));
    return texts.String352.arg(texts.number(minutes / 60), texts.number(minutes % 60));
}

QString playedDayText(const QDate &day, const LanguageTexts &texts)
{
    // An empty locale name in the texts falls back to the system's default locale.
    const QLocale locale = texts.locale.isEmpty() ? QLocale() : QLocale(texts.locale);
    // The long form names the weekday too, which a day in a list of facts does without.
    static const QRegularExpression weekday(QStringLiteral("\\s*dddd[,.]?\\s*"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.replace(weekday, QStringLiteral(" "));
    format = format.trimmed();
    // Cutting the weekday can leave a comma at the end: "d MMMM yyyy, dddd" becomes "d MMMM yyyy,"
    // and loses that comma here.
    while (format.endsWith(QLatin1Char(',')))
        format.chop(1);
    return locale.toString(day, format);
}

QString playedText(const PlaySummary &played, const LanguageTexts &texts, const QDateTime &now)
{
    // No plays: one text alone, whatever time or date the figures hold.
    if (played.count <= 0)
        return texts.String359;
    QStringList parts{played.count == 1 ? texts.String350 : texts.String351.arg(texts.number(played.count))};
    const QString time = playedTimeText(played.seconds, texts);
    if (!time.isEmpty())
        parts << time;
    if (played.lastStarted.isValid()) {
        // Both moments go to local time before their dates are compared, so today and yesterday
        // follow the player's clock, not UTC's.
        const QDate day = played.lastStarted.toLocalTime().date();
        const QDate today = now.toLocalTime().date();
        parts << (day == today                 ? texts.String357
                  : day == today.addDays(-1) ? texts.String358
                                             : texts.String356.arg(playedDayText(day, texts)));
    }
    return parts.join(kBetween);
}
