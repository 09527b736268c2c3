// The slots added after the classic 59 read as their English text when a language file lacks
// them, and only then; the classic slots keep reading as empty text.

#include "localisation/LanguageFile.h"
#include "unzip/UnzipTestSupport.h"

#include <QTemporaryDir>

TEST(AddedLanguageSlots, FallBackToEnglishWhereTheFileLacksThemAlone)
{
    const struct
    {
        const char *what;
        QByteArray file; // null: no file at all
        const char *string01;
        const char *string60;
        const char *string61;
    } cases[] = {
        {"classic file", "[Language]\nString01=Idioma:\n", "Idioma:", "Type to filter", "Favourites only"},
        {"file with the slot", "[Language]\nString01=Idioma:\nstring60 = Digite\n", "Idioma:", "Digite",
         "Favourites only"},
        {"slot written empty", "[Language]\nString60=\n", "", "", "Favourites only"},
        {"slot in another section", "[Other]\nString60=Digite\n", "", "Type to filter", "Favourites only"},
        {"no file", QByteArray(), "", "Type to filter", "Favourites only"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        if (!c.file.isNull())
            unziptest::writeFile(folder.filePath(QStringLiteral("language/Test.ini")), c.file);
        LanguageTexts texts;
        texts.String02 = QStringLiteral("stale");
        loadLanguageTexts(texts, folder.path(), QStringLiteral("Test"));
        EXPECT_EQ(texts.String01, QLatin1String(c.string01));
        EXPECT_EQ(texts.String02, QString());
        EXPECT_EQ(texts.String60, QLatin1String(c.string60));
        EXPECT_EQ(texts.String61, QLatin1String(c.string61));
        // Every added slot has its English text to fall back on.
        for (const AddedLanguageSlot &added : AddedLanguageSlots) {
            EXPECT_FALSE(QString::fromUtf8(added.english).isEmpty()) << added.number;
            if (added.number > 60)
                EXPECT_EQ(texts.slot(added.number), QString::fromUtf8(added.english)) << added.number;
        }
    }
}
