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
    for (int n = 1; n <= LanguageTexts::Count; ++n) {
        // Each key looks the file up again: a file removed or replaced meanwhile reads as
        // it stands at that key, never from a stale copy.
        QVariant value;
        modRegistry::ReadValue(languageFilePath(dataFolder, language), section,
                               QStringLiteral("String%1").arg(n, 2, 10, QLatin1Char('0')),
                               QStringLiteral("S"), QString(), value);
        texts.slot(n) = value.toString();
    }
    // No file at all means no texts, as for the classic slots.
    const bool fileThere = QFileInfo(languageFilePath(dataFolder, language)).isFile();
    for (const LaterLanguageSlot &later : LaterLanguageSlots) {
        QVariant value;
        modRegistry::ReadValue(languageFilePath(dataFolder, language), section,
                               QStringLiteral("String%1").arg(later.number), QStringLiteral("S"),
                               fileThere ? QString::fromUtf8(later.english) : QString(), value);
        texts.*later.field = value.toString();
    }
}
