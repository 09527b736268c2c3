// The language files that ship with the launcher, checked as files.

#include "localisation/LanguageTexts.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString kLanguageFolder = QStringLiteral(KELPA_SOURCE_DIR "/assets/language");

// Every file that ships, English first: a file added to the folder is checked without a word here.
QStringList shippedLanguages()
{
    QStringList names = QDir(kLanguageFolder).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (QString &name : names)
        name.chop(4);
    names.removeOne(QStringLiteral("English"));
    names.prepend(QStringLiteral("English"));
    return names;
}

const QStringList kShipped = shippedLanguages();

QString shippedFile(const QString &language)
{
    return kLanguageFolder + u'/' + language + QStringLiteral(".ini");
}

QString slot(const QString &language, int n)
{
    return Profile::getString(shippedFile(language), QStringLiteral("Language"),
                              QStringLiteral("String%1").arg(n, 2, 10, QLatin1Char('0')),
                              QStringLiteral("<missing>"));
}

// The slot numbers a file names, read as plain lines, so a misspelt or extra key shows too.
QList<int> slotsNamedIn(const QString &language)
{
    QFile file(shippedFile(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<int> numbers;
    static const QRegularExpression key(QStringLiteral("^\\s*String(\\d+)\\s*="),
                                        QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &m : key.globalMatch(QString::fromUtf8(file.readAll())))
        numbers << m.captured(1).toInt();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The placeholders of a text ("%1", "%2"), sorted: a translation may put them in its own order.
QStringList placeholders(const QString &text)
{
    QStringList found;
    static const QRegularExpression mark(QStringLiteral("%\\d+"));
    for (const QRegularExpressionMatch &m : mark.globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

// How many access keys a caption marks; "&&" is a plain ampersand.
int accessKeyCount(const QString &caption)
{
    int count = 0;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            ++count;
        ++i;
    }
    return count;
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

// The thousands separator may be a (no-break) space, which trimming would take for nothing.
bool blank(int n, const QString &value)
{
    return n == 63 ? value.isEmpty() : value.trimmed().isEmpty();
}

TEST(ShippedLanguagesTest, EveryFileIsUtf8AndDefinesAll59Slots)
{
    for (const QString &language : kShipped) {
        SCOPED_TRACE(language.toStdString());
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
    for (const QString &language : kShipped) {
        SCOPED_TRACE(language.toStdString());
        for (const AddedLanguageSlot &added : AddedLanguageSlots) {
            const QString value = slot(language, added.number);
            EXPECT_FALSE(blank(added.number, value) || value == QStringLiteral("<missing>")) << "String" << added.number;
            if (language == QLatin1String("English"))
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
        {"file menu", {66, 67, 362, 6}, {}},
        {"game list's context menu", {64, 65}, {}},
        {"options menu", {8, 9, 10, 71, 300, 368}, {}},
        {"sort by menu", {369, 370, 371, 372, 373}, {}},
        {"help menu", {12}, {}},
        {"directories dialog", {16, 17, 18}, {13, 14, 15}},
        {"video dialog", {16, 17, 18}, {19, 20, 21, 22, 23, 25, 26, 27}},
        {"controller dialog", {16, 17, 18}, {31, 32, 33, 34, 37, 39, 41, 43, 45}},
    };
    for (const QString &language : kShipped) {
        for (const Group &g : groups) {
            SCOPED_TRACE(language.toStdString() + ", " + g.what);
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
    for (const QString &language : kShipped) {
        SCOPED_TRACE(language.toStdString());
        for (const AddedLanguageSlot &later : AddedLanguageSlots) {
            const QString value = slot(language, later.number);
            EXPECT_NE(value, QStringLiteral("<missing>")) << "String" << later.number;
            EXPECT_FALSE(blank(later.number, value)) << "String" << later.number;
            if (language == QLatin1String("English"))
                EXPECT_EQ(value, QString::fromUtf8(later.english)) << "String" << later.number;
        }
    }
}

// Every file has the slots English has, no more and no fewer, each one saying as much:
// something where English says something, the same numbers to fill in, and as many access keys.
TEST(ShippedLanguagesTest, EveryFileHasEnglishsSlotsWithTheSamePlaceholdersAndAccessKeys)
{
    for (const char *language : {"English", "Portugues", "Espanol", "Francais", "Deutsch", "Italiano"})
        EXPECT_TRUE(kShipped.contains(QLatin1String(language))) << language;

    QList<int> known;
    for (int n = 1; n <= LanguageTexts::Count; ++n)
        known << n;
    for (const AddedLanguageSlot &added : AddedLanguageSlots)
        known << added.number;
    std::sort(known.begin(), known.end());
    const QList<int> english = slotsNamedIn(QStringLiteral("English"));
    EXPECT_EQ(english, known) << "English.ini and the slots the launcher reads differ";

    for (const QString &language : kShipped) {
        SCOPED_TRACE(language.toStdString());
        const QList<int> named = slotsNamedIn(language);
        for (int n : english)
            EXPECT_TRUE(named.contains(n)) << "String" << n << " is missing";
        for (int n : named)
            EXPECT_TRUE(english.contains(n)) << "String" << n << " is not one of English's";
        EXPECT_EQ(named.size(), QSet<int>(named.begin(), named.end()).size()) << "a key is repeated";

        for (int n : english) {
            const QString ours = slot(QStringLiteral("English"), n);
            const QString theirs = slot(language, n);
            if (theirs == QStringLiteral("<missing>"))
                continue; // said above
            if (!blank(n, ours))
                EXPECT_FALSE(blank(n, theirs)) << "String" << n << " is empty";
            EXPECT_EQ(placeholders(theirs), placeholders(ours))
                << "String" << n << ": " << theirs.toStdString();
            EXPECT_EQ(accessKeyCount(theirs), accessKeyCount(ours))
                << "String" << n << ": " << theirs.toStdString();
        }
    }
}

} // namespace
