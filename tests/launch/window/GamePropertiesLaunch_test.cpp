// A game's properties follow its ROM print: the game started under another name or from a zip
// gets them, another game does not, and each replaces the global switch it overrides.

#include "launcher/LaunchRig.h"
#include "launcher/OwnSoftwareList.h"
#include "games/GameCatalog.h"
#include "games/GameStore.h"
#include "launch/StoredProperties.h"
#include "platform/ProgramPlaces.h"

#include <QComboBox>
#include <QRegularExpression>

using namespace launchtest;

namespace gamepropertieslaunchtest {

const QByteArray kAtMonitorSpeed = "[Video]\nVsync=1\n";

// The palette and difficulty switches of a command line.
QStringList palettesAndDifficulties(const QStringList &arguments)
{
    return arguments.mid(1).filter(QRegularExpression(QStringLiteral("^-(c.|0|1)$")));
}

TEST(GamePropertiesLaunch, TheGamesPropertiesReplaceTheGlobalSwitchesUnderAnyNameOrArchive)
{
    const QByteArray pal = romBytes(4096, 51), other = romBytes(4096, 52);
    gamestest::ListedGame palGame{QStringLiteral("Pal Game (PAL)"), QStringLiteral("Maker"), QStringLiteral("1983"),
                                  QStringLiteral("PAL"), pal};
    gamestest::ListedGame otherGame{QStringLiteral("Other Game (PAL)"), QStringLiteral("Maker"),
                                    QStringLiteral("1983"), QStringLiteral("PAL"), other};
    OwnSoftwareList list({palGame, otherGame});

    LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, standin::release216());
    rig.writeRom(QStringLiteral("Pal.bin"), pal);
    rig.writeRom(QStringLiteral("Renamed.bin"), pal);
    rig.makeZip(QStringLiteral("Moved.zip"), {{QStringLiteral("inside/Whatever.a26"), pal}});
    rig.writeRom(QStringLiteral("Other.bin"), other);

    GameProperties properties;
    properties.tv = GameProperties::Tv::Ntsc;
    properties.leftDifficulty = GameProperties::Difficulty::B;
    GameStore store(ProgramPlaces::portable(rig.program.file(QString())).gameStoreFile);
    ASSERT_TRUE(store.setProperties(GamePrint{pal.size(), gamestest::crc32(pal)}, storedProperties(properties)).ok());

    auto w = rig.open(kAtMonitorSpeed);
    auto *catalog = w->findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog->isBusy() && catalog->knownCount() == 4; }, 30000));
    // The main window's left difficulty is A: -0 for every game but the one set to B.
    child<QComboBox>(w.get(), "cboDificultyP1")->setCurrentIndex(1);

    const struct
    {
        const char *entry;
        QStringList switches;
    } cases[] = {
        {"Pal.bin", {"-c0"}},
        {"Renamed.bin", {"-c0"}},
        {"Moved.zip", {"-c0"}},
        {"Other.bin", {"-0", "-c1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        LaunchRig::play(*w, QLatin1String(c.entry));
        EXPECT_EQ(palettesAndDifficulties(rig.waitForLaunch(30000)), c.switches);
    }
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

} // namespace gamepropertieslaunchtest
