/*
 * Builds the recent-games menu afresh from the RecentGames entries, each name escaped for a menu,
 * and disables each entry whose file is not there now.
 */
#include "launcher/RecentGamesMenu.h"

#include "games/RecentGames.h"

#include <QFileInfo>
#include <QMenu>

QString menuText(QString name)
{
    // Doubling makes "A & B" show one ampersand instead of marking an access key.
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // A tab would start the column of the shortcut; a line end would break the entry.
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return name;
}

void fillRecentGamesMenu(QMenu &menu, const QStringList &entries, const QString &romFolder)
{
    menu.clear();
    int number = 0;
    for (const QString &entry : entries) {
        const QString path = RecentGames::filePath(entry, romFolder);
        QString text = menuText(entry);
        // A path entry shows its file name and its folder in brackets: "/roms/x.bin" reads "x.bin
        // (/roms)".
        if (RecentGames::isPath(entry)) {
            const QFileInfo file(entry);
            text = menuText(file.fileName()) + QStringLiteral(" (") + menuText(file.path()) + QLatin1Char(')');
        }
        QAction *action = menu.addAction(text);
        // Names count from 1 in menu order.
        action->setObjectName(QStringLiteral("mnuRecentGame%1").arg(++number));
        action->setData(entry);
        action->setEnabled(QFileInfo(path).isFile());
    }
    // An empty list leaves the whole menu disabled.
    menu.setEnabled(!entries.isEmpty());
}
