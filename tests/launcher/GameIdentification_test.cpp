// Identification looks at the file of an archive that a launch would start. Each archive here
// holds several ROMs, each listed under its own path; a real launch of the archive must start
// the very ROM whose title identification gave.

#include "games/GameCatalog.h"
#include "games/GamesTestSupport.h"
#include "launcher/LaunchRig.h"

using namespace launchtest;

TEST(GameIdentification, NamesTheRomALaunchStarts)
{
    const QList<Entries> layouts = {
        {{"b.bin", {}}, {"A.BIN", {}}, {"c.txt", {}}},
        {{"x.bin", {}}, {"y.a26", {}}, {"z.bin", {}}},
        {{"sub/Deep.a26", {}}, {"Top.bin", {}}},
        {{"readme.txt", {}}, {"b/one.bin", {}}, {"a/z/two.bin", {}}, {"a-b/three.bin", {}}},
        {{"a/z/y.bin", {}}, {"a/x.a26", {}}, {"B/w.bin", {}}},
    };
    int seed = 100;
    for (const Entries &layout : layouts) {
        for (const char *kind : {"zip", "7z"}) {
            Entries entries = layout;
            QList<gamestest::ListedGame> games;
            for (auto &[path, bytes] : entries) {
                // The seed keeps rising across every layout and both kinds, so no two entries in
                // the whole run share bytes, and the started file can be traced back to exactly
                // one path.
                bytes = romBytes(2048, ++seed);
                // Each game's title is its own path, so the title that identification gives can be
                // compared directly with the path that was started.
                games.append({path, "Maker", "1982", "", bytes});
            }
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(QLatin1String(kind), games.first().title).toStdString());
            LaunchRig rig;
            const QString archive = QStringLiteral("Game.") + QLatin1String(kind);
            if (QLatin1String(kind) == QLatin1String("zip"))
                rig.makeZip(archive, entries);
            else
                rig.make7z(archive, entries);
            writeFile(rig.program.file(QStringLiteral("list.xml")), gamestest::softwareList(games));

            GameCatalog catalog({{rig.program.file(QStringLiteral("list.xml"))}, {}, LaunchRig::sevenZipOnPath()});
            catalog.identify(rig.romDir(), {archive});
            // Identification runs in the background, so this waits up to 30 seconds for the
            // catalog to finish before launching.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog.isBusy(); }, 30000));

            auto launch = rig.openLaunch();
            launch->start(rig.request(archive));
            // The first launch argument is the file z26 was given. Its bytes, compared against
            // each entry below, show which ROM the archive actually started.
            const QByteArray started = readFile(rig.waitForLaunch().value(0));
            QString startedPath;
            for (const auto &[path, bytes] : entries)
                if (bytes == started)
                    startedPath = path;
            // An empty path means the started file matched no entry of the archive.
            ASSERT_FALSE(startedPath.isEmpty());
            EXPECT_EQ(catalog.info(archive).title, startedPath);
        }
    }
}
