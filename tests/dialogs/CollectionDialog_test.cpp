// The collection window's figures and tab counts: numbers of three digits and more, their
// thousands grouped as the language groups them.

#include "dialogs/CollectionDialog.h"
#include "support/DialogRig.h"

#include <QLabel>
#include <QTabWidget>

// One collection is shown in each language, so any difference between the expected strings comes
// from the language's grouping mark and word order, not from the figures.
TEST(CollectionDialog, FiguresGroupThousandsTheLanguagesWay)
{
    Collection collection;
    collection.entriesPresent = 123;
    // 123456 and 1234 cross the thousands, so they show a grouping mark, while 123 and 999 stay
    // under a thousand and show none; the missing count is 1234 - 999 = 235.
    collection.listEntries = 123456;
    collection.gamesPresent = 999;
    collection.listGames = 1234;
    // The unknown list gets 123 names, the count the unknown tab's caption shows in both
    // languages.
    for (int i = 0; i < 123; ++i)
        collection.unknown << QStringLiteral("GAME%1.BIN").arg(i);
    const struct
    {
        const char *language;
        const char *figure;
        const char *figures;
        const char *unknownTab;
    } cases[] = {
        {"English", "999 of 1,234 games \u2014 235 missing",
         "123 of the 123,456 entries of the software list; 999 of its 1,234 games, each game's versions counted once",
         "Unknown files (123)"},
        {"Deutsch", "999 von 1.234 Spielen \u2014 fehlend: 235",
         "123 der 123.456 Eintr\u00e4ge der Softwareliste; 999 ihrer 1.234 Spiele, die Versionen eines Spiels einmal "
         "gez\u00e4hlt",
         "Unbekannte Dateien (123)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // A fresh folder for each language, with the settings written before the rig is built, so
        // the rig's texts are loaded in that language.
        TestProgramFolder folder;
        folder.writeSettings(QByteArray("[General]\nLanguage=") + c.language + "\n");
        DialogRig rig(folder);
        CollectionDialog dialog(collection, rig.texts, folder.prompts);
        EXPECT_EQ(child<QLabel>(&dialog, "lblFigure")->text(), QString::fromUtf8(c.figure));
        EXPECT_EQ(child<QLabel>(&dialog, "lblFigures")->text(), QString::fromUtf8(c.figures));
        // Tab index 1 is the second tab, the one for unknown files.
        EXPECT_EQ(child<QTabWidget>(&dialog, "tabLists")->tabText(1), QString::fromUtf8(c.unknownTab));
    }
}
