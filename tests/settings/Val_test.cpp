/*
 * Checks that Val reads the leading decimal number of a string, after leading spaces and an
 * optional sign, and gives 0 when none leads; exponents and non-ASCII digits end the number.
 */
#include "settings/Val.h"

#include <QString>

#include <gtest/gtest.h>

TEST(Val, ReadsTheLeadingNumberAndZeroForAnythingElse)
{
    const struct { const char16_t *text; double expected; } cases[] = {
        {u"1", 1}, {u"1.0", 1}, {u"2", 2}, {u"", 0}, {u"abc", 0}, {u"12abc", 12},
        {u"  7", 7}, {u"-1", -1}, {u"+3", 3}, {u" -1.5x", -1.5}, {u".5", 0.5}, {u"-", 0},
        {u"1e5", 1}, {u"\u0663", 0}, // an Arabic-Indic digit is no digit here
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_DOUBLE_EQ(Val(QStringView(c.text)), c.expected);
    }
}
