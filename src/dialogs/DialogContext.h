#pragma once
// What the option dialogs and the About box are given instead of the main window: the
// settings record they show and save, the chosen language's text slots, the prompt seam,
// the folder browser, the settings file and the version. The main window builds one for
// each opening; tests build one over a temporary folder, without a main window.

#include "platform/AppInfo.h"

#include <QString>

struct IniSettings;
struct LanguageTexts;
class FolderBrowser;
class Prompts;

struct DialogContext
{
    IniSettings &ini;            // GravaDados writes it after the file
    const LanguageTexts &texts;  // read when a caption or a message is shown
    Prompts &prompts;
    FolderBrowser &folderBrowser;
    QString settingsFile;        // the file GravaDados writes to
    AppVersion version = {};
};
