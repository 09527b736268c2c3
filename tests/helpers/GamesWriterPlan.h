#pragma once
// What kelpa_games_writer's loop writes in its round n, shared with the test that kills it:
// a play started n seconds after 1970, and the properties of one print, every one valued n.

#include "games/GameStore.h"

#include <QMap>
#include <QString>

namespace GamesWriterPlan {

inline constexpr GamePrint kPrint{4096, 1};
inline constexpr int kPropertyCount = 40;

inline QMap<QString, QString> properties(long n)
{
    QMap<QString, QString> map;
    for (int i = 0; i < kPropertyCount; ++i)
        map.insert(QStringLiteral("Property%1").arg(i), QStringLiteral("%1 %2").arg(n).arg(QString(100, QLatin1Char('v'))));
    return map;
}

} // namespace GamesWriterPlan
