// Kelpa 2600: a launcher for the Atari 2600 emulator z26.

#include "archive/Endings.h"
#include "launcher/frmPri.h"
#include "platform/AppInfo.h"
#include "widgets/FolderBrowser.h"
#include "widgets/Layout.h"
#include "platform/ProgramPlaces.h"
#include "widgets/Prompts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Both the text-only path and the windowed path call this, so help and version output describe the
// same options either way.
void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("A launcher for the Atari 2600 emulator z26: pick a game from the ROM folder "
                       "and start z26 on it with the options chosen in the launcher."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("A game (%1, anywhere) to start at once with the launcher's "
                       "options, as if it had been chosen in the list. The ROM folder setting stays as it "
                       "is; the game goes into the recent games.")
            .arg(gameEndingsText()),
        QStringLiteral("[file]"));
}

// --help and --version answer on the terminal before anything needs a display.
bool asksForTextOnly(int argc, char *argv[])
{
    // The scan starts at 1 because argv[0] is the program itself. A matching option anywhere among
    // the arguments counts.
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Name and version are set before either application object exists, so --version prints the
    // same in both paths.
    QCoreApplication::setApplicationName(QStringLiteral("kelpa2600"));
    QCoreApplication::setApplicationVersion(AppVersion{}.text());

    // A QCoreApplication needs no display, so help and version work on a machine without one.
    if (asksForTextOnly(argc, argv)) {
        QCoreApplication textOnly(argc, argv);
        QCommandLineParser parser;
        describeOptions(parser);
        parser.process(textOnly); // prints and ends the process
        return 0;
    }

    QApplication app(argc, argv);
    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(app); // an unknown option ends the process with a message
    const QStringList files = parser.positionalArguments();
    // For example, "kelpa2600 a.bin b.bin" gives two positional arguments, so this prints the
    // count and exits with 2 before any window is built.
    if (files.size() > 1) {
        std::fprintf(stderr, "kelpa2600: one game at a time, please; %d were named.\n", int(files.size()));
        return 2;
    }
    // Fonts are registered before the first widget is made.
    Layout::registerClassicFonts();

    const ProgramPlaces places =
        ProgramPlaces::decide(AppInfo::programFolder(), UserFolders::fromEnvironment());
    QString error;
    // PATH is split on ':' for makeUserSettings. On failure the launcher still runs, but nothing
    // is saved.
    if (!places.makeUserSettings(qEnvironmentVariable("PATH").split(QLatin1Char(':')), &error))
        std::fprintf(stderr, "kelpa2600: no settings file, nothing will be saved: %s\n", qPrintable(error));

    // These are declared before the window, so the language destroys them after it.
    QtPrompts prompts;
    QtFolderBrowser folderBrowser;
    frmPri window(LauncherEnvironment{places, prompts, folderBrowser});
    window.show();
    // Started once the window is up, so a message about the file has its window.
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [&window, file = files.first()] { window.playFile(file); });
    return app.exec();
}
