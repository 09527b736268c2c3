// z26 sees only what the player meant: every way a game starts hands z26 a link in a private
// folder of the launcher's own, named for the game without the hints z26 would misread; and
// what the launcher knows of the game, and z26 2.x cannot find out, reaches it as switches.

#include "launcher/LaunchRig.h"
#include "launcher/OwnSoftwareList.h"
#include "games/GameCatalog.h"
#include "z26/PathHints.h"

#include <QDir>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

using namespace launchtest;

namespace romhandovertest {

// Every case writes or packs these same bytes, so only the name and the way the game arrives
// differ from case to case.
const QByteArray kRom = romBytes(4096, 31);
// 3.x and 4.x cannot run slower than the monitor: at its speed, no option goes unhonoured.
const QByteArray kAtMonitorSpeed = "[Video]\nVsync=1\n";

// Polls for up to ten seconds, letting events run, until nothing exists at path. It returns false
// if something is still there at the deadline, so the test does not rely on the removal finishing
// before endAll returns.
bool gone(const QString &path)
{
    return QTest::qWaitFor([&] { return !QFileInfo::exists(path); }, 10000);
}


// Each case checks two things. The first recorded argument must equal the ROM's own path (in the
// ROM folder, or unpacked into the extraction folder). What rig.handedRom() names must be a
// symbolic link outside every folder the rig sets up.
TEST(RomHandOver, EveryWayHandsAHintFreeLinkOfTheLaunchersOwn)
{
    const struct
    {
        const char *what;
        StandInRelease release;
        // The file written into the ROM folder. A null inside makes it a plain ROM; otherwise its
        // ending chooses zip or 7z below.
        const char *entry;
        const char *inside;  // the ROM inside an archive; null for a plain ROM
        // Traced from the table: under 4.07, "Kaboom! [p2] (PAL).bin" becomes "Kaboom! (p2)
        // (Pal).bin", and the dot in "Raid.fast" becomes "Raid_fast". "Bars [F8].bin" is kept, and
        // 2.16 gets the name unchanged.
        const char *handed;  // the name z26 gets
    } cases[] = {
        {"4.07, a plain ROM", standin::release407(), "Kaboom! [p2] (PAL).bin", nullptr, "Kaboom! (p2) (Pal).bin"},
        {"4.07, a zip", standin::release407(), "Raid.fast.zip", "Raid.fast (NTSC).bin", "Raid_fast (Ntsc).bin"},
        {"4.07, a 7z", standin::release407(), "Bars.7z", "Bars [F8].bin", "Bars [F8].bin"},
        {"2.16 reads no hints from names", standin::release216(), "Kaboom! [p2] (PAL).bin", nullptr,
         "Kaboom! [p2] (PAL).bin"},
        {"a release not recognised", standin::anyRelease(), "j.arnold.a26", nullptr, "j_arnold.a26"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, c.release);
        // The ROM folder's path gets a TV-system word and a dotted folder. Handing the ROM from
        // its own folder would therefore fail the hint and location checks at the end.
        rig.setRomDir(rig.romDir() + QStringLiteral("/Atari 2600 (NTSC & PAL)/j.arnold"));
        // The nested folder must exist before writeRom, makeZip or make7z put a file into it.
        QDir().mkpath(rig.romDir());
        const QString entry = QString::fromUtf8(c.entry);
        QString expected = rig.romDir() + QLatin1Char('/') + entry;
        if (!c.inside) {
            rig.writeRom(entry, kRom);
        } else {
            const Entries inside{{QString::fromUtf8(c.inside), kRom}};
            // Any entry not ending in .zip is made as a 7z, which covers the only other archive
            // case, "Bars.7z".
            entry.endsWith(QLatin1String(".zip")) ? rig.makeZip(entry, inside) : rig.make7z(entry, inside);
            // For an archive, the first argument is the entry as unpacked under its inside name,
            // not the archive itself.
            expected = rig.extractionFolder() + QLatin1Char('/') + QString::fromUtf8(c.inside);
        }
        auto w = rig.open(kAtMonitorSpeed);
        LaunchRig::play(*w, entry);
        // The long wait leaves time for an archive to be unpacked before z26 starts.
        const QStringList arguments = rig.waitForLaunch(30000);
        // An ASSERT leaves the whole test, not just this case, so the later cases are skipped once
        // one fails here.
        ASSERT_FALSE(arguments.isEmpty());
        EXPECT_EQ(arguments.first(), expected);
        const QString handed = rig.handedRom();
        const QFileInfo link(handed);
        EXPECT_TRUE(link.isSymLink()) << handed.toStdString();
        EXPECT_EQ(link.fileName(), QString::fromUtf8(c.handed));
        // The link's folder path is checked for hints as well as its file name.
        EXPECT_FALSE(carriesPathHints(link.path())) << handed.toStdString();
        // The link must lie outside the ROM folder, the extraction folder and the program folder,
        // so its folder belongs to the launcher alone.
        EXPECT_FALSE(handed.startsWith(rig.romDir()) || handed.startsWith(rig.extractionFolder())
                     || handed.startsWith(rig.program.path()));
        // The limit is counted in UTF-8 bytes, not characters, so a name with non-ASCII letters is
        // measured as z26 receives it.
        EXPECT_LE(handed.toUtf8().size(), kZ26PathBytes);
        // z26 still runs in its own folder: 2.x reads its z26.gui there.
        EXPECT_EQ(rig.z26().workingFolder(), rig.z26Dir());
        // value(0) yields an empty call when there is none, so the failure message can be built
        // either way.
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty()) << rig.program.prompts.calls().value(0).text.toStdString();
    }
}

// Each launch gets a fresh private folder. Ending z26 removes it, and destroying the window
// removes one still there, while the ROM itself stays.
TEST(RomHandOver, ThePrivateFolderGoesWithItsZ26AndWithTheLauncher)
{
    LaunchRig rig;
    rig.writeRom(QStringLiteral("Game.bin"), kRom);
    auto w = rig.open();
    LaunchRig::play(*w, QStringLiteral("Game.bin"));
    ASSERT_FALSE(rig.waitForLaunch().isEmpty());
    // The link's parent is the private folder this launch made.
    const QString first = QFileInfo(rig.handedRom()).path();
    EXPECT_TRUE(QFileInfo(first).isDir());
    rig.z26().endAll();
    EXPECT_TRUE(gone(first));

    LaunchRig::play(*w, QStringLiteral("Game.bin"));
    ASSERT_FALSE(rig.waitForLaunch().isEmpty());
    const QString second = QFileInfo(rig.handedRom()).path();
    // A second launch makes a new folder rather than reusing the first one's path.
    EXPECT_NE(second, first);
    w->close();
    w.reset();
    // The check comes right after reset with no wait, so the folder must be gone once close and
    // destruction return.
    EXPECT_FALSE(QFileInfo::exists(second)); // z26 read its ROM long ago
    // Only the launcher's link and folder are removed, never the ROM the link pointed to.
    EXPECT_TRUE(QFileInfo::exists(rig.romDir() + QStringLiteral("/Game.bin")));
}

// Both ways of failing end in one Critical prompt, no z26 start and a launch that is no longer
// busy.
TEST(RomHandOver, NoPrivateFolderIsALaunchFailureWithItsReason)
{
    QTemporaryDir places;
    // A folder named PAL puts a TV-system word into any path made inside it.
    const QString pal = places.filePath(QStringLiteral("PAL"));
    // Never created, so making a folder inside it fails with ENOENT.
    const QString missing = places.filePath(QStringLiteral("missing"));
    QDir().mkpath(pal);
    const struct
    {
        const char *what;
        QStringList places;
        QString text;
    } cases[] = {
        {"every place would be misread", {pal},
         QStringLiteral("%1 was not started: the paths of the temporary folders (%2) hold words z26 would take for "
                        "the game's TV system or cartridge type.")},
        {"no folder can be made", {missing},
         QStringLiteral("%1 was not started: the launcher could not hand it to z26 through a private folder in "
                        "%3.\n\n%4")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        rig.writeRom(QStringLiteral("Game.bin"), kRom);
        auto launch = rig.openLaunch();
        // The launch is given only this one place, so there is no other place to fall back on.
        launch->setRomLinkPlaces(c.places);
        launch->start(rig.request(QStringLiteral("Game.bin")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.program.prompts.calls().isEmpty(); }, 10000));
        const QString rom = rig.romDir() + QStringLiteral("/Game.bin");
        // replace is used instead of arg so each placeholder gets its own value even though each
        // text holds only some of %1 to %4. Replacing an absent one changes nothing.
        EXPECT_EQ(rig.program.prompts.calls().first().text,
                  QString(c.text).replace(QStringLiteral("%1"), rom).replace(QStringLiteral("%2"), pal)
                      .replace(QStringLiteral("%3"), missing)
                      .replace(QStringLiteral("%4"), QString::fromLocal8Bit(std::strerror(ENOENT))));
        EXPECT_EQ(rig.program.prompts.calls().first().icon, PromptIcon::Critical);
        EXPECT_FALSE(rig.launchedWithin(300));
        EXPECT_FALSE(launch->isBusy());
    }
}

// The catalogue's knowledge reaches the launch: 2.16 is told a PAL game's palette and an 8K
// Parker Brothers game's scheme; 4.07 finds both out itself. A type no z26 runs is refused
// before z26 starts, in the player's language.
TEST(RomHandOver, WhatTheLauncherKnowsReachesTheRelease)
{
    // The files written below have names unlike the listed titles but the same bytes, so only
    // their contents tie them to the list entries.
    const QByteArray pal = romBytes(4096, 41), parker = romBytes(8192, 42), fv = romBytes(8192, 43);
    gamestest::ListedGame palGame{QStringLiteral("Pal Game (PAL)"), QStringLiteral("Maker"), QStringLiteral("1983"),
                                  QStringLiteral("PAL"), pal};
    palGame.slot = QStringLiteral("a26_4k");
    gamestest::ListedGame parkerGame{QStringLiteral("Parker Game"), QStringLiteral("Parker Brothers"),
                                     QStringLiteral("1983"), {}, parker};
    parkerGame.slot = QStringLiteral("a26_e0");
    gamestest::ListedGame fvGame{QStringLiteral("Strange Game"), QStringLiteral("Maker"), QStringLiteral("1984"), {}, fv};
    // The refusal text names type FV for the game listed with this slot.
    fvGame.slot = QStringLiteral("a26_fv");
    OwnSoftwareList list({palGame, parkerGame, fvGame});

    const struct
    {
        const char *what;
        StandInRelease release;
        // The 4.07 case runs in Portuguese to show the refusal is worded in the player's language.
        const char *language;
        QStringList pal, parker, unknownPal; // added to the options
        const char *refused;
    } cases[] = {
        {"2.16", standin::release216(), "English", {"-c1"}, {"-g3"}, {"-c1"},
         "%1 was not started: it is a cartridge of type FV, which z26 2.16 cannot run."},
        {"4.07", standin::release407(), "Portugues", {}, {}, {},
         "%1 não foi iniciado: é um cartucho do tipo FV, que o z26 4.07 não consegue executar."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, c.release);
        rig.writeRom(QStringLiteral("Pal.bin"), pal);
        rig.writeRom(QStringLiteral("Parker.bin"), parker);
        rig.writeRom(QStringLiteral("Strange.bin"), fv);
        // Not in the list: its PAL shows only in the file name. 2.16 still gets -c1 for it, while
        // 4.07 gets nothing.
        rig.writeRom(QStringLiteral("Mystery (PAL).bin"), romBytes(4096, 44));
        auto w = rig.open(kAtMonitorSpeed, c.language);
        auto *catalog = w->findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
        // Playing before the catalogue knows all three games would make the options depend on
        // timing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog->isBusy() && catalog->knownCount() == 3; }, 30000));

        QStringList arguments;
        LaunchRig::play(*w, QStringLiteral("Pal.bin"));
        arguments = rig.waitForLaunch();
        // mid(1) drops the ROM path, and the filter keeps only -c and -g switches, so other
        // options do not matter. For example, 2.16 with Pal.bin leaves {"-c1"}.
        EXPECT_EQ(arguments.mid(1).filter(QRegularExpression(QStringLiteral("^-[cg]"))), c.pal);
        LaunchRig::play(*w, QStringLiteral("Parker.bin"));
        arguments = rig.waitForLaunch();
        EXPECT_EQ(arguments.mid(1).filter(QRegularExpression(QStringLiteral("^-[cg]"))), c.parker);
        LaunchRig::play(*w, QStringLiteral("Mystery (PAL).bin"));
        arguments = rig.waitForLaunch();
        EXPECT_EQ(arguments.mid(1).filter(QRegularExpression(QStringLiteral("^-[cg]"))), c.unknownPal);
        // None of the three runnable games may bring up a prompt.
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty());

        LaunchRig::play(*w, QStringLiteral("Strange.bin"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.program.prompts.calls().isEmpty(); }, 10000));
        // The text has a single placeholder, so arg fills %1 with the ROM's full path.
        EXPECT_EQ(rig.program.prompts.calls().first().text,
                  QString::fromUtf8(c.refused).arg(rig.romDir() + QStringLiteral("/Strange.bin")));
        // The refusal must come before z26 starts, not from a z26 that then fails.
        EXPECT_FALSE(rig.launchedWithin(300));
    }
}

} // namespace romhandovertest
