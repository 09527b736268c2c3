// Where the software list is looked for, and which one is read.

#include "games/SoftwareListPlaces.h"
#include "games/GamesTestSupport.h"
#include "unzip/UnzipTestSupport.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace placestest {

using namespace gamestest;

TEST(SoftwareListPlaces, FoldersFollowTheBaseDirectoryRules)
{
    const struct
    {
        const char *what;
        const char *dataHome;
        const char *dataDirs;
        const char *expectedHome;
        // Unset and empty variables both give $HOME/.local/share and the two system folders;
        // relative entries and empty pieces are dropped, and when no absolute folder is left the
        // system default is used instead.
        QStringList expectedDirs;
    } cases[] = {
        {"unset", nullptr, nullptr, "/home/ada/.local/share", {"/usr/local/share", "/usr/share"}},
        {"empty", "", "", "/home/ada/.local/share", {"/usr/local/share", "/usr/share"}},
        {"set", "/xdg/data", "/opt/share:/usr/share", "/xdg/data", {"/opt/share", "/usr/share"}},
        {"relative folders are ignored", "data", "share:/usr/share::", "/home/ada/.local/share", {"/usr/share"}},
        {"only relative folders: the default", nullptr, "share", "/home/ada/.local/share",
         {"/usr/local/share", "/usr/share"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironment environment;
        // HOME is fixed so the default data home, built from it, is known in every case.
        environment.set("HOME", "/home/ada");
        environment.set("XDG_DATA_HOME", c.dataHome);
        environment.set("XDG_DATA_DIRS", c.dataDirs);
        const DataFolders folders = DataFolders::fromEnvironment();
        EXPECT_EQ(folders.dataHome, QLatin1String(c.expectedHome));
        EXPECT_EQ(folders.dataDirs, c.expectedDirs);
    }

    // The trailing slash of "/b/" must not give a double slash in the candidates built from it.
    const DataFolders folders{QStringLiteral("/h"), {QStringLiteral("/a"), QStringLiteral("/b/")}};
    // Each data folder gives games/mame/hash before mame/hash, the data home before the data dirs,
    // and the shipped folder's hash last; an empty shipped folder, as in the next check, adds no
    // candidate.
    EXPECT_EQ(softwareListCandidates(folders, QStringLiteral("/prefix/share/kelpa2600")),
              (QStringList{"/h/games/mame/hash/a2600.xml", "/h/mame/hash/a2600.xml",
                           "/a/games/mame/hash/a2600.xml", "/a/mame/hash/a2600.xml",
                           "/b/games/mame/hash/a2600.xml", "/b/mame/hash/a2600.xml",
                           "/prefix/share/kelpa2600/hash/a2600.xml"}));
    // A folder named twice is looked in once, at its first place.
    EXPECT_EQ(softwareListCandidates({QStringLiteral("/a"), {QStringLiteral("/b"), QStringLiteral("/a")}}, {}),
              (QStringList{"/a/games/mame/hash/a2600.xml", "/a/mame/hash/a2600.xml",
                           "/b/games/mame/hash/a2600.xml", "/b/mame/hash/a2600.xml"}));
}

// Each candidate is missing, unreadable, not a list or a list; the first list is read.
TEST(SoftwareListPlaces, TheFirstUsableListIsRead)
{
    QTemporaryDir root;
    // A list of one game whose title tells which candidate was read.
    const auto list = [&](const char *title) {
        return softwareList({{QLatin1String(title), "Activision", "1982", "", unziptest::romBytes(4096, 1)}});
    };
    const auto at = [&](const char *relative) { return root.filePath(QLatin1String(relative)); };
    const QString home = at("home/games/mame/hash/a2600.xml");
    const QString homeMame = at("home/mame/hash/a2600.xml");
    const QString system = at("usr/share/games/mame/hash/a2600.xml");
    const QString shipped = at("kelpa/hash/a2600.xml");
    // The candidates in the order they are tried.
    const QStringList candidates{home, homeMame, system, shipped};
    const QByteArray kFolder = "(a folder)";
    const QByteArray kPipe = "(a pipe)";

    const struct
    {
        const char *what;
        QList<QPair<QString, QByteArray>> files; // kFolder and kPipe make the path a folder, a pipe
        QString expected;                        // empty: no list
        // How many candidates were present but not used: missing paths do not count, while
        // folders, pipes, broken lists and other kinds of XML do, as "none usable" (2) and "none
        // at all" (0) show.
        int skipped;
    } cases[] = {
        {"the user's own list comes first", {{home, list("Home")}, {system, list("System")}}, home, 0},
        {"a broken list falls back to the next",
         {{home, "<softwarelist><software>"}, {homeMame, list("Mame")}, {system, list("System")}}, homeMame, 1},
        {"a folder where the file would be, and another kind of XML",
         {{home, kFolder}, {homeMame, "<mame/>"}, {system, list("System")}}, system, 2},
        {"a pipe where the file would be is never opened", {{home, kPipe}, {shipped, list("Shipped")}}, shipped, 1},
        {"only the shipped copy", {{shipped, list("Shipped")}}, shipped, 0},
        {"none usable", {{home, "junk"}, {shipped, ""}}, QString(), 2},
        {"none at all", {}, QString(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &path : candidates)
            QDir(path).exists() ? QDir(path).removeRecursively() : QFile::remove(path);
        for (const auto &[path, bytes] : c.files) {
            if (bytes == kFolder) {
                QDir().mkpath(path);
            } else if (bytes == kPipe) {
                QDir().mkpath(QFileInfo(path).absolutePath());
                // A pipe with no writer would make a read-only open wait; the case expects it to
                // be skipped and counted instead.
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
            } else {
                unziptest::writeFile(path, bytes);
            }
        }
        // The result holds the path read, the list if one was read, and the skipped candidates.
        const LoadedSoftwareList loaded = loadFirstSoftwareList(candidates);
        EXPECT_EQ(loaded.path, c.expected);
        EXPECT_EQ(loaded.list.has_value(), !c.expected.isEmpty());
        // On a mismatch the skipped candidates are printed one per line.
        EXPECT_EQ(loaded.skipped.size(), c.skipped) << loaded.skipped.join(u'\n').toStdString();
    }
}

} // namespace placestest
