/*
 * Checks the main window by opening it from a TestProgramFolder, which holds the settings file,
 * language files and `_tmp` extraction folder the window reads at start-up and writes at close.
 * The layout tests compare geometry against coordinates passed through Layout::rect, both at the
 * minimum size and after a resize. Other tests check menu shortcuts, a play request routed to the
 * folder's prompt recorder, and the settings round trip. That round trip runs from SettingKeys
 * into `ini` at start-up, and from the difficulty and language combos into the file on close,
 * which also removes `_tmp`.
 */
#include "launch/GameLaunch.h"
#include "widgets/Layout.h"
#include "support/TestProgramFolder.h"
#include "support/UnremovableFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Expected places are given as left, top, width, height and go through Layout::rect, so the tests
// follow its rounding instead of repeating it.
QRect twips(int l, int t, int w, int h)
{
    return Layout::rect(l, t, w, h);
}

// CRLF line endings throughout; the exit test relies on the RomDir line being kept at the top of
// the rewritten file, and on DificultyP1=1 staying in the loaded record.
const QByteArray kMainWindowSettings = "[General]\r\nRomDir=/nowhere\r\nLanguage=English\r\n"
                             "DificultyP1=1\r\nDificultyP2=0\r\n";

} // namespace

// Each version part is printed as a plain integer: 1.2.3 and 10.0.7 show no padding, and the
// default folder opens as 0.0.2.
TEST(frmPri, TitleCarriesTheVersionWithoutLeadingZeros)
{
    TestProgramFolder folder;
    EXPECT_EQ(folder.openMainWindow()->windowTitle(), QStringLiteral("Kelpa 2600 0.0.2"));
    EXPECT_EQ(folder.openMainWindow(AppVersion{1, 2, 3})->windowTitle(),
              QStringLiteral("Kelpa 2600 1.2.3"));
    EXPECT_EQ(folder.openMainWindow(AppVersion{10, 0, 7})->windowTitle(),
              QStringLiteral("Kelpa 2600 10.0.7"));
}

TEST(frmPri, ControlsSitAtTheirPlaces)
{
    TestProgramFolder folder;
    auto w = folder.openMainWindow();
    // The filter row takes the top of the list's classic place.
    const struct { const char *name; QRect place; } fixed[] = {
        {"lstGames", twips(1680, 480, 6135, 1035)},
        {"txtFilter", QRect(twips(1680, 120, 0, 315).topLeft(),
                            QPoint(child<QWidget>(w.get(), "chkFavouritesOnly")->x() - Layout::px(90),
                                   twips(0, 120, 0, 315).bottom()))},
        {"rowGameInfo", twips(1680, 1515, 6135, 225)},
        {"cboLang", twips(960, 1850, 1335, 315)},
        {"cboDificultyP1", twips(5760, 1800, 1335, 315)},
        {"cboDificultyP2", twips(5745, 2160, 1335, 315)},
        {"cmdPlay", twips(7200, 1920, 495, 495)},
    };
    // txtFilter has no fixed width: its inclusive right edge is the checkbox's left edge less
    // Layout::px(90), so it shrinks if the caption widens the checkbox.
    for (const auto &c : fixed) {
        SCOPED_TRACE(c.name);
        QWidget *widget = child<QWidget>(w.get(), c.name);
        // ASSERT returns from the test, so a missing control stops here rather than dereferencing
        // null.
        ASSERT_TRUE(widget);
        EXPECT_EQ(widget->geometry(), c.place);
    }
    EXPECT_EQ(child<QWidget>(w.get(), "client")->size(), QSize(522, 178));
    // The line under the list and the count share its row: the line from the list's left
    // edge, the count up to its right one.
    auto *row = child<QWidget>(w.get(), "rowGameInfo");
    EXPECT_EQ(child<QWidget>(w.get(), "lblGameInfo")->geometry().left(), 0);
    // QRect::right() is inclusive, so a count flush with the row's right edge ends at width - 1; a
    // 200-pixel row gives 199.
    EXPECT_EQ(child<QWidget>(w.get(), "lblGameCount")->geometry().right(), row->width() - 1);
    EXPECT_EQ(child<QLabel>(w.get(), "Picture1")->geometry(), QRect(5, 8, 100, 100));

    // Labels size themselves to their text; right-aligned ones keep their right edge.
    auto *lblP1 = child<QLabel>(w.get(), "lblDificultyP1");
    // Only the right edge is pinned; the width must at least hold the text, so a longer
    // translation grows the label leftwards.
    EXPECT_EQ(lblP1->geometry().right(), twips(4695, 1875, 1005, 195).right());
    EXPECT_GE(lblP1->width(), lblP1->fontMetrics().horizontalAdvance(lblP1->text()));
    auto *site = child<QLabel>(w.get(), "lblSite");
    EXPECT_EQ(site->geometry().topLeft(), twips(120, 2280, 0, 0).topLeft());
    EXPECT_GE(site->width(), site->fontMetrics().horizontalAdvance(site->text()));
    EXPECT_TRUE(site->font().bold() && site->font().underline());
    EXPECT_EQ(site->cursor().shape(), Qt::SizeAllCursor);

    // "Favourites only" fits its caption and ends where the list ends.
    auto *favouritesOnly = child<QWidget>(w.get(), "chkFavouritesOnly");
    // A zero width and top still give the right edge of the lstGames rectangle, so the checkbox
    // ends where the list ends.
    EXPECT_EQ(favouritesOnly->geometry().right(), twips(1680, 0, 6135, 0).right());
    EXPECT_GE(favouritesOnly->width(), favouritesOnly->sizeHint().width());

    EXPECT_FALSE(child<GameLaunch>(w.get(), "gameLaunch")->isBusy());

    // The classic size is the smallest; the window can be maximised.
    EXPECT_EQ(w->size(), w->minimumSize());
    EXPECT_EQ(w->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
}

// Grown, the list takes the extra room; what lies below it follows the bottom edge, what lies
// on the right the right edge, the logo stays; in any language.
TEST(frmPri, TheListTakesTheRoomOfAGrownWindow)
{
    // Each language gets a fresh folder and window, so nothing carries over between the two runs.
    for (const char *language : {"English", "Portugues"}) {
        SCOPED_TRACE(language);
        TestProgramFolder folder;
        // The details pane turned off: a wide window would show it.
        folder.writeSettings("[General]\nLanguage=" + QByteArray(language) + "\nShowDetails=0\n");
        auto w = folder.openMainWindow();
        w->show();
        // Geometry is read only after the window is exposed, when the layout has run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        const char *const names[] = {"lstGames", "txtFilter", "chkFavouritesOnly", "rowGameInfo", "Picture1",
                                     "lblLanguage", "cboLang", "lblSite", "lblDificultyP1", "lblDificultyP2",
                                     "cboDificultyP1", "cboDificultyP2", "cmdPlay"};
        // Geometries at the minimum size, the baseline both for the grown expectations and for the
        // shrink back.
        QHash<QString, QRect> smallest;
        for (const char *name : names)
            smallest.insert(QLatin1String(name), child<QWidget>(w.get(), name)->geometry());

        const QSize grown(300, 200);
        // Growing by 300 x 200: lstGames gains 300 in width and 200 in height, rowGameInfo moves
        // down 200 and widens by 300, and the right-hand controls shift by both.
        w->resize(w->size() + grown);
        // Gives the resize events time to be processed before geometry is read.
        QTest::qWait(50);
        const int dx = grown.width(), dy = grown.height();
        const struct { const char *name; QRect expected; } cases[] = {
            {"lstGames", smallest["lstGames"].adjusted(0, 0, dx, dy)},
            {"txtFilter", smallest["txtFilter"].adjusted(0, 0, dx, 0)},
            {"chkFavouritesOnly", smallest["chkFavouritesOnly"].translated(dx, 0)},
            {"rowGameInfo", smallest["rowGameInfo"].adjusted(0, dy, dx, dy)},
            {"Picture1", smallest["Picture1"]},
            {"lblLanguage", smallest["lblLanguage"].translated(0, dy)},
            {"cboLang", smallest["cboLang"].translated(0, dy)},
            {"lblSite", smallest["lblSite"].translated(0, dy)},
            {"lblDificultyP1", smallest["lblDificultyP1"].translated(dx, dy)},
            {"lblDificultyP2", smallest["lblDificultyP2"].translated(dx, dy)},
            {"cboDificultyP1", smallest["cboDificultyP1"].translated(dx, dy)},
            {"cboDificultyP2", smallest["cboDificultyP2"].translated(dx, dy)},
            {"cmdPlay", smallest["cmdPlay"].translated(dx, dy)},
        };
        for (const auto &c : cases)
            EXPECT_EQ(child<QWidget>(w.get(), c.name)->geometry(), c.expected) << c.name;

        // Back to the smallest: every control where it started, whatever it went through.
        w->resize(w->minimumSize());
        QTest::qWait(50);
        for (const char *name : names)
            EXPECT_EQ(child<QWidget>(w.get(), name)->geometry(), smallest[QLatin1String(name)]) << name;
        // Nothing smaller than that.
        w->resize(200, 100);
        // A request below the minimum is clamped up to it.
        EXPECT_EQ(w->size(), w->minimumSize());
    }
}

// Each action must have exactly its listed shortcut and sit in the named menu.
TEST(frmPri, MenuEntriesCarryTheirShortcuts)
{
    TestProgramFolder folder;
    auto w = folder.openMainWindow();
    const struct { const char *name; const char *menu; const char *keys; } entries[] = {
        {"mnuSair", "mnuArquivo", "Ctrl+X"},   {"mnuDir", "mnuOpcoes", "Ctrl+D"},
        {"mnuControles", "mnuOpcoes", "Ctrl+J"}, {"mnuVideo", "mnuOpcoes", "Ctrl+H"},
        {"mnuSite", "mnuAjuda", "Ctrl+K"},     {"mnuAbout", "mnuAjuda", "Ctrl+S"},
        {"mnuClearRecentGames", "mnuArquivo", ""}, {"mnuRecentGames", "mnuArquivo", ""},
        {"mnuFavourite", "mnuGameList", "Ctrl+B"}, {"mnuFavouritesOnly", "mnuGameList", "Ctrl+Shift+B"},
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.name);
        auto *action = child<QAction>(w.get(), e.name);
        ASSERT_TRUE(action);
        // An empty key string makes an empty sequence, so the recent-games entries must carry no
        // shortcut at all.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(e.keys)));
        auto *menu = child<QMenu>(w.get(), e.menu);
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->actions().contains(action));
    }
    QStringList top;
    for (QAction *a : w->menuBar()->actions())
        top << a->objectName();
    // Exactly these three menus in this order; mnuGameList is not among them.
    EXPECT_EQ(top, (QStringList{"mnuArquivo", "mnuOpcoes", "mnuAjuda"}));
    // Ctrl+F belongs to no menu.
    EXPECT_EQ(child<QAction>(w.get(), "actFindGame")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
}

TEST(frmPri, PlayWithoutSelectionShowsTheNoGameMessage)
{
    TestProgramFolder folder;
    // Only the two slots the message uses are written.
    folder.write("language/Test.ini", "[Language]\nString04=Pick a game\nString53=No game\n");
    folder.writeSettings("[General]\nLanguage=Test\n");
    auto w = folder.openMainWindow();
    child<QPushButton>(w.get(), "cmdPlay")->click();
    // The folder's prompt recorder takes the call, so exactly one box was requested.
    ASSERT_EQ(folder.prompts.calls().size(), 1);
    const PromptCall &call = folder.prompts.calls().front();
    EXPECT_EQ(call.icon, PromptIcon::Critical);
    EXPECT_EQ(call.buttons, PromptButtons::Ok);
    // Texts come from the language once it is loaded; empty slots still show the box.
    EXPECT_EQ(call.text, QStringLiteral("Pick a game"));
    EXPECT_EQ(call.title, QStringLiteral("No game"));
}

// ---- Start-up and shutdown on the settings file ---------------------------------------

TEST(frmPri, StartsWithoutSettingsFileAndCreatesNone)
{
    // Every SettingKey's field, reached through its member pointer, must hold the default when
    // there is no file.
    TestProgramFolder folder;
    {
        auto w = folder.openMainWindow();
        for (const SettingKey &k : SettingKeys)
            EXPECT_EQ(w->ini.*k.field, QLatin1String(k.defaultValue)) << k.key;
        w->show();
        w->close();
    }
    // The inner scope has destroyed the window, so any write at close would already show here.
    EXPECT_FALSE(QFile::exists(folder.settingsFile()));
}

TEST(frmPri, LoadsEveryKeyIntoItsField)
{
    TestProgramFolder folder;
    QByteArray ini;
    QString section;
    // A section header is written only when the section changes from the previous key; a key X in
    // section S gives "[S]" once, then "x = v-X".
    for (const SettingKey &k : SettingKeys) {
        if (section != QLatin1String(k.section)) {
            section = QLatin1String(k.section);
            ini += "[" + section.toLatin1() + "]\n";
        }
        ini += QByteArray(k.key).toLower() + " = v-" + k.key + "\n"; // keys match in any case
    }
    folder.writeSettings(ini);
    auto w = folder.openMainWindow();
    for (const SettingKey &k : SettingKeys) {
        // The language load replaces iniLanguage with the selector's text.
        if (k.field != &IniSettings::iniLanguage)
            EXPECT_EQ(w->ini.*k.field, QStringLiteral("v-") + QLatin1String(k.key));
    }
}

TEST(frmPri, ExitWritesDifficultiesAndLanguageAndRemovesTheExtractionFolder)
{
    TestProgramFolder folder;
    folder.writeSettings(kMainWindowSettings);
    folder.write("_tmp/sub/game.bin", "rom");
    folder.write("_tmp/readonly.bin", "rom");
    // A read-only file and a folder without write permission inside `_tmp` must not keep it from
    // being removed.
    QFile::setPermissions(folder.file("_tmp/readonly.bin"), QFileDevice::ReadOwner);
    QFile::setPermissions(folder.file("_tmp/sub"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    auto w = folder.openMainWindow();
    auto *p1 = child<QComboBox>(w.get(), "cboDificultyP1");
    auto *p2 = child<QComboBox>(w.get(), "cboDificultyP2");
    w->show();
    // Index -1 leaves no item selected, and the file must then record -1.
    p1->setCurrentIndex(-1); // nothing selected
    p2->setCurrentIndex(p2->count() - 1);
    const QString language = child<QComboBox>(w.get(), "cboLang")->currentText();
    // Read before close, since the file must hold the index chosen at that moment.
    const QString p2Index = QString::number(p2->currentIndex());
    w->close();

    EXPECT_FALSE(QDir(folder.file("_tmp")).exists());
    const QByteArray saved = folder.readSettings();
    EXPECT_TRUE(saved.contains("DificultyP1=-1\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("DificultyP2=" + p2Index.toLatin1() + "\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Language=" + language.toUtf8() + "\r\n")) << saved.toStdString();
    // Keys not written at exit stay where they were, in order and with CRLF.
    EXPECT_TRUE(saved.startsWith("[General]\r\nRomDir=/nowhere\r\n"));
    // The record is not touched by the exit writes.
    EXPECT_EQ(w->ini.iniDificultyP1, QStringLiteral("1"));
}

TEST(frmPri, ExitStillWritesWhenTheExtractionFolderCannotBeRemoved)
{
    TestProgramFolder folder;
    folder.writeSettings("[General]\r\nRomDir=/nowhere\r\n");
    auto w = folder.openMainWindow();
    w->show();
    const UnremovableFolder extraction(folder.file("_tmp"));
    // Without an immutable folder the failing-removal path cannot be reached, so the test is
    // skipped.
    if (!extraction.isSet())
        GTEST_SKIP() << "this file system cannot mark files immutable";
    w->close();
    // The folder survives, but the difficulty and language are written anyway.
    EXPECT_TRUE(QDir(folder.file("_tmp")).exists());
    EXPECT_TRUE(folder.readSettings().contains("DificultyP1=")) << folder.readSettings().toStdString();
    EXPECT_TRUE(folder.readSettings().contains("Language=")) << folder.readSettings().toStdString();
}

TEST(frmPri, MenuEntryAndCtrlXCloseLikeTheCloseBox)
{
    // Way 0 triggers the menu action; way 1 presses Ctrl+X, which needs the window active to reach
    // its shortcut.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        TestProgramFolder folder;
        folder.writeSettings(kMainWindowSettings);
        folder.write("_tmp/x.bin", "rom");
        auto w = folder.openMainWindow();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        if (way == 0)
            child<QAction>(w.get(), "mnuSair")->trigger();
        else
            QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
        EXPECT_FALSE(w->isVisible());
        // Both ways must also remove `_tmp` and write the settings file, as the close box does.
        EXPECT_FALSE(QDir(folder.file("_tmp")).exists());
        EXPECT_TRUE(folder.readSettings().contains("DificultyP2="));
    }
}

TEST(frmPri, StartsInTheSavedLanguageWhateverTheFolderOrder)
{
    // English.ini comes first in the folder; the saved Portugues must still be the one loaded.
    TestProgramFolder folder;
    folder.writeSettings("[General]\nLanguage=Portugues\nDificultyP2=1\n");
    auto w = folder.openMainWindow();
    auto *lang = child<QComboBox>(w.get(), "cboLang");
    // Shown by its own name, known by its file's.
    EXPECT_EQ(lang->currentData().toString(), QStringLiteral("Portugues"));
    EXPECT_EQ(lang->currentText(), QStringLiteral(u"Português"));
    EXPECT_EQ(w->ini.iniLanguage, QStringLiteral("Portugues"));
    // Menu texts come from the Portugues file, so the saved language was the one loaded.
    EXPECT_EQ(w->texts.String05, QStringLiteral("&Arquivo"));
    // DificultyP2=1 from the file selects index 1.
    EXPECT_EQ(child<QComboBox>(w.get(), "cboDificultyP2")->currentIndex(), 1);
}
