/*
 * Builds the path of a language's `.ini` file and reads keys of its `Language` section through
 * `modRegistry::ReadValue`, turning each value into text. `loadLanguageTexts` fills a
 * `LanguageTexts` from that file. The classic slots get empty text as their fallback, the added
 * slots get their English text, and the locale is read last.
 */
#include "localisation/LanguageFile.h"

#include "settings/modRegistry.h"

#include <QVariant>

QString languageFilePath(const QString &dataFolder, const QString &language)
{
    // Joins the parts as plain text, with no checks and no cleaning. For example, "/opt/k" and
    // "pt" give "/opt/k/language/pt.ini".
    return dataFolder + QStringLiteral("/language/") + language + QStringLiteral(".ini");
}

static QString readLanguageKey(const QString &languageFile, const QString &key, const QString &missing)
{
    QVariant value;
    // `missing` is the fallback value, and `value` is converted to text whatever type it holds.
    modRegistry::ReadValue(languageFile, QStringLiteral("Language"), key, QStringLiteral("S"), missing, value);
    return value.toString();
}

QString languageOwnName(const QString &languageFile)
{
    return readLanguageKey(languageFile, QStringLiteral("String59"), QString());
}

QString languageLocale(const QString &languageFile)
{
    // Surrounding blanks are removed, so "Locale = pt_BR " still gives "pt_BR".
    return readLanguageKey(languageFile, QStringLiteral("Locale"), QString()).trimmed();
}

void loadLanguageTexts(LanguageTexts &texts, const QString &dataFolder, const QString &language)
{
    // Each key looks the file up again: a file removed or replaced meanwhile reads as it
    // stands at that key, never from a stale copy.
    const auto read = [&](int n, const QString &missing) {
        return readLanguageKey(languageFilePath(dataFolder, language),
                               QStringLiteral("String%1").arg(n, 2, 10, QLatin1Char('0')), missing);
    };
    for (int n = 1; n <= LanguageTexts::Count; ++n)
        texts.slot(n) = read(n, QString());
    for (const AddedLanguageSlot &added : AddedLanguageSlots)
        texts.*added.field = read(added.number, QString::fromUtf8(added.english));
    texts.locale = languageLocale(languageFilePath(dataFolder, language));
}
