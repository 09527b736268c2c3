// The language files that ship with the launcher, checked as files.

#include "localisation/LanguageTexts.h"
#include "platform/Profile.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

const char *const kShipped[] = {"English", "Portugues"};

QString shippedFile(const char *language)
{
    return QStringLiteral(KELPA_SOURCE_DIR "/assets/language/") + QLatin1String(language)
           + QStringLiteral(".ini");
}

QString slot(const char *language, int n)
{
    return Profile::getString(shippedFile(language), QStringLiteral("Language"),
                              QStringLiteral("String%1").arg(n, 2, 10, QLatin1Char('0')),
                              QStringLiteral("<missing>"));
}

// The access key a caption marks with '&', lower-cased; 0 when it has none.
QChar accessKey(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        ++i; // "&&" is a plain ampersand
    }
    return {};
}

TEST(ShippedLanguagesTest, EveryFileIsUtf8AndDefinesAll59Slots)
{
    for (const char *language : kShipped) {
        SCOPED_TRACE(language);
        QFile file(shippedFile(language));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString text = utf8.decode(file.readAll());
        EXPECT_FALSE(utf8.hasError());

        for (int n = 1; n <= 59; ++n) {
            const QString value = slot(language, n);
            EXPECT_NE(value, QStringLiteral("<missing>")) << "String" << n;
            if (n != 59)
                EXPECT_FALSE(value.trimmed().isEmpty()) << "String" << n;
            // A longer line would be cut when read.
            EXPECT_LT(value.size(), 254) << "String" << n;
        }
    }
}

// The slots added since: in every file, and English.ini says what the launcher falls back to.
TEST(ShippedLanguagesTest, EveryFileDefinesTheAddedSlotsAndEnglishIsTheFallback)
{
    for (const char *language : kShipped) {
        SCOPED_TRACE(language);
        for (const AddedLanguageSlot &added : AddedLanguageSlots) {
            const QString value = slot(language, added.number);
            EXPECT_FALSE(value.trimmed().isEmpty() || value == QStringLiteral("<missing>")) << "String" << added.number;
            if (QLatin1String(language) == QLatin1String("English"))
                EXPECT_EQ(value, QString::fromUtf8(added.english)) << "String" << added.number;
        }
        // The line under the list counts two numbers.
        const QString count = slot(language, 62);
        EXPECT_TRUE(count.contains(QStringLiteral("%1")) && count.contains(QStringLiteral("%2"))) << count.toStdString();
    }
}

// Within one menu or one dialog no two captions may share an access key, and every menu
// entry and button has one.
TEST(ShippedLanguagesTest, AccessKeysAreUniqueInEachMenuAndDialog)
{
    struct Group { const char *what; std::vector<int> keyed; std::vector<int> others; };
    const Group groups[] = {
        {"menu bar", {5, 7, 11}, {}},
        {"file menu", {66, 67, 6}, {}},
        {"game list's context menu", {64, 65}, {}},
        {"options menu", {8, 9, 10, 71}, {}},
        {"help menu", {12}, {}},
        {"directories dialog", {16, 17, 18}, {13, 14, 15}},
        {"video dialog", {16, 17, 18}, {19, 20, 21, 22, 23, 25, 26, 27}},
        {"controller dialog", {16, 17, 18}, {31, 32, 33, 34, 37, 39, 41, 43, 45}},
    };
    for (const char *language : kShipped) {
        for (const Group &g : groups) {
            SCOPED_TRACE(std::string(language) + ", " + g.what);
            QHash<QChar, int> used;
            auto take = [&](int n, bool required) {
                const QChar key = accessKey(slot(language, n));
                if (key.isNull()) {
                    EXPECT_FALSE(required) << "String" << n << " has no access key";
                    return;
                }
                EXPECT_FALSE(used.contains(key))
                    << "String" << n << " repeats the key of String" << used.value(key);
                used.insert(key, n);
            };
            for (int n : g.keyed)
                take(n, true);
            for (int n : g.others)
                take(n, false);
        }
    }
}

// The slots added after the 59: every shipped file has them, and English says what the
// built-in text for a file without them says.
TEST(ShippedLanguagesTest, EveryFileDefinesTheLaterSlots)
{
    for (const char *language : kShipped) {
        SCOPED_TRACE(language);
        for (const AddedLanguageSlot &later : AddedLanguageSlots) {
            const QString value = slot(language, later.number);
            EXPECT_NE(value, QStringLiteral("<missing>")) << "String" << later.number;
            EXPECT_FALSE(value.trimmed().isEmpty()) << "String" << later.number;
            if (QLatin1String(language) == QLatin1String("English"))
                EXPECT_EQ(value, QString::fromUtf8(later.english)) << "String" << later.number;
        }
    }
}

} // namespace
