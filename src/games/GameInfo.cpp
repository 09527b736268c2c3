#include "games/GameInfo.h"

namespace {

const QString kDash = QStringLiteral(" \u2014 ");

} // namespace

QString GameInfo::line() const
{
    QStringList parts{title};
    QStringList made;
    if (!publisher.isEmpty())
        made << publisher;
    if (!year.isEmpty())
        made << year;
    if (!made.isEmpty())
        parts << made.join(QStringLiteral(", "));
    if (!tvSystem.isEmpty())
        parts << tvSystem;
    return parts.join(kDash);
}

QStringList GameInfo::matchTexts() const
{
    QStringList texts;
    for (const QString &text : {title, publisher}) {
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

QString describeEntry(const QString &entry, const GameInfo &info)
{
    return info.isKnown() ? info.line() : entry;
}
