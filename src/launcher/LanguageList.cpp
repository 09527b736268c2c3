#include "launcher/LanguageList.h"

#include "localisation/LanguageFile.h"
#include "platform/Files.h"
#include "platform/FolderScan.h"

#include <QComboBox>
#include <QList>
#include <QSignalBlocker>

#include <algorithm>

namespace {

struct Language
{
    QString file;  // what the settings keep
    QString shown; // its own name
};

} // namespace

void listLanguages(QComboBox &combo, const QString &folder, const QString &pattern,
                   QString current)
{
    QList<Language> found;
    scanFolder(folder, pattern, [&](const QString &name) {
        QString language = name;
        language.remove(QStringLiteral(".ini"), Qt::CaseSensitive);
        const QString own = languageOwnName(folder + QLatin1Char('/') + name).trimmed();
        found.append({language, own.isEmpty() ? language : own});
    });
    std::stable_sort(found.begin(), found.end(),
                     [](const Language &a, const Language &b) { return Files::nameLess(a.shown, b.shown); });

    // Qt selects the first item added, which would load that language (and overwrite the
    // saved name) before the saved one is found: fill quietly, then select once.
    int selected = -1;
    {
        const QSignalBlocker quiet(&combo);
        for (const Language &language : found) {
            combo.addItem(language.shown, language.file);
            if (language.file == current)
                selected = combo.count() - 1;
        }
        combo.setCurrentIndex(-1);
    }
    combo.setCurrentIndex(selected);
}
