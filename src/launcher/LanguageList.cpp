#include "launcher/LanguageList.h"

#include "launcher/FolderScan.h"

#include <QComboBox>

void listLanguages(QComboBox &combo, const QString &folder, const QString &pattern,
                   const QString &current)
{
    int selected = -1;
    scanFolder(folder, pattern, [&](const QString &name) {
        QString language = name;
        language.remove(QStringLiteral(".ini"), Qt::CaseSensitive);
        combo.addItem(language);
        if (language == current)
            selected = combo.count() - 1;
    });
    combo.setCurrentIndex(selected);
}
