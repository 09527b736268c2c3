// Loading a language into the text slots and onto the main window, with real language files
// in a temporary program folder and real widgets.

#include "about/ProductSite.h"
#include "support/TestProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Slot numbers are zero-padded to two digits and lines end in CRLF: {4, "x"} gives
// "String04=x\r\n"; the value is appended as raw bytes.
QByteArray languageFile(std::initializer_list<std::pair<int, const char *>> entries)
{
    QByteArray text = "[Language]\r\n";
    for (const auto &[n, value] : entries)
        text += QStringLiteral("String%1=").arg(n, 2, 10, QLatin1Char('0')).toUtf8() + value + "\r\n";
    return text;
}

// Every slot filled with "<language> <n>", so a test can tell which file each one came from.
QByteArray fullLanguageFile(const QByteArray &language)
{
    // Lines end in LF here, unlike languageFile; fullLanguageFile("En") holds 59 lines such as
    // "String07=En 7".
    QByteArray text = "[Language]\n";
    for (int n = 1; n <= 59; ++n)
        text += "String" + QByteArray::number(n).rightJustified(2, '0') + '=' + language + ' '
                + QByteArray::number(n) + '\n';
    return text;
}

// The captions shown() reads off the window; the field order must match the braced list in
// shown().
struct MainWindowTexts
{
    QString language, difficultyP1, difficultyP2;
    QString arquivo, sair, opcoes, dir, controles, video, ajuda, site, about;
    QStringList itemsP1, itemsP2;
};

class CarregaIdiomaTest : public ::testing::Test
{
protected:
    // Built with the shipped language files unless a subclass asks for a different folder layout.
    explicit CarregaIdiomaTest(TestProgramFolder::Languages languages = TestProgramFolder::WithShippedLanguages)
        : folder(languages)
    {
    }

    void open()
    {
        // May run more than once in a test; assigning the new window destroys the previous one,
        // and cboLang is looked up again in the new window.
        window = folder.openMainWindow();
        cboLang = child<QComboBox>(window.get(), "cboLang");
    }

    // Picks the language of file `name` in the language selector the way a user does, adding
    // it when the folder scan did not list it.
    void select(const QString &name)
    {
        // Matches on item data, which holds the file name.
        int index = cboLang->findData(name);
        if (index < 0) {
            // Signals are blocked so adding the item loads nothing before the index is set below.
            const QSignalBlocker quiet(cboLang);
            cboLang->addItem(name, name);
            index = cboLang->count() - 1;
        }
        // Setting the index that is already current emits no change signal, so without this step
        // no load would run.
        if (cboLang->currentIndex() == index) { // no change, no load: step away first
            const QSignalBlocker quiet(cboLang);
            cboLang->setCurrentIndex(-1);
        }
        // This single change, with signals live, is what triggers the language load.
        cboLang->setCurrentIndex(index);
    }

    QString menuTitle(const char *name) { return child<QMenu>(window.get(), name)->title(); }
    QString actionText(const char *name) { return child<QAction>(window.get(), name)->text(); }
    static QStringList items(QComboBox *box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }

    // Values are in MainWindowTexts field order: three labels, then menus and actions from Arquivo
    // to About, then both difficulty lists.
    MainWindowTexts shown()
    {
        QWidget *w = window.get();
        return {child<QLabel>(w, "lblLanguage")->text(),
                child<QLabel>(w, "lblDificultyP1")->text(),
                child<QLabel>(w, "lblDificultyP2")->text(),
                menuTitle("mnuArquivo"), actionText("mnuSair"), menuTitle("mnuOpcoes"),
                actionText("mnuDir"), actionText("mnuControles"), actionText("mnuVideo"),
                menuTitle("mnuAjuda"), actionText("mnuSite"), actionText("mnuAbout"),
                items(child<QComboBox>(w, "cboDificultyP1")),
                items(child<QComboBox>(w, "cboDificultyP2"))};
    }

    // Checks all 59 slots one by one and names the failing one in the message.
    void expectAllSlotsEmpty()
    {
        for (int n = 1; n <= 59; ++n)
            EXPECT_EQ(window->texts.slot(n), QString()) << "String" << n;
    }

    TestProgramFolder folder;
    std::unique_ptr<frmPri> window;
    // Not owned: it belongs to the window and is refreshed on each open().
    QComboBox *cboLang = nullptr;
};

TEST_F(CarregaIdiomaTest, SelectingALanguageAppliesItsFileFromTheProgramFolder)
{
    // Our own English.ini, so the texts can only have come from this program folder.
    folder.write(QStringLiteral("language/English.ini"), fullLanguageFile("En"));
    open();
    select(QStringLiteral("English"));

    // Selecting stores the file name, without ".ini", as the language setting.
    EXPECT_EQ(window->ini.iniLanguage, QStringLiteral("English"));
    for (int n = 1; n <= 59; ++n)
        EXPECT_EQ(window->texts.slot(n), QStringLiteral("En %1").arg(n));

    // Mapping under test: String01 to 03 are the labels, 05 to 12 the menus and actions, 51 and 52
    // the difficulty items; the site entry shows productWebAddress() rather than a slot.
    auto check = [&] {
        const MainWindowTexts t = shown();
        EXPECT_EQ(t.language, QStringLiteral("En 1"));
        EXPECT_EQ(t.difficultyP1, QStringLiteral("En 2"));
        EXPECT_EQ(t.difficultyP2, QStringLiteral("En 3"));
        EXPECT_EQ(t.arquivo, QStringLiteral("En 5"));
        EXPECT_EQ(t.sair, QStringLiteral("En 6"));
        EXPECT_EQ(t.opcoes, QStringLiteral("En 7"));
        EXPECT_EQ(t.dir, QStringLiteral("En 8"));
        EXPECT_EQ(t.controles, QStringLiteral("En 9"));
        EXPECT_EQ(t.video, QStringLiteral("En 10"));
        EXPECT_EQ(t.ajuda, QStringLiteral("En 11"));
        EXPECT_EQ(t.about, QStringLiteral("En 12"));
        EXPECT_EQ(t.site, productWebAddress());
        const QStringList items{QStringLiteral("En 51"), QStringLiteral("En 52")};
        EXPECT_EQ(t.itemsP1, items);
        EXPECT_EQ(t.itemsP2, items);
    };
    check();

    // A second run in a row changes nothing (no doubled items, same captions).
    window->CarregaIdioma();
    // A second load must not append the two difficulty items again.
    check();
}

TEST_F(CarregaIdiomaTest, AFileWithOnlyString01LeavesEveryOtherTextEmpty)
{
    folder.write(QStringLiteral("language/Full.ini"), fullLanguageFile("Full"));
    folder.write(QStringLiteral("language/Sparse.ini"), languageFile({{1, "Only this"}}));
    open();
    // Full is loaded first so every caption holds text, and the empty captions after Sparse can
    // only come from clearing.
    select(QStringLiteral("Full"));
    select(QStringLiteral("Sparse"));

    EXPECT_EQ(window->texts.String01, QStringLiteral("Only this"));
    for (int n = 2; n <= 59; ++n)
        EXPECT_EQ(window->texts.slot(n), QString()) << "String" << n;
    const MainWindowTexts t = shown();
    EXPECT_EQ(t.language, QStringLiteral("Only this"));
    for (const QString &caption : {t.difficultyP1, t.difficultyP2, t.arquivo, t.sair, t.opcoes,
                                   t.dir, t.controles, t.video, t.ajuda, t.about})
        EXPECT_EQ(caption, QString());
    // Still exactly two difficulty items, each with empty text.
    EXPECT_EQ(t.itemsP1, QStringList({QString(), QString()}));
    EXPECT_EQ(t.site, productWebAddress());
    // The controls added since the classic slots speak English rather than nothing.
    EXPECT_EQ(child<QLineEdit>(window.get(), "txtFilter")->placeholderText(), QStringLiteral("Type to filter"));
    EXPECT_EQ(child<QCheckBox>(window.get(), "chkFavouritesOnly")->text(), QStringLiteral("Favourites only"));
    EXPECT_EQ(menuTitle("mnuRecentGames"), QStringLiteral("&Recent games"));
}

// A language that cannot be read empties all 59 slots and every caption, and says nothing.
TEST_F(CarregaIdiomaTest, AnUnreadableLanguageEmptiesAllTextsSilently)
{
    struct Case { const char *what; QString name; };
    const Case cases[] = {
        {"file deleted after start", QStringLiteral("Deleted")},
        {"hidden file", QStringLiteral(".Hidden")},
        {"nothing selected", QString()},
    };
    folder.write(QStringLiteral("language/Full.ini"), fullLanguageFile("Full"));
    folder.write(QStringLiteral("language/Deleted.ini"), fullLanguageFile("Deleted"));
    folder.write(QStringLiteral("language/.Hidden.ini"), fullLanguageFile("Hidden"));
    open();
    // Loaded while the file exists, then removed, so the selector still lists a language that can
    // no longer be read.
    select(QStringLiteral("Deleted"));
    ASSERT_EQ(window->texts.String01, QStringLiteral("Deleted 1"));
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("language/Deleted.ini"))));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from Full, so emptying is visible in every slot.
        select(QStringLiteral("Full"));
        ASSERT_EQ(window->texts.String01, QStringLiteral("Full 1"));

        // This index change is not signal-blocked, so it runs a load with no language name.
        if (c.name.isEmpty())
            cboLang->setCurrentIndex(-1);
        else
            select(c.name);

        // The setting keeps the name even when its file cannot be read, and is empty when nothing
        // is selected.
        EXPECT_EQ(window->ini.iniLanguage, c.name);
        expectAllSlotsEmpty();
        const MainWindowTexts t = shown();
        for (const QString &caption : {t.language, t.difficultyP1, t.difficultyP2, t.arquivo,
                                       t.sair, t.opcoes, t.dir, t.controles, t.video, t.ajuda,
                                       t.about})
            EXPECT_EQ(caption, QString());
        EXPECT_EQ(t.itemsP2, QStringList({QString(), QString()}));
    }
    // Checked once after all three cases: none of them showed a message.
    EXPECT_TRUE(folder.prompts.calls().isEmpty());
}

TEST_F(CarregaIdiomaTest, ALongValueIsCutTo254Characters)
{
    // 300 digits cycling 0 to 9; the first 254 are 25 full cycles plus "0123".
    QByteArray longValue;
    for (int i = 0; i < 300; ++i)
        longValue += char('0' + i % 10);
    folder.write(QStringLiteral("language/Long.ini"), languageFile({{4, longValue.constData()}}));
    open();
    select(QStringLiteral("Long"));

    EXPECT_EQ(window->texts.String04, QString::fromLatin1(longValue.left(254)));
}

// Files saved on Windows are Windows-1252; ours are UTF-8. Both must read the same.
TEST_F(CarregaIdiomaTest, Utf8AndWindows1252FilesGiveTheSameText)
{
    struct Case { const char *what; QByteArray bytes; };
    const Case cases[] = {
        {"UTF-8", "[Language]\r\nString07=&Op\xC3\xA7\xC3\xB5" "es\r\n"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF[Language]\nString07=&Op\xC3\xA7\xC3\xB5" "es\n"},
        {"Windows-1252", "[Language]\r\nString07=&Op\xE7\xF5" "es\r\n"},
    };
    // Files are named Enc0 to Enc2; the counter is reset below so each select matches the file
    // written in the same order.
    int i = 0;
    for (const Case &c : cases)
        folder.write(QStringLiteral("language/Enc%1.ini").arg(i++), c.bytes);
    open();

    i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        select(QStringLiteral("Enc%1").arg(i++));
        EXPECT_EQ(window->texts.String07, QStringLiteral(u"&Opções"));
        EXPECT_EQ(menuTitle("mnuOpcoes"), QStringLiteral(u"&Opções"));
    }
}

TEST_F(CarregaIdiomaTest, ALanguageChangeRestoresTheDifficultiesReadAtStart)
{
    // Start values: player 1 at index 0, player 2 at index 1.
    folder.writeSettings("[General]\nDificultyP1=0\nDificultyP2=1\n");
    folder.write(QStringLiteral("language/One.ini"), fullLanguageFile("One"));
    folder.write(QStringLiteral("language/Two.ini"), fullLanguageFile("Two"));
    open();
    auto *p1 = child<QComboBox>(window.get(), "cboDificultyP1");
    auto *p2 = child<QComboBox>(window.get(), "cboDificultyP2");
    select(QStringLiteral("One"));
    ASSERT_EQ(p1->currentIndex(), 0);
    ASSERT_EQ(p2->currentIndex(), 1);

    // The user's changes here are not kept: the next language load sets the combos back to the
    // values read at start.
    p1->setCurrentIndex(1);
    p2->setCurrentIndex(0);
    select(QStringLiteral("Two"));

    EXPECT_EQ(p1->currentIndex(), 0);
    EXPECT_EQ(p2->currentIndex(), 1);
    // Index 0 now shows the new language's String51.
    EXPECT_EQ(p1->currentText(), QStringLiteral("Two 51"));
    EXPECT_EQ(p2->currentText(), QStringLiteral("Two 52"));
}

// Anything but 0 or 1 selects the first item; numbers are read the forgiving way.
TEST_F(CarregaIdiomaTest, ASavedDifficultyThatIsNoIndexSelectsTheFirstItem)
{
    struct Case { const char *saved; int index; };
    const Case cases[] = {
        {"0", 0}, {"1", 1}, {" 1", 1}, {"1abc", 1}, {"", 0}, {"2", 0}, {"-1", 0},
        {"0.5", 0}, {"abc", 0},
    };
    folder.write(QStringLiteral("language/One.ini"), fullLanguageFile("One"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.saved);
        folder.writeSettings(QByteArray("[General]\nDificultyP1=") + c.saved + "\nDificultyP2="
                             + c.saved + "\n");
        // Each case opens a fresh window over the rewritten file; the previous window is destroyed
        // by the assignment in open().
        open();
        select(QStringLiteral("One"));
        EXPECT_EQ(child<QComboBox>(window.get(), "cboDificultyP1")->currentIndex(), c.index);
        EXPECT_EQ(child<QComboBox>(window.get(), "cboDificultyP2")->currentIndex(), c.index);
    }
}

class CarregaIdiomaEmptyFolderTest : public CarregaIdiomaTest
{
protected:
    // Starts with no language folder at all; the test creates an empty one itself.
    CarregaIdiomaEmptyFolderTest() : CarregaIdiomaTest(TestProgramFolder::WithoutLanguageFolder) {}
};

TEST_F(CarregaIdiomaEmptyFolderTest, AnEmptyLanguageFolderOpensWithEmptyTexts)
{
    // English is saved as the language, but no English file will exist.
    folder.writeSettings("[General]\nLanguage=English\n");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("language")));
    open();

    // An empty folder lists no languages, and no fallback item is added.
    EXPECT_EQ(cboLang->count(), 0);
    expectAllSlotsEmpty();
    const MainWindowTexts t = shown();
    for (const QString &caption : {t.language, t.difficultyP1, t.difficultyP2, t.arquivo, t.sair,
                                   t.opcoes, t.dir, t.controles, t.video, t.ajuda, t.about})
        EXPECT_EQ(caption, QString());
    EXPECT_EQ(t.itemsP1, QStringList({QString(), QString()}));
    EXPECT_EQ(t.itemsP2, QStringList({QString(), QString()}));
    EXPECT_EQ(t.site, productWebAddress());
    // The missing file is reported to no one.
    EXPECT_TRUE(folder.prompts.calls().isEmpty());
}

} // namespace
