// Qt's own translations, installed for the locale a language file names.

#include "localisation/LanguageFile.h"
#include "localisation/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What Qt puts on a Cancel button.
QString qtCancel()
{
    // Looked up in Qt's own context, so it yields whatever the installed Qt translator says, and
    // "Cancel" when none is installed.
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

} // namespace

class QtTranslationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so missing Qt translations give one clear
        // message instead of wrong texts.
        ASSERT_TRUE(QFile::exists(QtTranslations::folder() + QStringLiteral("/qtbase_de.qm")))
            << "Qt's translations are missing: install qt6-translations-l10n";
    }
};

// One object takes every locale in turn. A locale with nothing to install returns false and leaves
// "Cancel", so the previous translation ("fr" before "") has been removed. "de_AT" falls back to
// "de".
TEST_F(QtTranslationsTest, EachLocaleGetsItsOwnAndTheLastOneShownWins)
{
    const struct
    {
        const char *locale;
        bool installed;
        const char *cancel;
    } cases[] = {
        {"pt_BR", true, "Cancelar"},
        {"de", true, "Abbrechen"},
        {"de_AT", true, "Abbrechen"}, // the nearest there is
        {"fr", true, "Annuler"},
        {"", false, "Cancel"},
        {"en_GB", false, "Cancel"}, // what Qt speaks already
        {"xx_YY", false, "Cancel"},
        {"it", true, "Annulla"},
    };
    QtTranslations translations;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(translations.show(QLatin1String(c.locale)), c.installed);
        EXPECT_EQ(qtCancel(), QLatin1String(c.cancel));
    }
}

TEST_F(QtTranslationsTest, TheyGoWithTheObjectThatInstalledThem)
{
    {
        QtTranslations translations;
        ASSERT_TRUE(translations.show(QStringLiteral("es")));
        ASSERT_EQ(qtCancel(), QStringLiteral("Cancelar"));
    }
    // Destroying the object removes its translator.
    EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));
}

// Every shipped language names its locale, and Qt speaks it; the key is read alone, and a
// file without it names none.
TEST_F(QtTranslationsTest, EveryShippedLanguageNamesALocaleQtSpeaks)
{
    const QDir shipped(QStringLiteral(KELPA_SOURCE_DIR "/assets/language"));
    const struct
    {
        const char *file;
        const char *locale;
        const char *cancel;
    } cases[] = {
        {"English", "en", "Cancel"},       {"Portugues", "pt_BR", "Cancelar"}, {"Espanol", "es", "Cancelar"},
        {"Francais", "fr", "Annuler"},     {"Deutsch", "de", "Abbrechen"},     {"Italiano", "it", "Annulla"},
    };
    // The count must match the cases, so a newly shipped file fails until a case is added for it.
    ASSERT_EQ(shipped.entryList({QStringLiteral("*.ini")}, QDir::Files).size(), qsizetype(std::size(cases)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString locale = languageLocale(shipped.filePath(QLatin1String(c.file) + QStringLiteral(".ini")));
        EXPECT_EQ(locale, QLatin1String(c.locale));
        QtTranslations translations;
        translations.show(locale);
        EXPECT_EQ(qtCancel(), QLatin1String(c.cancel));
    }

    QTemporaryDir folder;
    QFile plain(folder.filePath(QStringLiteral("Plain.ini")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // A Locale key under [Other] is ignored. With no locale in [Language], languageOwnName falls
    // back to the file's base name.
    plain.write("[Language]\nString59=Plain\n[Other]\nLocale=de\n");
    plain.close();
    EXPECT_EQ(languageLocale(plain.fileName()), QString());
    EXPECT_EQ(languageOwnName(plain.fileName()), QStringLiteral("Plain"));
    // A missing file names no locale.
    EXPECT_EQ(languageLocale(folder.filePath(QStringLiteral("Missing.ini"))), QString());
}
