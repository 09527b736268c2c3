#pragma once
// What the main window is given from outside: where it lives, how it asks the user, and its
// version. main() passes the real ones; tests pass a temporary folder and scripted prompts.

#include "platform/AppInfo.h"

#include <QString>

class Prompts;
class FolderBrowser;

struct LauncherEnvironment
{
    QString programFolder;
    Prompts &prompts;
    FolderBrowser &folderBrowser;
    AppVersion version = {};
};
