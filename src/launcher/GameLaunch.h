#pragma once
// The game launch: what happens between a double-click on a game and z26 running. One
// GameLaunch lives beside the main window for the whole run and owns one launch at a time.
// It is given plain values (LaunchRequest) and the prompt seam, and knows nothing of widgets;
// `promptOwner` is only handed on to the message boxes.
//
// start(request), by the entry's way (wayFor):
//  - Plain (.bin, .a26, anything else, or no entry): z26 on the ROM folder's file as it stands.
//    A named entry that is no file (removed since it was listed, a name that is not UTF-8)
//    is reported instead.
//  - Zip: the extraction folder is emptied, the archive unpacked into it by the unzip layer
//    (extARchive; one CodeModule for the whole run), then startUnpackedRom.
//  - 7z: 7-Zip (findSevenZip) unpacks into the emptied extraction folder, watched without
//    blocking; Timer1 is on meanwhile, and Timer1_Timer is the step after it, run at once
//    when 7-Zip ends well.
//  - startUnpackedRom: ProcuraRom searches the extraction folder's top level for the last
//    *.bin, then the last *.a26; when none is there, each sub-folder (subFolders) the same way.
//    No ROM is reported.
//  - startEmulator: the z26 release of the emulator folder is looked up (read again only when
//    the file changed), the options translated into its words (an unknown release gets them
//    as written), and z26 started in its own folder, watched for its first seconds. What the
//    release cannot honour is told once per run; an early unsuccessful end is told with the
//    command line and z26's last lines. emulatorStarted() says the emulator is running.
// Before anything, the emulator must exist. Every failure is one Critical message box titled
// "Kelpa 2600" that names the file concerned (LaunchMessages), and nothing is started after it.
// A start while a launch is busy (7-Zip still unpacking, or a search letting events run) is
// ignored: it would empty the extraction folder under the first.

#include "launcher/OptionString.h"
#include "launcher/Z26Release.h"
#include "localisation/LanguageTexts.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class CodeModule;
class ProgramWatch;
class Prompts;
class QTimer;
class QWidget;
class WatchedProcess;
struct LaunchCommand;

// Where a launch finds and puts its files (see ProgramPlaces): the program folder (a `7z`
// there comes first), the extraction folder, and the unzip library.
struct LaunchPlaces
{
    QString programFolder;
    QString extractionFolder;
    QString unzipLibrary;
};

// One launch, as plain values.
struct LaunchRequest
{
    QString entry;               // the game list's entry; empty when none is selected
    QString romDir;              // the ROM folder (iniRomDir, relative text already resolved)
    QString z26Dir;              // the emulator folder (iniZ26Dir, likewise)
    QList<OptionPiece> options;  // the option string, piece by piece (MontaLinhaComando)
    LanguageTexts texts;         // for the captions of options a release cannot honour
};

class GameLaunch : public QObject
{
    Q_OBJECT
public:
    enum class Way { Plain, Zip, SevenZip };

    GameLaunch(const LaunchPlaces &places, Prompts &prompts, QWidget *promptOwner,
               QObject *parent = nullptr);
    ~GameLaunch() override;

    // Starts a launch (see above); ignored while one is busy.
    void start(const LaunchRequest &request);
    bool isBusy() const;

    // Unpacks a zip archive; reports a failure to the user and returns false.
    bool extARchive(const QString &aPath, const QString &extPath);

    // The release of the z26 in `z26Dir`, read again when the file has changed.
    Z26Release z26Release(const QString &z26Dir);

    // At exit: stops a 7-Zip still unpacking and removes the extraction folder. A folder
    // that cannot be removed is left; the caller goes on.
    void stop();

    QString extractionFolder() const;
    // The ROM last found below the extraction folder ("dir/Game.bin" when in a sub-folder).
    QString extractedRomName() const { return m_extractedRomName; }

    // ".zip" and ".7z" in any case (DOS-era sets say GAME.ZIP); anything else is handed to
    // the emulator as it stands (z26 never reads archives).
    static Way wayFor(const QString &entry);
    // `7z` in the program folder, else 7-Zip from PATH (`7z`, then `7zz`); empty when none.
    static QString findSevenZip(const QString &programFolder);
    // The folders below `root`, as paths relative to it, in the order the ROM search visits
    // them: name order, each folder followed by its own sub-folders. Symbolic links are never
    // followed.
    static QStringList subFolders(const QString &root);
    // The line of 7-Zip's output that best says why it failed: the last one naming an error
    // with some text (not a count) after its colon, else the last line that is not empty.
    static QString sevenZipFailureLine(const QString &output);

Q_SIGNALS:
    // z26 was started for `entry` (the request's entry, empty when none was selected).
    void emulatorStarted(const QString &entry);

private:
    void Timer1_Timer();
    void ProcuraRom(const QString &folder, const QString &pattern);
    void startSevenZip();
    bool emptyExtractionFolder(const QString &archive);
    void searchExtractedRom();
    void startUnpackedRom();
    void startEmulator(const LaunchCommand &command);
    void reportUnhonoured(const Z26Release &release, const QList<OptionPiece::Meaning> &meanings);
    void emulatorEndedEarly(qint64 pid, const QString &how, const QString &output);
    void launchFailed(const QString &text);
    QString archivePath() const;

    LaunchPlaces m_places;
    Prompts &m_prompts;
    QWidget *m_promptOwner;

    LaunchRequest m_request;      // the launch under way, or the last one
    bool m_launching = false;     // inside a step that may let events run
    QTimer *Timer1 = nullptr;     // on while 7-Zip unpacks
    WatchedProcess *m_sevenZip = nullptr;
    QString m_extractedRomName;
    std::unique_ptr<CodeModule> m_unzip;

    Z26ReleaseCache m_z26Releases;
    // Sets of options already reported as not honoured in this run.
    QSet<QString> m_reportedUnhonoured;
    // Every z26 started in this run, watched for its first seconds; the command line each got.
    ProgramWatch *m_emulators = nullptr;
    QHash<qint64, QString> m_emulatorCommandLines;
};
