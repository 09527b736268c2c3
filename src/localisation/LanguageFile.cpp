#include "localisation/LanguageFile.h"

#include "settings/modRegistry.h"

#include <QFileInfo>
#include <QVariant>

QString languageFilePath(const QString &dataFolder, const QString &language)
{
    return dataFolder + QStringLiteral("/language/") + language + QStringLiteral(".ini");
}

void loadLanguageTexts(LanguageTexts &texts, const QString &dataFolder, const QString &language)
{
    const QString section = QStringLiteral("Language");
    // Each key looks the file up again: a file removed or replaced meanwhile reads as it
    // stands at that key, never from a stale copy.
    const auto read = [&](int n, const QString &missing) {
        QVariant value;
        modRegistry::ReadValue(languageFilePath(dataFolder, language), section,
                               QStringLiteral("String%1").arg(n, 2, 10, QLatin1Char('0')),
                               QStringLiteral("S"), missing, value);
        return value.toString();
    };
    for (int n = 1; n <= LanguageTexts::Count; ++n)
        texts.slot(n) = read(n, QString());
    for (const AddedLanguageSlot &added : AddedLanguageSlots)
        texts.*added.field = read(added.number, QString::fromUtf8(added.english));
}
