#pragma once
// The software list of a window's tests, found as $XDG_DATA_HOME/mame/hash/a2600.xml; the
// machine's own folders are left out.

#include "games/GamesTestSupport.h"
#include "support/ScopedEnvironment.h"
#include "unzip/UnzipTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

class OwnSoftwareList
{
public:
    explicit OwnSoftwareList(const QList<gamestest::ListedGame> &games)
    {
        unziptest::writeFile(m_dir.filePath(QStringLiteral("home/mame/hash/a2600.xml")),
                             gamestest::softwareList(games));
        QDir().mkpath(m_dir.filePath(QStringLiteral("none")));
        m_environment.set("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("home")).toUtf8());
        m_environment.set("XDG_DATA_DIRS", m_dir.filePath(QStringLiteral("none")).toUtf8());
    }

private:
    QTemporaryDir m_dir;
    ScopedEnvironment m_environment;
};
