/*
 * Tests how the launcher reads folders: the game list filled from the ROM folder, the window kept
 * busy while that happens, a missing folder, a second refresh started over a first, scanFolder's
 * callback, and the language combo filled from .ini files. Each test builds a temporary Folder of
 * empty files and, for the game list, sets window->ini.iniRomDir, calls AtualizaLista and then
 * waits with waitForGameList before it reads lstGames, because the list fills only after
 * AtualizaLista has returned.
 */
#include "platform/FolderScan.h"
#include "launcher/LanguageList.h"
#include "support/TestProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A temporary folder holding the named files (empty) and folders (names ending in "/").
class Folder
{
public:
    // Entries ending in "/" become folders made inside the temporary path; every other entry
    // becomes an empty file. A file that fails to open is reported, and the remaining entries are
    // still made.
    explicit Folder(const QStringList &entries)
    {
        for (const QString &entry : entries) {
            if (entry.endsWith(QLatin1Char('/'))) {
                QDir(path()).mkpath(entry);
            } else {
                QFile f(m_dir.filePath(entry));
                EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << entry.toStdString();
            }
        }
    }
    QString path() const { return m_dir.path(); }

private:
    // QTemporaryDir deletes the folder and everything in it when the Folder is destroyed, so each
    // test case starts from a fresh folder.
    QTemporaryDir m_dir;
};

// Returns an empty list when list is null, because the loop condition checks the pointer before it
// calls count().
QStringList rows(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; list && i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

TEST(FolderScan, GameListHoldsTheRomFilesInNameOrderWithoutRegardToCase)
{
    // Only .bin, .a26, .zip and .7z files are expected, whatever the case of the extension, sorted
    // without regard to case; "readme.txt" and a file named just "zip" are left out.
    const struct { const char *name; QStringList files; QStringList expected; } cases[] = {
        {"four kinds, mixed case", {"c.bin", "D.A26", "B.7z", "a.zip"},
         {"a.zip", "B.7z", "c.bin", "D.A26"}},
        {"later kinds land between earlier ones",
         {"b.ZIP", "d.zip", "A.bin", "C.a26", "e.7z", "f.ZiP", "readme.txt", "zip"},
         {"A.bin", "b.ZIP", "C.a26", "d.zip", "e.7z", "f.ZiP"}},
        {"hidden files listed, folders never", {".game.bin", "old.zip/", "x.a26/", "game.bin"},
         {".game.bin", "game.bin"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestProgramFolder program;
        auto window = program.openMainWindow();
        const Folder roms(c.files);
        // Each folder is scanned twice, once without a trailing slash and once with one, and both
        // scans must give the same rows.
        for (const QString &dir : {roms.path(), roms.path() + QLatin1Char('/')}) {
            window->ini.iniRomDir = dir;
            window->AtualizaLista();
            ASSERT_TRUE(waitForGameList(*window));
            EXPECT_EQ(rows(child<QListWidget>(window.get(), "lstGames")), c.expected);
        }
    }
}

TEST(FolderScan, MissingRomFolderGivesAnEmptyListAndRestoresThePointerAndWindow)
{
    TestProgramFolder program;
    auto window = program.openMainWindow();
    const Folder roms({"a.zip"});
    window->ini.iniRomDir = roms.path();
    window->AtualizaLista();
    ASSERT_TRUE(waitForGameList(*window));
    ASSERT_EQ(child<QListWidget>(window.get(), "lstGames")->count(), 1);

    // Covers a subfolder that does not exist and an empty path. Each must empty the list, remove
    // the wait cursor, re-enable the window and show no prompt.
    for (const QString &missing : {roms.path() + QStringLiteral("/nope"), QString()}) {
        window->ini.iniRomDir = missing;
        window->AtualizaLista();
        ASSERT_TRUE(waitForGameList(*window));
        EXPECT_EQ(child<QListWidget>(window.get(), "lstGames")->count(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(program.prompts.calls().isEmpty());
    }
}

TEST(FolderScan, WindowIsDisabledUnderTheHourglassWhileTheListFills)
{
    TestProgramFolder program;
    auto window = program.openMainWindow();
    const Folder roms({"a.zip"});
    window->ini.iniRomDir = roms.path();
    // The folder is read on a worker: the list fills once AtualizaLista has returned.
    window->AtualizaLista();
    // Read at once, before any waiting lets the worker's result arrive. It is true only if the
    // window is disabled and the wait cursor is shown at that moment.
    const bool sawBusy = !window->isEnabled() && QApplication::overrideCursor()
                         && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    EXPECT_FALSE(window->isGameListFilled());
    ASSERT_TRUE(waitForGameList(*window));
    EXPECT_TRUE(sawBusy);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(FolderScan, RomSearchKeepsTheLastNameFoundOrTheEarlierOne)
{
    const Folder extracted({"x.bin", "y.a26", "notes.txt"});
    const Folder empty({});
    QString rom = QStringLiteral("earlier.bin");
    const auto remember = [&rom](const QString &name) { rom = name; };

    // Neither an empty folder nor a missing one calls the callback, so rom keeps its earlier
    // value.
    scanFolder(empty.path(), QStringLiteral("*.bin"), remember);
    scanFolder(empty.path() + QStringLiteral("/missing"), QStringLiteral("*.a26"), remember);
    EXPECT_EQ(rom, QStringLiteral("earlier.bin"));

    // Only x.bin matches *.bin, so the callback sets rom to it; notes.txt matches neither pattern.
    scanFolder(extracted.path(), QStringLiteral("*.bin"), remember);
    EXPECT_EQ(rom, QStringLiteral("x.bin"));
    scanFolder(extracted.path(), QStringLiteral("*.a26"), remember);
    EXPECT_EQ(rom, QStringLiteral("y.a26"));
}

// The first scan's names must never reach the list, before or after the second's.
TEST(FolderScan, ARefreshStartedWhileAnotherScansLeavesOnlyItsOwnGames)
{
    TestProgramFolder program;
    auto window = program.openMainWindow();
    const Folder outer({"a.bin", "B.bin", "c.bin"});
    const Folder inner({"x.bin", "y.bin"});
    // Counts the gameListFilled signals. The second AtualizaLista call starts before the first
    // scan can finish, and exactly one fill, with inner's files, is expected.
    QSignalSpy filled(window.get(), &frmPri::gameListFilled);
    window->ini.iniRomDir = outer.path();
    window->AtualizaLista();
    window->ini.iniRomDir = inner.path();
    window->AtualizaLista();
    ASSERT_TRUE(waitForGameList(*window));
    EXPECT_EQ(rows(child<QListWidget>(window.get(), "lstGames")), QStringList({"x.bin", "y.bin"}));
    EXPECT_EQ(filled.count(), 1);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(FolderScan, LanguageListDropsDotIniAndSelectsTheExactLastMatch)
{
    // The selected index is -1 unless the saved name matches an entry exactly, case included. Only
    // a lower-case ".ini" is stripped, and every one of them, so "a.ini.ini" and "a.ini" both
    // become "a". The last match (index 1) is selected, and the folder "sub.ini" is not listed.
    const struct {
        const char *name;
        QStringList files;
        const char *current;
        QStringList entries;
        int selected;
    } cases[] = {
        {"saved language selected", {"Portugues.ini", "English.ini"}, "Portugues",
         {"English", "Portugues"}, 1},
        {"case counts", {"English.ini"}, "english", {"English"}, -1},
        {"no saved language", {"English.ini", "Portugues.ini"}, "", {"English", "Portugues"}, -1},
        {"unknown language", {"English.ini"}, "Klingon", {"English"}, -1},
        {"upper-case extension kept", {"Deutsch.INI"}, "Deutsch", {"Deutsch.INI"}, -1},
        {"every .ini removed; last match wins", {"a.ini.ini", "a.ini", "b.txt", "sub.ini/"}, "a",
         {"a", "a"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Folder languages(c.files);
        QComboBox combo;
        listLanguages(combo, languages.path(), QStringLiteral("*.ini"), QString::fromUtf8(c.current));
        QStringList entries;
        for (int i = 0; i < combo.count(); ++i)
            entries.append(combo.itemText(i));
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(combo.currentIndex(), c.selected);
    }
}

TEST(FolderScan, StartUpGoesOnWithoutALanguageFolder)
{
    // With no language folder, the combo stays empty with no selection, and start-up still ends
    // with the window enabled.
    TestProgramFolder program(TestProgramFolder::WithoutLanguageFolder);
    auto window = program.openMainWindow();
    const auto *cboLang = child<QComboBox>(window.get(), "cboLang");
    EXPECT_EQ(cboLang->count(), 0);
    EXPECT_EQ(cboLang->currentIndex(), -1);
    EXPECT_TRUE(window->isEnabled());
}
