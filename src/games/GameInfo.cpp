/*
 * Builds a GameInfo's one-line description and its filter texts: line() joins the title,
 * "publisher, year" and the TV system with an em dash, dropping empty parts, and drops the TV
 * system when titleSaysTvSystem finds it among the title's tags.
 */
#include "games/GameInfo.h"

#include "games/SoftwareList.h"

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
    if (!tvSystem.isEmpty() && !titleSaysTvSystem())
        parts << tvSystem;
    return parts.join(kDash);
}

bool GameInfo::titleSaysTvSystem() const
{
    for (QStringView tag : SoftwareList::titleTags(title)) {
        // A tag counts only when it is the TV system as a whole, case aside.
        if (tag.compare(tvSystem, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString GameInfo::cartridgeType() const
{
    QString type = slot;
    // "a26_f8" gives "F8"; a slot without that prefix is only upper-cased.
    if (type.startsWith(QLatin1String("a26_")))
        type.remove(0, 4);
    return type.toUpper();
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
