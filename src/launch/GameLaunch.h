#pragma once
// The game launch: what happens between a double-click on a game and z26 running. One
// GameLaunch lives beside the main window for the whole run and owns one launch at a time.
// It is given plain values (LaunchRequest) and says what happened through its signals; the
// window shows them. The unzip layer's questions (overwrite? password?) go to UserQuestions,
// always asked on the thread that owns the launch (the window's).
//
// start(request), by the entry's way (wayFor):
//  - Plain (a ROM, anything else, or no entry): z26 on the ROM folder's file as it stands.
//  - Zip: the extraction folder is emptied (below), the archive's directory listed and its ROM
//    entries (isRomName) unpacked into it by the unzip layer on a worker thread
//    (extARchive, unpackZipRoms; one CodeModule for the whole run), so the window's events
//    go on; zipUnpacked is the step after it, then startUnpackedRom. Other entries are never
//    written; ROM entries that would unpack to more than kMaxUnpackedRomBytes, one or all
//    together, are refused before anything is written. A question the unzip layer asks waits
//    on the worker while the window asks it (QuestionRelay).
//  - 7z: 7-Zip (findSevenZip) lists the archive (sevenZipRomsTooLarge refuses it as the zip
//    way does), then unpacks only the ROM entries into the emptied extraction folder, both
//    watched without blocking; Timer1_Timer is the step after it, run as soon as 7-Zip ends
//    well.
//  - startUnpackedRom: on the worker, the extraction folder is searched for the ROM by
//    the rule identification follows too (findUnpackedRom, archive/RomChoice.h: one listing
//    per folder, up to the first folder holding a ROM); romFound goes on. No ROM is reported.
//  - startEmulator: the z26 release of the emulator folder is looked up (read again only when
//    the file changed); the game's pieces are added to the options (gamePieces: its
//    properties, and what the launcher knows of it and the release cannot find out), and a
//    game the release cannot run at all is refused; the ROM is handed over as a link in a
//    private folder (RomLinks), so z26 sees nothing of the player's folders; the options are
//    translated into the release's words (an unknown release gets them as written), and z26
//    started in its own folder, watched for its first seconds.
//    emulatorStarted() says the emulator is running; optionsNotHonoured() names what the
//    release left out; emulatorEndedEarly() comes when z26 ends without success in its first
//    seconds.
// Before anything, the emulator must exist, then a named entry must be a file that can be read
// (not removed since it was listed, not a name that is not UTF-8, not a command line's typo). Every failure is one failed() with its
// reason and the file concerned (LaunchFailure), and nothing is started after it.
// A launch is busy from start() until z26 has started or the launch failed, the worker's and
// 7-Zip's work and the signals' handlers included (a message box shown from failed() runs
// inside it). A start while busy is ignored: it would empty the extraction folder under the
// first. The work that waits (the worker, 7-Zip) runs off the window's thread and ends in a
// call on it, so no step of the launch ever runs inside another.
//
// The extraction folder is emptied by moving it aside in one step (Files::setAside:
// "_tmp.abandoned-XXXXXX" beside it) and removing it on a thread of its own (m_cleaner), so a
// tree slow to remove (a hostile archive's 100,000 folders) never holds up the window, a
// launch or a close; a folder that cannot be renamed is removed in place. What a closed
// launcher left aside is removed at the next start (removeLeftovers), off the window's thread.

#include "archive/ZipRoms.h"
#include "launch/LaunchFailure.h"
#include "launch/RomLinks.h"
#include "z26/GameProperties.h"
#include "platform/ProgramWatch.h"
#include "z26/OptionString.h"
#include "z26/Z26Release.h"

#include "platform/OffThread.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CodeModule;
class QuestionRelay;
class UserQuestions;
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
    QString romDir;              // the ROM folder (iniRomDir, relative text already resolved);
                                 // for a game named on the command line, the file's own folder
    QString z26Dir;              // the emulator folder (iniZ26Dir, likewise)
    QList<OptionPiece> options;  // the option string, piece by piece (MontaLinhaComando)
};

// Beside a request: the game as the launcher knows it, and its own properties.
struct LaunchGame
{
    KnownGame known;            // GameKnowledge.h
    GameProperties properties;  // each Automatic unless set
};

class GameLaunch : public QObject
{
    Q_OBJECT
public:
    enum class Way { Plain, Zip, SevenZip };

    GameLaunch(const LaunchPlaces &places, UserQuestions &questions, QObject *parent = nullptr);
    ~GameLaunch() override;

    // Starts a launch (see above); ignored while one is busy.
    void start(const LaunchRequest &request, const LaunchGame &game = {});
    bool isBusy() const;
    // The z26 programs started by this launch owner that have not ended yet; one that ends is
    // no longer counted when emulatorEndedEarly() and emulatorEnded() come.
    int runningEmulators() const;

    // Starts unpacking a zip archive's ROM entries on the worker; zipUnpacked goes on.
    void extARchive(const QString &aPath, const QString &extPath);

    // The release of the z26 in `z26Dir`, read again when the file has changed.
    Z26Release z26Release(const QString &z26Dir);
    // The places the ROM's private folders are made in (RomLinks::defaultPlaces unless set).
    void setRomLinkPlaces(const QStringList &places) { m_romLinks.setPlaces(places); }
    // Makes an empty `z26.gui` in `z26Dir` when none is there (see Z26Release).
    static void provideSwitchFile(const QString &z26Dir);
    // The clock z26's runs are timed by (ProgramWatch::setClock), for the z26 started from now on.
    void setClock(ProgramWatch::Clock clock);

    // At exit (the window closes): abandons a launch under way, whatever its step. 7-Zip is
    // stopped, the unzip layer asks nothing more, the ROM search ends at its next folder, and
    // nothing of that launch is started or reported after this. The extraction folder is set
    // aside at once, or, while the unzip writes into it, right after the unzip (the launch
    // stays busy until then); what was set aside is removed on the cleaner's thread while
    // this object lives, else at the next start. A folder that can be neither renamed nor
    // removed is left; the caller goes on. Never waits for the worker; the destructor does,
    // for a search or a removal only up to its next folder.
    void stop();

    // Removes, off the window's thread, the extraction folders set aside before (this run's,
    // and those a closed or killed launcher left). Called at start-up; the destructor stops it
    // at its next folder, and the rest waits for the next start.
    void removeLeftovers();

    QString extractionFolder() const;
    // The ROM last found below the extraction folder, with its sub-folder when in one.
    QString extractedRomName() const { return m_extractedRomName; }

    // The archive's way by its ending (archiveKindOf); anything else is handed to the
    // emulator as it stands (z26 never reads archives).
    static Way wayFor(const QString &entry);

Q_SIGNALS:
    // start() took a request: a launch begins. It ends with failed() or emulatorStarted(),
    // or with nothing at all when stop() abandons it at exit.
    void starting();
    // The launch cannot go on; `failure` says why and names the file concerned.
    void failed(const LaunchFailure &failure);
    // z26 was started for `entry` (the request's entry, empty when none was selected); `run`
    // names this z26 until it ends (its process id).
    void emulatorStarted(const QString &entry, qint64 run);
    // The z26 `run` started for `entry` has ended, however it ended: `ending` says how and how
    // long it ran (an early end was reported by emulatorEndedEarly first).
    void emulatorEnded(const QString &entry, qint64 run, const ProgramWatch::Ending &ending);
    // The release found has no way to honour these options of `options`; z26 was started
    // without them.
    void optionsNotHonoured(const QString &release, const QList<OptionPiece::Meaning> &meanings,
                            const QList<OptionPiece> &options);
    // A z26 of this run ended in its first seconds without success: `status` is its exit status,
    // or the signal's number when `bySignal`; with the command line it was given and its last
    // lines of output.
    void emulatorEndedEarly(bool bySignal, int status, const QString &commandLine, const QString &output);

private:
    // True when nothing is left at the extraction folder's place.
    bool removeExtractionFolder();
    void zipUnpacked(const ZipRomUnpack &unpack);

    void Timer1_Timer();
    bool startSevenZip();
    void unpackWithSevenZip(const QString &sevenZip);
    bool emptyExtractionFolder(const QString &archive);
    // With an unpacking's warnings, a ROM that came out still plays.
    void startUnpackedRom(const std::optional<ZipRomUnpack> &warned = std::nullopt);
    void romFound(const QString &rom, const std::optional<ZipRomUnpack> &warned);
    void startEmulator(const LaunchCommand &command);
    // The step before z26 starts: the game's final pieces and the ROM as z26 is handed it, or
    // nothing when the launch failed (reported).
    struct GameStart
    {
        QList<OptionPiece> pieces;
        QString rom;
    };
    std::optional<GameStart> prepareGame(const QString &rom, const Z26Release &release);
    QString archivePath() const;

    LaunchPlaces m_places;

    LaunchRequest m_request;      // the launch under way, or the last one
    LaunchGame m_game;
    bool m_busy = false;
    WatchedProcess *m_sevenZip = nullptr;
    QString m_extractedRomName;
    // The unpacking and the ROM search run on m_worker (one thread, one job at a time); the
    // unzip layer reaches the user through m_questions.
    std::unique_ptr<QuestionRelay> m_questions;
    std::unique_ptr<CodeModule> m_unzip;
    QThreadPool m_worker;
    OffThreadJob m_job;
    bool m_onWorker = false; // m_job writes into the extraction folder (the unzip)
    // Folders set aside are removed on m_cleaner, one removal at a time, so a launch never
    // waits for them.
    QThreadPool m_cleaner;
    OffThreadJob m_removal;
    bool m_removing = false;
    bool m_removeAgain = false;

    Z26ReleaseCache m_z26Releases;
    RomLinks m_romLinks;
    // Every z26 started in this run, watched for its first seconds; the command line each got.
    ProgramWatch *m_emulators = nullptr;
    QHash<qint64, QString> m_emulatorCommandLines;
    QHash<qint64, QString> m_emulatorEntries;
};
