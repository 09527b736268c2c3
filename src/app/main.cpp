// Kelpa 2600: a launcher for the Atari 2600 emulator z26.

#include "launcher/frmPri.h"
#include "platform/AppInfo.h"
#include "platform/FolderBrowser.h"
#include "platform/Layout.h"
#include "platform/Prompts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Layout::registerClassicFonts();

    QtPrompts prompts;
    QtFolderBrowser folderBrowser;
    frmPri window(LauncherEnvironment{AppInfo::programFolder(), prompts, folderBrowser});
    window.show();
    return app.exec();
}
