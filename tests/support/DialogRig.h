#pragma once
// What the main window would give a dialog, without the main window: the settings record
// read from a TestProgramFolder's settings file, the texts of the language it names (empty
// when it names none of the folder's language files), the folder's scripted prompts and
// folder browser.

#include "dialogs/DialogContext.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageTexts.h"
#include "settings/IniSettings.h"
#include "support/TestProgramFolder.h"

#include <QFileInfo>

class DialogRig
{
public:
    explicit DialogRig(TestProgramFolder &folder, AppVersion version = {})
        : m_folder(folder)
        , m_version(version)
    {
        loadSettings(ini, folder.settingsFile());
        if (ini.iniLanguage.isEmpty() || !QFileInfo(languageFilePath(folder.path(), ini.iniLanguage)).isFile())
            ini.iniLanguage.clear();
        loadLanguageTexts(texts, folder.path(), ini.iniLanguage);
    }

    DialogContext context()
    {
        return DialogContext{ini, texts, m_folder.prompts, m_folder.folderBrowser,
                             m_folder.settingsFile(), m_version};
    }

    IniSettings ini;
    LanguageTexts texts;

private:
    TestProgramFolder &m_folder;
    AppVersion m_version;
};
