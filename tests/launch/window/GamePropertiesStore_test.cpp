// A game's properties through the window: File > Properties opens the dialog once the store has
// been read, for any game whose ROM print is known (in the software list or not); what the
// store cannot do is told once, in the player's language, and nothing kept is lost.

#include "dialogs/GamePropertiesDialog.h"
#include "games/GameCatalog.h"
#include "games/GameStore.h"
#include "launch/StoredProperties.h"
#include "launcher/LaunchRig.h"
#include "launcher/OwnSoftwareList.h"
#include "launcher/TitlesView.h"
#include "platform/ProgramPlaces.h"
#include "support/SmallDisk.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <optional>

using namespace launchtest;

namespace gamepropertiesstoretest {

const QByteArray kPal = romBytes(4096, 61);
const QByteArray kHomebrew = romBytes(4096, 62);

GamePrint printOf(const QByteArray &rom)
{
    return {rom.size(), gamestest::crc32(rom)};
}

QString storeOf(const LaunchRig &rig)
{
    return ProgramPlaces::portable(rig.program.file(QString())).gameStoreFile;
}

GameCatalog &catalogOf(const frmPri &window)
{
    return *window.findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
}

// The window's palette switch for a launch.
QStringList palettes(const QStringList &arguments)
{
    return arguments.mid(1).filter(QRegularExpression(QStringLiteral("^-c.$")));
}

// Picks `entry` and chooses File > Properties; the dialog once it shows, else null.
GamePropertiesDialog *openProperties(frmPri &window, const QString &entry)
{
    auto *list = child<QListWidget>(&window, "lstGames");
    const auto items = list->findItems(entry, Qt::MatchExactly);
    if (items.size() != 1)
        return nullptr;
    list->setCurrentItem(items.first());
    window.findChild<QAction *>(QStringLiteral("mnuProperties"))->trigger();
    GamePropertiesDialog *dialog = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        dialog = window.findChild<GamePropertiesDialog *>();
        return dialog && dialog->isVisible();
    }, 20000);
    return shown ? dialog : nullptr;
}

void choose(GamePropertiesDialog &dialog, const char *box, int value)
{
    auto *combo = child<QComboBox>(&dialog, box);
    combo->setCurrentIndex(combo->findData(value));
}

void accept(GamePropertiesDialog &dialog)
{
    child<QDialogButtonBox>(&dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
}

TEST(GamePropertiesStore, AGameTheListDoesNotKnowKeepsItsOwnAndOneNotReadSaysWhy)
{
    gamestest::ListedGame palGame{QStringLiteral("Pal Game (PAL)"), QStringLiteral("Maker"), QStringLiteral("1983"),
                                  QStringLiteral("PAL"), kPal};
    OwnSoftwareList list({palGame});
    LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, standin::release216());
    rig.writeRom(QStringLiteral("Homebrew.bin"), kHomebrew);
    rig.writeRom(QStringLiteral("Empty.bin"), QByteArray());
    auto w = rig.open();
    GameCatalog &catalog = catalogOf(*w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog.isBusy() && catalog.print(QStringLiteral("Homebrew.bin")); }, 30000));

    GamePropertiesDialog *dialog = openProperties(*w, QStringLiteral("Homebrew.bin"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Properties of Homebrew.bin (Homebrew.bin)"));
    EXPECT_EQ(child<QLabel>(dialog, "lblAutomaticTvSystem")->text(), QStringLiteral("chosen by z26"));
    // The window stays its own: the dialog is window-modal, not a loop of its own.
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    choose(*dialog, "cboTvSystem", int(GameProperties::Tv::Pal));
    accept(*dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return GameStore(storeOf(rig)).properties(printOf(kHomebrew)).value
               == QMap<QString, QString>{{QStringLiteral("tv"), QStringLiteral("PAL")}};
    }, 20000));
    LaunchRig::play(*w, QStringLiteral("Homebrew.bin"));
    EXPECT_EQ(palettes(rig.waitForLaunch(30000)), QStringList{QStringLiteral("-c1")});

    // An empty file has no print: no dialog, the reason instead.
    rig.program.prompts.queueMessage(PromptAnswer::Ok);
    auto *games = child<QListWidget>(w.get(), "lstGames");
    games->setCurrentItem(games->findItems(QStringLiteral("Empty.bin"), Qt::MatchExactly).value(0));
    w->findChild<QAction *>(QStringLiteral("mnuProperties"))->trigger();
    const QList<PromptCall> told = rig.program.prompts.calls();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().text, QStringLiteral("Empty.bin is not identified yet: its properties can be set once it is."));
    EXPECT_EQ(w->findChild<GamePropertiesDialog *>(), nullptr);
}

// Junk in the store's place, a read-only store, a full disk: the player is told once, in
// Portuguese here; what was kept stays kept, and the game starts with it.
TEST(GamePropertiesStore, TheStoresFailuresAreToldOnceAndTheGameStartsWithWhatWasKept)
{
    enum class Store { Junk, ReadOnly, FullDisk };
    const struct
    {
        const char *what;
        Store store;
        const char *palette; // the launch's palette switch after choosing SECAM
        QMap<QString, QString> keptAfter;
    } cases[] = {
        // Set aside, a new store made: SECAM is kept there.
        {"junk", Store::Junk, "-c2", {{QStringLiteral("tv"), QStringLiteral("SECAM")}}},
        {"read-only", Store::ReadOnly, "-c0", {{QStringLiteral("tv"), QStringLiteral("NTSC")}}},
        {"full disk", Store::FullDisk, "-c0", {{QStringLiteral("tv"), QStringLiteral("NTSC")}}},
    };
    gamestest::ListedGame palGame{QStringLiteral("Pal Game (PAL)"), QStringLiteral("Maker"), QStringLiteral("1983"),
                                  QStringLiteral("PAL"), kPal};
    OwnSoftwareList list({palGame});
    GameProperties ntsc;
    ntsc.tv = GameProperties::Tv::Ntsc;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary,
                      standin::release216());
        rig.writeRom(QStringLiteral("Pal.bin"), kPal);
        const QString file = storeOf(rig);
        const QByteArray junk = "not a database, but the player's bytes all the same";
        std::optional<SmallDisk> disk;
        QString kept = file; // where the kept properties live
        if (c.store == Store::Junk) {
            writeFile(file, junk);
        } else if (c.store == Store::ReadOnly) {
            ASSERT_TRUE(GameStore(file).setProperties(printOf(kPal), storedProperties(ntsc)).ok());
            QFile::setPermissions(file, QFileDevice::ReadOwner);
        } else {
            // The store on a small disk of its own, filled once the properties are kept.
            const QString folder = rig.program.file(QStringLiteral("small"));
            disk.emplace(folder, "256k");
            if (!disk->mounted())
                GTEST_SKIP() << "no small disk: " << disk->error();
            kept = folder + QStringLiteral("/games.sqlite");
            ASSERT_TRUE(GameStore(kept).setProperties(printOf(kPal), storedProperties(ntsc)).ok());
            ASSERT_TRUE(QFile::link(kept, file));
            QFile filler(folder + QStringLiteral("/filler"));
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        rig.program.prompts.queueMessage(PromptAnswer::Ok);
        auto w = rig.open({}, "Portugues");
        GameCatalog &catalog = catalogOf(*w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog.isBusy() && catalog.print(QStringLiteral("Pal.bin")); }, 30000));

        GamePropertiesDialog *dialog = openProperties(*w, QStringLiteral("Pal.bin"));
        ASSERT_NE(dialog, nullptr);
        // What was kept is shown.
        EXPECT_EQ(child<QComboBox>(dialog, "cboTvSystem")->currentData().toInt(),
                  int(c.store == Store::Junk ? GameProperties::Tv::Automatic : GameProperties::Tv::Ntsc));
        choose(*dialog, "cboTvSystem", int(GameProperties::Tv::Secam));
        accept(*dialog);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.program.prompts.calls().isEmpty(); }, 20000));
        for (int play = 0; play < 2; ++play) {
            LaunchRig::play(*w, QStringLiteral("Pal.bin"));
            EXPECT_EQ(palettes(rig.waitForLaunch(30000)), QStringList{QLatin1String(c.palette)});
        }
        w->close();
        w.reset();

        const QList<PromptCall> told = rig.program.prompts.calls();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().text.startsWith(
            QStringLiteral("A base de dados dos jogos %1 n\u00e3o p\u00f4de ser usada como deveria.").arg(file)))
            << told.first().text.toStdString();
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (c.store == Store::Junk) {
            const QStringList aside = QDir(QFileInfo(file).path()).entryList({QStringLiteral("games.sqlite.broken-*")});
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(readFile(QFileInfo(file).path() + QLatin1Char('/') + aside.first()), junk);
        }
        EXPECT_EQ(GameStore(kept).properties(printOf(kPal)).value, c.keptAfter);
    }
}

// A game with settings of its own carries a mark in both views, said to a screen reader, and
// the pane lists its settings; a dialog's save marks another game at once.
TEST(GamePropertiesStore, AGameWithItsOwnSettingsIsMarkedAndThePaneSaysThem)
{
    gamestest::ListedGame palGame{QStringLiteral("Pal Game (PAL)"), QStringLiteral("Maker"), QStringLiteral("1983"),
                                  QStringLiteral("PAL"), kPal};
    OwnSoftwareList list({palGame});
    LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, standin::release216());
    rig.writeRom(QStringLiteral("Pal.bin"), kPal);
    rig.writeRom(QStringLiteral("Homebrew.bin"), kHomebrew);
    GameProperties ntsc;
    ntsc.tv = GameProperties::Tv::Ntsc;
    ntsc.leftController = GameProperties::Controller::Paddles;
    ASSERT_TRUE(GameStore(storeOf(rig)).setProperties(printOf(kPal), storedProperties(ntsc)).ok());
    auto w = rig.open();
    auto *games = child<QListWidget>(w.get(), "lstGames");
    const auto item = [&](const char *entry) { return games->findItems(QLatin1String(entry), Qt::MatchExactly).value(0); };
    const auto marked = [&](const char *entry) {
        return item(entry) && item(entry)->data(GameTreeModel::OwnSettingsRole).toBool();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return marked("Pal.bin"); }, 30000));
    EXPECT_EQ(item("Pal.bin")->data(Qt::AccessibleTextRole).toString(), QStringLiteral("Pal.bin, own settings"));
    EXPECT_FALSE(marked("Homebrew.bin"));
    EXPECT_EQ(item("Pal.bin")->text(), QStringLiteral("Pal.bin")) << "the name itself stays";

    games->setCurrentItem(item("Pal.bin"));
    auto *pane = child<QLabel>(w.get(), "lblDetails");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return pane->text().contains(QStringLiteral("Own settings: TV system: NTSC, Left controller: Paddles"));
    }, 10000)) << pane->text().toStdString();

    // Saved from the dialog: marked at once, without another read of the store.
    GameCatalog &catalog = catalogOf(*w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog.isBusy() && catalog.print(QStringLiteral("Homebrew.bin")); }, 30000));
    GamePropertiesDialog *dialog = openProperties(*w, QStringLiteral("Homebrew.bin"));
    ASSERT_NE(dialog, nullptr);
    choose(*dialog, "cboSwapPorts", int(GameProperties::Switch::On));
    accept(*dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return marked("Homebrew.bin"); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane->text().contains(QStringLiteral("Own settings: Swap ports: On")); }, 10000))
        << pane->text().toStdString();

    // The titles view: the game's row, its name as it was, the mark in words.
    child<QAction>(w.get(), "mnuTitles")->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titlesview::isShown(*w); }, 10000));
    const QStringList shown = titlesview::rows(*w);
    const QStringList spoken = titlesview::rows(*w, Qt::AccessibleTextRole);
    const qsizetype at = shown.indexOf(QStringLiteral("Pal Game (PAL)"));
    ASSERT_GE(at, 0) << shown.join(u'|').toStdString();
    EXPECT_EQ(spoken.at(at), QStringLiteral("Pal Game (PAL), own settings"));
    EXPECT_TRUE(titlesview::rows(*w, GameTreeModel::OwnSettingsRole).contains(QStringLiteral("true")));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

} // namespace gamepropertiesstoretest
