/*
 * Finds and loads the Atari 2600 software list. DataFolders::fromEnvironment reads the XDG
 * base-directory variables. softwareListCandidates turns those folders and the launcher's own data
 * folder into an ordered list of paths. loadFirstSoftwareList tries the paths in order and returns
 * the first that parses, noting why each existing candidate before it was passed over.
 */
#include "games/SoftwareListPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Tried in this order under each data folder.
const char *const kRelativePaths[] = {"games/mame/hash/a2600.xml", "mame/hash/a2600.xml"};

} // namespace

DataFolders DataFolders::fromEnvironment()
{
    DataFolders folders;
    QString home = qEnvironmentVariable("HOME");
    // QDir::homePath is the fallback only when HOME is unset or empty.
    if (home.isEmpty())
        home = QDir::homePath();
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The base-directory rules: relative paths are invalid and ignored.
    folders.dataHome = QDir::isAbsolutePath(dataHome) ? dataHome : home + QStringLiteral("/.local/share");
    for (const QString &dir : qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            folders.dataDirs << dir;
    }
    // When XDG_DATA_DIRS is unset, empty or all relative, the default system folders of the
    // base-directory rules apply.
    if (folders.dataDirs.isEmpty())
        folders.dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return folders;
}

QStringList softwareListCandidates(const DataFolders &folders, const QString &launcherDataFolder)
{
    QStringList candidates;
    // dataHome comes first, so a user's own copy is preferred to a system one; the launcher's
    // folder comes last.
    for (const QString &base : QStringList{folders.dataHome} + folders.dataDirs) {
        for (const char *relative : kRelativePaths)
            candidates << QDir::cleanPath(base + QLatin1Char('/') + QLatin1String(relative));
    }
    if (!launcherDataFolder.isEmpty())
        candidates << launcherDataFolder + QStringLiteral("/hash/a2600.xml");
    candidates.removeDuplicates(); // a folder named twice is looked in once
    return candidates;
}

LoadedSoftwareList loadFirstSoftwareList(const QStringList &candidates)
{
    LoadedSoftwareList loaded;
    for (const QString &path : candidates) {
        const QFileInfo info(path);
        // A missing candidate is expected and is not reported in `skipped`.
        if (!info.exists())
            continue;
        // A folder, or a pipe that would wait for a writer forever.
        if (!info.isFile()) {
            loaded.skipped << path + QStringLiteral(": not a file");
            continue;
        }
        QFile file(path);
        QString why;
        if (!file.open(QIODevice::ReadOnly)) {
            loaded.skipped << path + QStringLiteral(": ") + file.errorString();
            continue;
        }
        std::optional<SoftwareList> list = SoftwareList::read(file, &why);
        if (!list) {
            loaded.skipped << path + QStringLiteral(": ") + why;
            continue;
        }
        // The first usable list wins, and later candidates are neither read nor reported.
        loaded.list = std::move(list);
        loaded.path = path;
        return loaded;
    }
    // When no candidate is usable, `list` stays unset and `skipped` holds the reason for each
    // existing path.
    return loaded;
}
