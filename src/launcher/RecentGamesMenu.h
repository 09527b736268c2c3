#pragma once
// The File menu's list of the games started last (RecentGames): one entry each, newest first,
// its text the list's name (a game started from elsewhere adds its folder). An entry whose file
// is gone, with the ROM folder as it is now, is shown disabled. Each entry's data is the
// RecentGames entry it stands for.

#include <QString>
#include <QStringList>

class QMenu;

void fillRecentGamesMenu(QMenu &menu, const QStringList &entries, const QString &romFolder);

// The text of a name in a menu: '&' shown as itself, not as an access key.
QString menuText(QString name);
