// The slots after the classic 59: a language file written before one existed shows its
// English text, one that has it shows its own, and so does no file at all.

#include "localisation/LanguageFile.h"
#include "unzip/UnzipTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AddedLanguageSlots, AFileWithoutThemShowsTheEnglishText)
{
    QTemporaryDir data;
    unziptest::writeFile(data.filePath(QStringLiteral("language/Old.ini")),
                         "[Language]\r\nString10=&Video\r\nString59=Old\r\n");
    unziptest::writeFile(data.filePath(QStringLiteral("language/New.ini")),
                         "[Language]\r\nString59=New\r\nString70=Autom\xc3\xa1tica\r\nString71=\r\n");

    LanguageTexts texts;
    loadLanguageTexts(texts, data.path(), QStringLiteral("Old"));
    EXPECT_EQ(texts.String10, QStringLiteral("&Video"));
    for (const AddedLanguageSlot &later : AddedLanguageSlots)
        EXPECT_EQ(texts.*later.field, QString::fromUtf8(later.english)) << later.number;

    // Its own texts, even an empty one; what it lacks in English.
    loadLanguageTexts(texts, data.path(), QStringLiteral("New"));
    EXPECT_EQ(texts.String70, QStringLiteral("Automática"));
    EXPECT_EQ(texts.String71, QString());
    EXPECT_EQ(texts.String72, QStringLiteral("Empty: each game at its own rate"));

    // No file lacks them all: English again, while the classic slots are empty.
    loadLanguageTexts(texts, data.path(), QStringLiteral("Missing"));
    EXPECT_EQ(texts.String10, QString());
    for (const AddedLanguageSlot &later : AddedLanguageSlots)
        EXPECT_EQ(texts.*later.field, QString::fromUtf8(later.english)) << later.number;
}
