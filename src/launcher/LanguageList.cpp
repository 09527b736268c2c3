#include "launcher/LanguageList.h"

#include "platform/FolderScan.h"

#include <QComboBox>
#include <QSignalBlocker>

void listLanguages(QComboBox &combo, const QString &folder, const QString &pattern,
                   QString current)
{
    // Qt selects the first item added, which would load that language (and overwrite the
    // saved name) before the saved one is found: fill quietly, then select once.
    int selected = -1;
    {
        const QSignalBlocker quiet(&combo);
        scanFolder(folder, pattern, [&](const QString &name) {
            QString language = name;
            language.remove(QStringLiteral(".ini"), Qt::CaseSensitive);
            combo.addItem(language);
            if (language == current)
                selected = combo.count() - 1;
        });
        combo.setCurrentIndex(-1);
    }
    combo.setCurrentIndex(selected);
}
