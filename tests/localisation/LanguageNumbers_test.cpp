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
