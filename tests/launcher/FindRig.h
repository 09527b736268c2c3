#pragma once
// A small collection to find games in, over a LaunchRig (games start for real), and what the
// window shows of it.

#include "launcher/LaunchRig.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace findtest {

using namespace launchtest;

// Names that share words, in the list's order.
inline const QStringList kCollection{
    QStringLiteral("Air Raid.a26"),         QStringLiteral("Combat.zip"),
    QStringLiteral("Pitfall!.7z"),          QStringLiteral("Raid on Moscow.bin"),
    QStringLiteral("River Raid (PAL).bin"), QStringLiteral("River Raid.bin"),
    QStringLiteral("Space Invaders.bin"),
};

// Writes the collection (plain ROM bytes, real archives) and opens the window on it.
inline std::unique_ptr<frmPri> openCollection(LaunchRig &rig, const QByteArray &more = {})
{
    const QByteArray rom = romBytes(4096, 5);
    for (const QString &name : kCollection) {
        if (name.endsWith(QLatin1String(".zip")))
            rig.makeZip(name, {{QStringLiteral("Combat.bin"), rom}});
        else if (name.endsWith(QLatin1String(".7z")))
            rig.make7z(name, {{QStringLiteral("Pitfall.bin"), rom}});
        else
            rig.writeRom(name, rom);
    }
    return rig.open(more);
}

inline QListWidget *gameList(const frmPri &w) { return child<QListWidget>(&w, "lstGames"); }
inline QLineEdit *filterBox(const frmPri &w) { return child<QLineEdit>(&w, "txtFilter"); }

inline QStringList shownGames(const frmPri &w)
{
    QStringList names;
    for (int row = 0; row < gameList(w)->count(); ++row)
        names << gameList(w)->item(row)->text();
    return names;
}

inline QString pickedGame(const frmPri &w)
{
    const auto selected = gameList(w)->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

inline QString gameCount(const frmPri &w) { return child<QLabel>(&w, "lblGameCount")->text(); }

// The games shown with the star.
inline QStringList starredGames(const frmPri &w)
{
    QStringList names;
    for (int row = 0; row < gameList(w)->count(); ++row) {
        if (!gameList(w)->item(row)->icon().isNull())
            names << gameList(w)->item(row)->text();
    }
    return names;
}

inline void showAndActivate(frmPri &w)
{
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// The last entry the stand-in z26 was started on, as a file name; empty when none started.
inline QString startedGame(const LaunchRig &rig, int milliseconds = 10000)
{
    const QStringList arguments = rig.waitForLaunch(milliseconds);
    return arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
}

} // namespace findtest
