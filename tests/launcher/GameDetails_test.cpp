// The details pane in the main window: a known game's picture and facts, an unknown game's file
// name, size and CRC32, F9 and the order of kinds, saved at exit.

#include "games/GameCatalog.h"
#include "games/GamesTestSupport.h"
#include "launcher/DetailsPane.h"
#include "launcher/TitlesView.h"
#include "launcher/frmPri.h"
#include "support/ScopedEnvironment.h"
#include "support/TestProgramFolder.h"
#include "unzip/UnzipTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSplitter>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace detailstest {

// Creates any missing folders first, because QImage::save does not create them, then writes a
// solid-colour picture of the given size. A failed save ends this helper only, since a gtest
// ASSERT returns from the function it is in, and the calling test goes on.
void savePicture(const QString &path, QSize size)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    ASSERT_TRUE(image.save(path));
}

// Fields are destroyed in reverse order of declaration, so the window goes first, then the
// environment overrides are undone, and the folder goes last.
struct PaneRig
{
    TestProgramFolder folder;
    ScopedEnvironment environment;
    // These 4096 bytes are the only ROM in the software list written below, so RIVERRAI.BIN is
    // known as River Raid by its contents. The tests expect its size as "4 KB".
    const QByteArray river = unziptest::romBytes(4096, 31);
    // These 2048 bytes are in no list, so mystery.bin stays unknown and is shown by file name,
    // "Size: 2 KB" and its CRC32.
    const QByteArray stranger = unziptest::romBytes(2048, 32);
    // Null until open(). Tests reset it after close() to end a run so the settings can be read,
    // then call open() again over the same folder.
    std::unique_ptr<frmPri> window;

    // The extra settings go after the fixed keys, all under [General]. For example,
    // PaneRig("ShowDetails=1\n") writes
    // "[General]\nLanguage=English\nRomDir=roms\nPicturesDir=pictures\nShowDetails=1\n".
    explicit PaneRig(const QByteArray &general, const QByteArray &language = "English")
    {
        // Nothing of the machine's own RetroArch or ES-DE.
        environment.set("HOME", QFile::encodeName(folder.file(QStringLiteral("home"))));
        environment.set("XDG_CONFIG_HOME", nullptr);
        // One entry with the river bytes, so only a file with exactly those contents is identified
        // as River Raid.
        folder.write(QStringLiteral("hash/a2600.xml"),
                     gamestest::softwareList({{"River Raid", "Activision", "1982", "", river}}));
        folder.write(QStringLiteral("roms/RIVERRAI.BIN"), river);
        folder.write(QStringLiteral("roms/mystery.bin"), stranger);
        folder.writeSettings("[General]\nLanguage=" + language + "\nRomDir=roms\nPicturesDir=pictures\n" + general);
    }

    // Can be called again after window.reset() to start a second run that reads the settings the
    // first run saved. A failed ASSERT here returns only from open().
    void open()
    {
        window = folder.openMainWindow();
        window->show();
        // Waits until the window is on screen, so later checks of visibility and size see a window
        // that has been laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QLabel *label(const char *name) const { return child<QLabel>(window.get(), name); }
    QAction *action(const char *name) const { return child<QAction>(window.get(), name); }

    // Fails unless exactly one row matches the text exactly. Changing the current item is what the
    // details pane follows.
    void select(const QString &entry)
    {
        auto *list = child<QListWidget>(window.get(), "lstGames");
        const QList<QListWidgetItem *> found = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.first());
    }

    // The label's accessible name tells which picture is shown, such as "Box art of …", "Snapshot
    // of …" or "No picture". This polls it for up to 20 s and returns false on timeout, so callers
    // wrap it in ASSERT or EXPECT.
    bool waitForPicture(const QString &name)
    {
        return QTest::qWaitFor([&] { return label("picGame")->accessibleName() == name; }, 20000);
    }
};

} // namespace detailstest

using namespace detailstest;

TEST(GameDetails, KnownAndUnknownGames)
{
    PaneRig rig("ShowDetails=1\n");
    // Named by title under Named_Boxarts, at 300x400, a 3:4 picture, so a scaled copy fills the
    // box's height and is three quarters as wide.
    savePicture(rig.folder.file(QStringLiteral("pictures/Named_Boxarts/River Raid.png")), QSize(300, 400));
    rig.open();
    ASSERT_TRUE(child<QWidget>(rig.window.get(), "paneDetails")->isVisible());

    rig.select(QStringLiteral("RIVERRAI.BIN"));
    // Named by its title: the picture is found once the game is identified.
    ASSERT_TRUE(rig.waitForPicture(QStringLiteral("Box art of River Raid")));
    const QPixmap shown = rig.label("picGame")->pixmap();
    ASSERT_FALSE(shown.isNull());
    // The box is the label's contents rect. For a box 200 pixels high, the pixmap must be 200 high
    // and 150 wide, give or take one for rounding.
    const QSize box = rig.label("picGame")->contentsRect().size();
    EXPECT_EQ(shown.height(), box.height()) << "scaled to the box, in proportion";
    EXPECT_NEAR(shown.width(), box.height() * 3 / 4, 1);
    EXPECT_EQ(rig.label("lblDetailsTitle")->text(), QStringLiteral("River Raid"));
    EXPECT_TRUE(rig.label("lblDetailsTitle")->font().bold());
    // The title differs from the body text only in weight, not in point size.
    EXPECT_EQ(rig.label("lblDetailsTitle")->font().pointSizeF(), rig.label("lblDetails")->font().pointSizeF());
    // The folder may break after its separators (zero-width spaces).
    const QStringList known = rig.label("lblDetails")->text().remove(QChar(0x200B)).split(QLatin1Char('\n'));
    for (const char *line : {"Publisher: Activision", "Year: 1982", "TV system: NTSC", "Controllers: Joystick",
                             "Cartridge: F8, 4 KB", "File: RIVERRAI.BIN", "Size: 4 KB"})
        EXPECT_TRUE(known.contains(QLatin1String(line))) << line << "\n" << known.join('\n').toStdString();
    // The folder is compared in native separators, after the zero-width spaces are taken out
    // above.
    EXPECT_TRUE(known.contains(QStringLiteral("Folder: ") + QDir::toNativeSeparators(rig.folder.file(QStringLiteral("roms")))));

    // Unknown: the file's name, size and CRC32, and no picture.
    rig.select(QStringLiteral("mystery.bin"));
    // The CRC32 line is expected in upper-case hex.
    const QString crc = QStringLiteral("CRC32: ") + gamestest::crcText(rig.stranger).toUpper();
    // Polled rather than checked once, since the CRC line need not be there right after the row
    // changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.label("lblDetails")->text().contains(crc); }, 20000))
        << rig.label("lblDetails")->text().toStdString();
    EXPECT_EQ(rig.label("lblDetailsTitle")->text(), QStringLiteral("mystery.bin"));
    EXPECT_TRUE(rig.label("lblDetails")->text().contains(QStringLiteral("Size: 2 KB")));
    EXPECT_FALSE(rig.label("lblDetails")->text().contains(QStringLiteral("Publisher")));
    // For an unknown game, both the accessible name and an empty pixmap say that no picture is
    // shown.
    EXPECT_EQ(rig.label("picGame")->accessibleName(), QStringLiteral("No picture"));
    EXPECT_TRUE(rig.label("picGame")->pixmap().isNull());
}

TEST(GameDetails, F9AndTheOrderOfKindsAreSavedAtExit)
{
    // A window of this width and height is the classic size, and with no ShowDetails key the pane
    // starts hidden.
    PaneRig rig("WindowWidth=520\nWindowHeight=300\n");
    // Both pictures are named by file name, not title, one under covers and one under screenshots.
    // The box art comes first unless the order is changed.
    savePicture(rig.folder.file(QStringLiteral("pictures/covers/RIVERRAI.png")), QSize(100, 140));
    savePicture(rig.folder.file(QStringLiteral("pictures/screenshots/RIVERRAI.png")), QSize(160, 200));
    rig.open();
    auto *pane = child<QWidget>(rig.window.get(), "paneDetails");
    EXPECT_FALSE(pane->isVisible()) << "hidden at the classic size unless asked for";
    rig.select(QStringLiteral("RIVERRAI.BIN"));

    // The F9 shortcut only reaches an active window, so activation is forced and awaited before
    // the key press.
    QApplication::setActiveWindow(rig.window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(rig.window.get()));
    // Kept so the test can check that F9 widens the window by at least the pane's minimum width.
    const int narrow = rig.window->width();
    QTest::keyClick(rig.window.get(), Qt::Key_F9);
    ASSERT_TRUE(pane->isVisible());
    EXPECT_GE(rig.window->width(), narrow + child<QWidget>(rig.window.get(), "GameDetails")->minimumSizeHint().width()) << "the window makes room";
    EXPECT_GE(pane->height(), child<QWidget>(rig.window.get(), "GameDetails")->minimumSizeHint().height()) << "nothing of the pane cut off";
    // The minimum width grows as well, so the player cannot shrink the window back over the pane.
    EXPECT_GE(rig.window->minimumWidth(), narrow + child<QWidget>(rig.window.get(), "GameDetails")->minimumSizeHint().width());
    ASSERT_TRUE(rig.waitForPicture(QStringLiteral("Box art of River Raid")));

    // Putting snapshots first is saved as PicturesOrder=2, checked below.
    rig.action("mnuPicturesSnapshot")->trigger();
    ASSERT_TRUE(rig.waitForPicture(QStringLiteral("Snapshot of River Raid")));
    rig.window->close();
    // The settings are read only after the window is closed and destroyed, since they are written
    // at exit.
    rig.window.reset();
    const QByteArray saved = rig.folder.readSettings();
    // Turning the pane on with F9 counts as a choice, so ShowDetails=1 is saved.
    EXPECT_NE(saved.indexOf("ShowDetails=1\n"), -1) << saved.constData();
    EXPECT_NE(saved.indexOf("PicturesOrder=2\n"), -1) << saved.constData();

    // Next time: shown, snapshots first; F9 hides it again and that is kept.
    rig.open();
    pane = child<QWidget>(rig.window.get(), "paneDetails");
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(rig.action("mnuPicturesSnapshot")->isChecked());
    rig.select(QStringLiteral("RIVERRAI.BIN"));
    ASSERT_TRUE(rig.waitForPicture(QStringLiteral("Snapshot of River Raid")));
    // The menu action toggles the same state as F9. Turning it off in this run is saved as
    // ShowDetails=0.
    rig.action("mnuDetails")->trigger();
    EXPECT_FALSE(pane->isVisible());
    rig.window->close();
    rig.window.reset();
    EXPECT_NE(rig.folder.readSettings().indexOf("ShowDetails=0\n"), -1);
}

// An archive's size says its ROM's first, known from the list or read from the archive; a
// ROM as it stands says its own.
TEST(GameDetails, AnArchiveSaysItsRomsSizeFirst)
{
    PaneRig rig("ShowDetails=1\n");
    // The stage folder holds the loose copies that are packed into one-entry zips in roms.
    const QString stage = rig.folder.file(QStringLiteral("stage"));
    unziptest::writeFile(stage + QStringLiteral("/RIVERRAI.BIN"), rig.river);
    unziptest::writeFile(stage + QStringLiteral("/mystery.bin"), rig.stranger);
    unziptest::runZip(stage, {rig.folder.file(QStringLiteral("roms/River.zip")), QStringLiteral("RIVERRAI.BIN")});
    unziptest::runZip(stage, {rig.folder.file(QStringLiteral("roms/odd.zip")), QStringLiteral("mystery.bin")});
    rig.open();
    const struct
    {
        const char *entry;
        QString size;
    } cases[] = {
        {"River.zip", QStringLiteral("Size: 4 KB ROM in a %1-byte zip")},
        {"odd.zip", QStringLiteral("Size: 2 KB ROM in a %1-byte zip")},
        {"RIVERRAI.BIN", QStringLiteral("Size: 4 KB")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        const qint64 bytes = QFileInfo(rig.folder.file(QStringLiteral("roms/") + QLatin1String(c.entry))).size();
        // The %1 takes the archive's own byte count, grouped in English. For example, 1234 bytes
        // gives "Size: 4 KB ROM in a 1,234-byte zip". A loose ROM's line has no placeholder and is
        // used as it stands.
        const QString expected = c.size.contains(QLatin1String("%1")) ? c.size.arg(QLocale(QLocale::English).toString(bytes)) : c.size;
        rig.select(QLatin1String(c.entry));
        // The text is split into lines so the size line has to match whole, not just as a prefix.
        EXPECT_TRUE(QTest::qWaitFor([&] { return rig.label("lblDetails")->text().split(QLatin1Char('\n')).contains(expected); }, 20000))
            << expected.toStdString() << "\n" << rig.label("lblDetails")->text().toStdString();
    }
}

// A version with no picture of its own shows its game's: the game's title first, then its other
// versions' pictures; said as the game's. A version with its own keeps it. In both views.
TEST(GameDetails, AVersionWithoutAPictureShowsItsGames)
{
    PaneRig rig("ShowDetails=1\n");
    const QByteArray jagd = unziptest::romBytes(4096, 33);
    const QByteArray cce = unziptest::romBytes(4096, 34);
    const QByteArray pitfallPal = unziptest::romBytes(4096, 35);
    // The three River Raid entries share the name riverrai: one is the game, and the other two
    // name it as their last field. Pitfall! is split the same way. Pitfall!'s own ROM is listed
    // but no file for it is written.
    rig.folder.write(QStringLiteral("hash/a2600.xml"),
                     gamestest::softwareList({
                         {"River Raid", "Activision", "1982", "", rig.river, {}, "riverrai"},
                         {"River Raid - Jagdflieger (PAL)", "Activision", "1982", "", jagd, {}, "riverraijag", "riverrai"},
                         {"River Raid (CCE)", "CCE", "1983", "", cce, {}, "riverraicce", "riverrai"},
                         {"Pitfall!", "Activision", "1982", "", unziptest::romBytes(4096, 36), {}, "pitfall"},
                         {"Pitfall! (PAL)", "Activision", "1982", "", pitfallPal, {}, "pitfallpal", "pitfall"},
                     }));
    rig.folder.write(QStringLiteral("roms/JAGD.BIN"), jagd);
    rig.folder.write(QStringLiteral("roms/RIVERR02.BIN"), cce);
    rig.folder.write(QStringLiteral("roms/PITPAL.BIN"), pitfallPal);
    savePicture(rig.folder.file(QStringLiteral("pictures/Named_Boxarts/River Raid.png")), QSize(300, 400));
    // The CCE version's picture is named by its file name. It is shown under the version's title,
    // "River Raid (CCE)", not the game's.
    savePicture(rig.folder.file(QStringLiteral("pictures/Named_Boxarts/RIVERR02.png")), QSize(300, 400));
    // Pitfall!'s parent is not at hand, and has no picture; its PAL version takes nothing.
    savePicture(rig.folder.file(QStringLiteral("pictures/Named_Snaps/Zaxxon.png")), QSize(160, 120));
    rig.open();
    auto *catalog = rig.window->findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
    // Four files are known: RIVERRAI, JAGD, RIVERR02 and PITPAL. mystery.bin is not, so the cases
    // below wait until the catalog is finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog->isBusy() && catalog->knownCount() == 4; }, 30000));

    const struct
    {
        const char *entry;
        const char *name;
    } cases[] = {
        {"JAGD.BIN", "Box art of River Raid (the game's, not this version's)"},
        {"RIVERRAI.BIN", "Box art of River Raid"},
        {"RIVERR02.BIN", "Box art of River Raid (CCE)"},
        {"PITPAL.BIN", "No picture"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        rig.select(QLatin1String(c.entry));
        EXPECT_TRUE(rig.waitForPicture(QLatin1String(c.name))) << rig.label("picGame")->accessibleName().toStdString();
    }

    // Without the game's title picture, another version's.
    QFile::remove(rig.folder.file(QStringLiteral("pictures/Named_Boxarts/River Raid.png")));
    // Sets the pane's folders again after the title picture is deleted, so the next selection
    // looks for pictures afresh.
    rig.window->findChild<DetailsPane *>()->setFolders(rig.window->ini, rig.window->settingsFile(), QString());
    // Another row is picked first so that picking JAGD.BIN is a change of row. Picking the current
    // row again would not be.
    rig.select(QStringLiteral("PITPAL.BIN"));
    rig.select(QStringLiteral("JAGD.BIN"));
    // With the title picture gone, the picture comes from another version, the CCE one here. It is
    // still named as the game's.
    EXPECT_TRUE(rig.waitForPicture(QStringLiteral("Box art of River Raid (the game's, not this version's)")));
    EXPECT_FALSE(rig.label("picGame")->pixmap().isNull());

    // The same in the titles view.
    rig.action("mnuTitles")->trigger();
    // Same trick as above: RIVERRAI.BIN first, so that selecting JAGD.BIN in the tree is a change.
    ASSERT_TRUE(titlesview::gameTree(*rig.window)->selectEntry(QStringLiteral("RIVERRAI.BIN")));
    ASSERT_TRUE(titlesview::gameTree(*rig.window)->selectEntry(QStringLiteral("JAGD.BIN")));
    EXPECT_TRUE(rig.waitForPicture(QStringLiteral("Box art of River Raid (the game's, not this version's)")));
}

// In the titles view the pane follows the tree's rows: a game row shows the version it starts.
TEST(GameDetails, FollowsTheRowPickedInTheTitlesView)
{
    PaneRig rig("ShowDetails=1\nShowTitles=1\n");
    rig.open();
    GameTree *tree = titlesview::gameTree(*rig.window);
    ASSERT_TRUE(titlesview::isShown(*rig.window));
    // The River Raid row only appears once the game has been identified, so the test waits for it
    // before picking rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return titlesview::rows(*rig.window).contains(QStringLiteral("River Raid")); },
                                20000));

    ASSERT_TRUE(tree->selectEntry(QStringLiteral("mystery.bin")));
    // A file-name row for an unknown game titles the pane with the file name. The wait uses
    // QTest's default timeout of 5 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.label("lblDetailsTitle")->text() == QStringLiteral("mystery.bin"); }));
    ASSERT_TRUE(tree->selectEntry(QStringLiteral("RIVERRAI.BIN")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.label("lblDetailsTitle")->text() == QStringLiteral("River Raid"); }));
    // The game's row shows the version it starts, so the pane names that file.
    EXPECT_TRUE(rig.label("lblDetails")->text().contains(QStringLiteral("File: RIVERRAI.BIN")));

    // Back to the file names, the pane shows that list's row.
    rig.action("mnuTitles")->trigger();
    rig.select(QStringLiteral("mystery.bin"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.label("lblDetailsTitle")->text() == QStringLiteral("mystery.bin"); }));
}

// A size is worded in the language shown, whatever the system's own locale says: bytes unless
// it is a whole number of KB, its thousands grouped as the language file groups them.
TEST(GameDetails, AnUnknownFilesSizeInTheLanguageShown)
{
    // Each case sets the system locale to a different language from the one chosen. The byte count
    // picks the wording: 2050 is not a whole number of KB, so it shows in bytes, while 1024*1024
    // is exactly 1024 KB.
    const struct
    {
        const char *language;
        QLocale::Language system;
        qint64 bytes;
        const char *line;
    } cases[] = {
        {"English", QLocale::German, 2050, "Size: 2,050 bytes"},
        {"Deutsch", QLocale::English, 2050, "Gr\u00f6\u00dfe: 2.050 Bytes"},
        {"Francais", QLocale::English, 1024 * 1024, "Taille\u00a0: 1\u202f024 Ko"},
    };
    // The default locale is kept and put back after the loop, so later tests do not run under the
    // last case's locale.
    const QLocale before;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        QLocale::setDefault(QLocale(c.system));
        PaneRig rig("ShowDetails=1\n", c.language);
        // A file of c.bytes identical bytes that no list knows, so its size line is the
        // unknown-file one.
        rig.folder.write(QStringLiteral("roms/odd.bin"), QByteArray(c.bytes, '\x5a'));
        rig.open();
        rig.select(QStringLiteral("odd.bin"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return rig.label("lblDetailsTitle")->text() == QStringLiteral("odd.bin"); }));
        const QStringList lines = rig.label("lblDetails")->text().split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << lines.join('\n').toStdString();
    }
    QLocale::setDefault(before);
}

namespace detailstest {

QWidget *pane(const PaneRig &rig)
{
    return child<QWidget>(rig.window.get(), "paneDetails");
}

// Done when the frame fills the screen's available area. Returns false if that does not happen
// within QTest's default wait.
bool maximise(const PaneRig &rig)
{
    rig.window->showMaximized();
    return QTest::qWaitFor([&] {
        return rig.window->frameGeometry().size() == rig.window->screen()->availableGeometry().size();
    });
}

// The labels of `window` whose text does not show whole: cut with "…", wider than the label,
// or, wrapped, taller.
QStringList cutLabels(const QWidget *window)
{
    QStringList cut;
    // Only labels that are visible inside the window and have text are checked.
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        const QString name = label->objectName() + QStringLiteral(": ") + label->text();
        // A wrapped label counts as cut when it needs more height than it has at its width. Any
        // other label counts as cut when its text is wider than its contents rect.
        if (label->text().contains(QChar(0x2026)))
            cut << name + QStringLiteral(" (cut short)");
        else if (label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                   : label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            cut << name + QStringLiteral(" (%1x%2)").arg(label->width()).arg(label->height());
    }
    return cut;
}

} // namespace detailstest

// A window maximised or made wide after the start shows the pane, unless the player turned it
// off, in a run before or in this one.
TEST(DetailsPane, ShownWhenTheWindowGrowsUnlessTurnedOff)
{
    // For each case: the settings written before the start, whether the player turns the pane on
    // and off in this run, whether the window is maximised or just widened by 400 pixels, and
    // whether the pane should show.
    const struct
    {
        const char *what;
        QByteArray settings;
        bool turnOffNow;
        bool maximised;
        bool shown;
    } cases[] = {
        {"maximised", "", false, true, true},
        {"made wide", "", false, false, true},
        {"maximised, off since a run before", "ShowDetails=0\n", false, true, false},
        {"made wide, off since a run before", "ShowDetails=0\n", false, false, false},
        {"maximised, turned off in this run", "", true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PaneRig rig(c.settings);
        rig.open();
        ASSERT_FALSE(pane(rig)->isVisible()) << "hidden at the classic size";
        // Turning the pane on and then off makes hiding it a choice made in this run, which
        // growing the window must not override and which is saved.
        if (c.turnOffNow) {
            rig.action("mnuDetails")->trigger();
            ASSERT_TRUE(pane(rig)->isVisible());
            rig.action("mnuDetails")->trigger();
            ASSERT_FALSE(pane(rig)->isVisible());
        }
        if (c.maximised) {
            ASSERT_TRUE(maximise(rig));
        } else {
            const QSize wide = rig.window->size() + QSize(400, 0);
            rig.window->resize(wide);
            // The resize is applied asynchronously, so the test waits for the width to arrive
            // before checking the pane.
            ASSERT_TRUE(QTest::qWaitFor([&] { return rig.window->width() >= wide.width(); }));
        }
        EXPECT_EQ(pane(rig)->isVisible(), c.shown);
        // The line under the list goes while the pane says more.
        EXPECT_EQ(rig.label("lblGameInfo")->isVisible(), !c.shown);
        rig.window->close();
        rig.window.reset();
        // Shown by the window's size, never chosen: nothing saved, the size decides next time.
        EXPECT_EQ(rig.folder.readSettings().contains("ShowDetails="), !c.settings.isEmpty() || c.turnOffNow);
    }
}

// The picture takes the pane's width and up to half the window's height, in proportion; the
// player drags the pane wider, the picture follows, and the pane's share is kept.
TEST(DetailsPane, ThePictureTakesThePanesWidthUpToHalfTheWindow)
{
    PaneRig rig("ShowDetails=1\n");
    // An 800x600 picture is 4:3, which is the ratio the fills check below keeps.
    savePicture(rig.folder.file(QStringLiteral("pictures/Named_Snaps/River Raid.png")), QSize(800, 600));
    rig.open();
    ASSERT_TRUE(maximise(rig));
    rig.select(QStringLiteral("RIVERRAI.BIN"));
    ASSERT_TRUE(rig.waitForPicture(QStringLiteral("Snapshot of River Raid")));
    auto *picture = rig.label("picGame");
    const int half = rig.window->height() / 2;
    // The picture fills when it is no taller than half the window and either meets the room across
    // or meets that half height, keeping 4:3. The ratio check allows 4 units: for 640x480, 640*3 -
    // 480*4 = 0.
    auto fills = [&] {
        const QSize shown = picture->pixmap().size();
        const int room = child<QWidget>(rig.window.get(), "GameDetails")->width() - 12;
        return shown.height() <= half && (shown.width() == room || shown.height() == half)
               && std::abs(shown.width() * 3 - shown.height() * 4) <= 4;
    };
    ASSERT_TRUE(QTest::qWaitFor(fills)) << picture->pixmap().width() << "x" << picture->pixmap().height();
    const int before = picture->pixmap().width();

    // Dragged as a mouse drags it: the handle between the list and the pane, 200 pixels left.
    auto *splitter = child<QSplitter>(rig.window.get(), "splitDetails");
    // Handle 1 sits between the list and the pane. A splitter's handle 0 is never shown.
    QWidget *handle = splitter->handle(1);
    const QPoint from = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    // The move is sent straight to the handle with the left button in its held buttons, so the
    // handle takes it as a drag, 200 pixels to the left.
    QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(200, 0)), handle->mapToGlobal(QPointF(from - QPoint(200, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, from - QPoint(200, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fills() && picture->pixmap().width() > before; }))
        << before << " then " << picture->pixmap().width();
    // The share is the pane's width as a percentage of the splitter's width minus one handle. For
    // example, a pane 600 pixels wide in a 1906-pixel splitter with a 6-pixel handle gives 31.6,
    // rounded to 32.
    const int share = std::lround(pane(rig)->width() * 100.0 / (splitter->width() - splitter->handleWidth()));

    rig.window->close();
    rig.window.reset();
    const QByteArray saved = rig.folder.readSettings();
    EXPECT_NE(saved.indexOf("DetailsShare=" + QByteArray::number(share) + "\n"), -1) << share << "\n" << saved.constData();
    rig.open();
    ASSERT_TRUE(maximise(rig));
    splitter = child<QSplitter>(rig.window.get(), "splitDetails");
    // Restored to within 1.5 percent, since the pane's width comes back in whole pixels.
    EXPECT_NEAR(pane(rig)->width() * 100.0 / (splitter->width() - splitter->handleWidth()), share, 1.5);
}

// At the classic size with the pane on, the window grows to hold the list's classic place and
// the pane: every label shows its text whole, in both views and in a long language.
TEST(DetailsPane, NothingIsCutAtTheClassicSizeWithThePaneOn)
{
    for (const char *language : {"English", "Deutsch", "Portugues"}) {
        SCOPED_TRACE(language);
        PaneRig rig("ShowDetails=1\n", language);
        // A one-byte file no list knows, so the catalog still counts one known game, and its long
        // name tests wrapping in the pane's title.
        rig.folder.write(QStringLiteral("roms/A game with a name far longer than the pane is wide.bin"), "x");
        rig.open();
        auto *catalog = rig.window->findChild<GameCatalog *>(QStringLiteral("gameCatalog"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog->isBusy() && catalog->knownCount() == 1; }, 30000));
        ASSERT_TRUE(pane(rig)->isVisible());
        // With the pane on at the classic size, the window is widened only to its minimum size.
        EXPECT_EQ(rig.window->size(), rig.window->minimumSize()) << "no larger than it needs";
        EXPECT_EQ(child<QWidget>(rig.window.get(), "client")->width(), 522) << "the controls as wide as they were";
        for (const char *entry : {"RIVERRAI.BIN", "mystery.bin", "A game with a name far longer than the pane is wide.bin"}) {
            SCOPED_TRACE(entry);
            rig.select(QLatin1String(entry));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.label("lblDetailsTitle")->text().isEmpty(); }));
            // Lets pending events run so the labels are laid out for the new text before they are
            // measured.
            QTest::qWait(0);
            EXPECT_EQ(cutLabels(rig.window.get()).join(u'\n').toStdString(), "");
            EXPECT_GE(pane(rig)->height(), child<QWidget>(rig.window.get(), "GameDetails")->minimumSizeHint().height());
        }
        rig.action("mnuTitles")->trigger();
        // The same check is repeated in the titles view, where the game's row titles the pane with
        // the game's name.
        ASSERT_TRUE(titlesview::gameTree(*rig.window)->selectEntry(QStringLiteral("RIVERRAI.BIN")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return rig.label("lblDetailsTitle")->text() == QStringLiteral("River Raid"); }));
        EXPECT_EQ(cutLabels(rig.window.get()).join(u'\n').toStdString(), "");
    }
}
