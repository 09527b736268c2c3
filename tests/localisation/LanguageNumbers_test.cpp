// Numbers in the language shown: every window groups thousands with the language file's own
// separator, the shipped files' separators (a French narrow space among them) kept as written.

#include "localisation/LanguageFile.h"

#include <gtest/gtest.h>

TEST(LanguageNumbers, ThousandsGroupedWithTheLanguagesSeparator)
{
    const struct
    {
        const char *language;
        qint64 n;
        const char *worded;
    } cases[] = {
        {"English", 0, "0"},
        {"English", 99, "99"},
        {"English", 123, "123"},
        {"English", 1234, "1,234"},
        {"English", 123456, "123,456"},
        {"English", 1234567, "1,234,567"},
        {"English", -123, "-123"},
        {"English", -123456, "-123,456"},
        {"Portugues", 123456, "123.456"},
        {"Espanol", 2050, "2.050"},
        {"Deutsch", 1234567, "1.234.567"},
        {"Italiano", 1000, "1.000"},
        {"Francais", 1234567, "1\u202f234\u202f567"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.n));
        LanguageTexts texts;
        loadLanguageTexts(texts, QStringLiteral(KELPA_SOURCE_DIR "/assets"), QLatin1String(c.language));
        EXPECT_EQ(texts.number(c.n), QString::fromUtf8(c.worded));
    }
}

// A counted text takes the form the language gives the count: French says "0 fichier" as it
// says "1 fichier", the others count zero as many.
TEST(LanguageNumbers, ACountTakesItsLanguagesForm)
{
    const struct
    {
        const char *language;
        qint64 n;
        const char *worded;
    } cases[] = {
        {"English", 0, "0 files"},       {"English", 1, "1 file"},         {"English", 2, "2 files"},
        {"English", 1580, "1,580 files"}, {"English", 11, "11 files"},     {"Portugues", 0, "0 arquivos"},
        {"Portugues", 1, "1 arquivo"},   {"Francais", 0, "0\u00a0fichier"}, {"Francais", 1, "1\u00a0fichier"},
        {"Francais", 2, "2\u00a0fichiers"}, {"Deutsch", 1, "1 Datei"},     {"Deutsch", 21, "21 Dateien"},
        {"Espanol", 1, "1 archivo"},     {"Italiano", 3, "3 file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.n));
        LanguageTexts texts;
        loadLanguageTexts(texts, QStringLiteral(KELPA_SOURCE_DIR "/assets"), QLatin1String(c.language));
        EXPECT_EQ(texts.plural(c.n, texts.String381, texts.String382).arg(texts.number(c.n)), QString::fromUtf8(c.worded));
    }
}
