#include "launch/GameLaunch.h"

#include "archive/Endings.h"
#include "archive/RomChoice.h"
#include "archive/SevenZip.h"
#include "z26/CommandLines.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/ProgramWatch.h"
#include "platform/QuestionRelay.h"
#include "z26/Cartridges.h"
#include "z26/Z26Dialect.h"
#include "unzip/CodeModule.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcLaunch, "kelpa.launch")

GameLaunch::GameLaunch(const LaunchPlaces &places, UserQuestions &questions, QObject *parent)
    : QObject(parent)
    , m_places(places)
    , m_questions(std::make_unique<QuestionRelay>(questions, this))
    , m_unzip(std::make_unique<CodeModule>(*m_questions, places.unzipLibrary))
{
    setObjectName(QStringLiteral("gameLaunch"));
    m_worker.setMaxThreadCount(1);
    m_cleaner.setMaxThreadCount(1);
    m_sevenZip = new WatchedProcess(this);
    m_emulators = new ProgramWatch(this);
    connect(m_emulators, &ProgramWatch::endedEarly, this, [this](const ProgramWatch::EarlyEnd &end) {
        qCWarning(lcLaunch).noquote() << "z26 stopped right after it started:" << describeEnd(end);
        Q_EMIT emulatorEndedEarly(end.bySignal, end.status, m_emulatorCommandLines.take(end.pid), end.output);
    });
    // The ROM's private folder goes with its z26.
    connect(m_emulators, &ProgramWatch::ended, this, [this](qint64 pid) { m_romLinks.ended(pid); });
    connect(m_emulators, &ProgramWatch::ended, this,
            [this](qint64 pid, const ProgramWatch::Ending &ending) {
                m_emulatorCommandLines.remove(pid);
                if (m_emulatorEntries.contains(pid))
                    Q_EMIT emulatorEnded(m_emulatorEntries.take(pid), pid, ending);
            });
}

// A ROM search and a removal stop at their next folder; an unzip is let finish (it asks
// nothing more) and the folder it filled for an abandoned launch is set aside after it, on
// the worker (stop). What is left aside goes at the next start (removeLeftovers).
GameLaunch::~GameLaunch()
{
    m_questions->stopAsking();
    m_job.cancel();
    m_removal.cancel();
    m_worker.waitForDone();
    m_cleaner.waitForDone();
}

QString GameLaunch::extractionFolder() const
{
    return m_places.extractionFolder;
}

QString GameLaunch::archivePath() const
{
    return m_request.romDir + QLatin1Char('/') + m_request.entry;
}

bool GameLaunch::isBusy() const
{
    return m_busy;
}

int GameLaunch::runningEmulators() const
{
    return m_emulators->runningCount();
}

void GameLaunch::start(const LaunchRequest &request, const LaunchGame &game)
{
    if (m_busy)
        return;
    m_busy = true;
    // The worker or 7-Zip, once started, ends the launch itself.
    auto done = qScopeGuard([this] { m_busy = false; });
    m_request = request;
    m_game = game;
    Q_EMIT starting();

    const QString emulator = emulatorProgram(request.z26Dir);
    if (!QFileInfo(emulator).isFile()) {
        Q_EMIT failed({LaunchFailure::EmulatorNotFound, emulator});
        return;
    }

    const QString archive = archivePath();
    // The emulator or the unpacking would fail on it with less clear words: a file removed
    // since the list was made, a name that is not UTF-8 (listed with U+FFFD, so it names no
    // file), a file named on the command line that is not there or not ours to read. No entry
    // at all still hands the emulator the ROM folder, as it always has.
    if (!request.entry.isEmpty()) {
        if (!QFileInfo(archive).isFile()) {
            Q_EMIT failed({LaunchFailure::RomNotFound, archive});
            return;
        }
        QFile rom(archive);
        if (!rom.open(QIODevice::ReadOnly)) {
            Q_EMIT failed({LaunchFailure::RomNotReadable, archive, {}, {}, 0, rom.errorString()});
            return;
        }
    }
    switch (wayFor(request.entry)) {
    case Way::Plain:
        startEmulator(plainRomCommand(request.z26Dir, request.romDir, request.entry,
                                      joinOptionPieces(request.options)));
        break;
    case Way::Zip:
        // The worker, once started, ends the launch through zipUnpacked.
        if (emptyExtractionFolder(archive)) {
            extARchive(archive, extractionFolder());
            done.dismiss();
        }
        break;
    case Way::SevenZip:
        if (startSevenZip())
            done.dismiss();
        break;
    }
}

void GameLaunch::extARchive(const QString &aPath, const QString &extPath)
{
    // Only the module, used by nothing else until the worker reports, crosses to the worker.
    CodeModule *unzip = m_unzip.get();
    m_onWorker = true;
    m_job = OffThread::run(
        m_worker, this, [unzip, aPath, extPath] { return unpackZipRoms(*unzip, aPath, extPath); },
        [this](const ZipRomUnpack &unpack) { zipUnpacked(unpack); });
}

// The step after the worker has unpacked a zip (or refused it).
void GameLaunch::zipUnpacked(const ZipRomUnpack &unpack)
{
    auto done = qScopeGuard([this] { m_busy = false; });
    m_onWorker = false;
    const QString archive = archivePath();
    switch (unpack.outcome) {
    case ZipRomUnpack::Unpacked:
        // The search, on the worker, ends the launch.
        done.dismiss();
        startUnpackedRom();
        break;
    case ZipRomUnpack::TooLarge:
        Q_EMIT failed({LaunchFailure::ArchiveTooLarge, archive});
        break;
    case ZipRomUnpack::Failed:
        // A warning (a "../" stripped from a name, a link not made) still unpacked the rest.
        if (unpack.result == UZ_WARN) {
            done.dismiss();
            startUnpackedRom(unpack);
            break;
        }
        Q_EMIT failed({LaunchFailure::UnzipFailed, archive, {}, {}, unpack.result, unpack.message});
        break;
    case ZipRomUnpack::CouldNotRun:
        Q_EMIT failed({LaunchFailure::UnzipCouldNotRun, archive, {}, m_places.unzipLibrary, unpack.result,
                       unpack.message});
        break;
    }
}

// The step after 7-Zip has unpacked well; the ROM search ends the launch.
void GameLaunch::Timer1_Timer()
{
    startUnpackedRom();
}

// True when 7-Zip is at work: its end goes on with the launch.
bool GameLaunch::startSevenZip()
{
    const QString archive = archivePath();
    const QString sevenZip = findSevenZip(m_places.programFolder);
    if (sevenZip.isEmpty()) {
        Q_EMIT failed({LaunchFailure::SevenZipNotFound, archive, m_places.programFolder});
        return false;
    }
    if (!emptyExtractionFolder(archive))
        return false;

    // The sizes first, from 7-Zip's listing: nothing is written for an archive that is no game.
    m_sevenZip->start(sevenZip, sevenZipListArguments(archive),
                      [this, archive, sevenZip](const WatchedProcess::Outcome &outcome) {
                          auto done = qScopeGuard([this] { m_busy = false; });
                          if (outcome.succeeded()
                              && sevenZipRomsTooLarge(parseSevenZipListing(outcome.output))) {
                              Q_EMIT failed({LaunchFailure::ArchiveTooLarge, archive});
                              return;
                          }
                          // A listing that failed fails the unpack the same way, with its words.
                          done.dismiss();
                          unpackWithSevenZip(sevenZip);
                      });
    return true;
}

void GameLaunch::unpackWithSevenZip(const QString &sevenZip)
{
    const QString archive = archivePath();
    const LaunchCommand command = sevenZipCommand(sevenZip, extractionFolder(), m_request.romDir,
                                                  m_request.entry);
    qCInfo(lcLaunch).noquote() << "Unpacking:" << command.text;
    m_sevenZip->start(command.program, command.arguments,
                      [this, archive, sevenZip](const WatchedProcess::Outcome &outcome) {
                          if (outcome.succeeded()) {
                              Timer1_Timer();
                              return;
                          }
                          const auto done = qScopeGuard([this] { m_busy = false; });
                          if (!outcome.started)
                              Q_EMIT failed({LaunchFailure::SevenZipCouldNotRun, archive, {}, sevenZip, 0,
                                             outcome.error});
                          else if (outcome.crashed)
                              Q_EMIT failed({LaunchFailure::SevenZipStopped, archive, {}, {}, outcome.exitCode});
                          else
                              Q_EMIT failed({LaunchFailure::SevenZipFailed, archive, {}, {}, outcome.exitCode,
                                             sevenZipFailureLine(outcome.output)});
                      });
}

// An earlier launch's files must never be started instead of this archive's ROM, nor its
// name: the folder and the name start empty.
bool GameLaunch::emptyExtractionFolder(const QString &archive)
{
    m_extractedRomName.clear();
    if (removeExtractionFolder())
        return true;
    Q_EMIT failed({LaunchFailure::ExtractionFolderNotEmptied, archive, extractionFolder()});
    return false;
}

void GameLaunch::startUnpackedRom(const std::optional<ZipRomUnpack> &warned)
{
    const QString folder = extractionFolder();
    // The launch and identification find the same ROM: one rule for both. The search only
    // reads, so stop() need not wait for it: it ends at its next folder.
    m_job = OffThread::runReporting<QString>(
        m_worker, this,
        [folder](QPromise<QString> &promise) {
            promise.addResult(findUnpackedRom(folder, [&promise] { return promise.isCanceled(); }));
        },
        [this, warned](const QString &rom) { romFound(rom, warned); }, [] {});
}

// The step after the ROM search; the launch ends with it. After an unpacking with warnings
// the game plays when its ROM came out, and the warning goes to the log.
void GameLaunch::romFound(const QString &rom, const std::optional<ZipRomUnpack> &warned)
{
    const auto done = qScopeGuard([this] { m_busy = false; });
    m_onWorker = false;
    m_extractedRomName = rom;
    if (m_extractedRomName.isEmpty()) {
        if (warned)
            Q_EMIT failed({LaunchFailure::UnzipFailed, archivePath(), {}, {}, warned->result, warned->message});
        else
            Q_EMIT failed({LaunchFailure::NoRomInArchive, archivePath()});
        return;
    }
    if (warned)
        qCWarning(lcLaunch).noquote() << "Unpacked" << archivePath() << "with warnings:" << warned->message.trimmed();
    startEmulator(unpackedRomCommand(m_request.z26Dir, extractionFolder(), m_extractedRomName,
                                     joinOptionPieces(m_request.options)));
}

// z26 runs in its own folder (its releases read their own files from there), so the paths it
// is given must not depend on ours.
void GameLaunch::startEmulator(const LaunchCommand &classic)
{
    const Z26Release release = z26Release(m_request.z26Dir);
    const auto anchored = [](const QString &path) {
        return QDir::isRelativePath(path) ? QDir::currentPath() + QLatin1Char('/') + path : path;
    };
    const std::optional<GameStart> game = prepareGame(anchored(classic.arguments.value(0)), release);
    if (!game)
        return;
    // Each release gets the options in its own words; an unknown one gets them as written.
    const Z26Arguments spoken = translateOptions(game->pieces, release);
    const LaunchCommand command = release.family == Z26Release::Unknown
        ? emulatorCommand(m_request.z26Dir, game->rom, joinOptionPieces(game->pieces))
        : emulatorCommand(m_request.z26Dir, game->rom, spoken.arguments);
    if (release.needsFolderSwitchFile())
        provideSwitchFile(m_request.z26Dir);
    qCInfo(lcLaunch).noquote() << "Starting:" << command.text;
    QString error;
    const qint64 pid = m_emulators->start(anchored(command.program), command.arguments,
                                          anchored(m_request.z26Dir), &error);
    if (pid == 0) {
        m_romLinks.discard();
        Q_EMIT failed({LaunchFailure::CouldNotStart, {}, {}, command.program, 0, error});
        return;
    }
    m_romLinks.started(pid);
    m_emulatorCommandLines.insert(pid, command.text);
    m_emulatorEntries.insert(pid, m_request.entry);
    Q_EMIT emulatorStarted(m_request.entry, pid);
    if (!spoken.unhonoured.isEmpty())
        Q_EMIT optionsNotHonoured(release.name(), spoken.unhonoured, game->pieces);
}

// What the launcher knows of the game and its own properties make its pieces; a cartridge the
// release cannot run stops here. The ROM's bytes are read only where 2.14-2.16 may need to be
// told Atari's scheme with or without Superchip (a 32K file at most).
std::optional<GameLaunch::GameStart> GameLaunch::prepareGame(const QString &rom, const Z26Release &release)
{
    KnownGame known = m_game.known;
    const QFileInfo file(rom);
    if (file.isFile())
        known.romSize = file.size();
    if (wantsSuperchipTest(release, known))
        known.superchipRam = superchipRamOf(rom);
    const GamePieces game = gamePieces(m_request.options, release, m_game.properties, known);
    const QString gamePath = m_request.entry.isEmpty() ? rom : archivePath();
    if (game.cannotRun) {
        Q_EMIT failed({LaunchFailure::CartridgeNotRunnable, gamePath, {}, release.name(), 0, *game.cannotRun});
        return std::nullopt;
    }
    RomLinks::Failure why;
    const QString handed = m_romLinks.hand(rom, release.family, &why);
    if (handed.isEmpty()) {
        const auto reason = why.kind == RomLinks::Failure::NoCleanPlace ? LaunchFailure::NoHintFreeFolder
                                                                        : LaunchFailure::RomNotHanded;
        Q_EMIT failed({reason, rom, why.folder, {}, 0, why.detail});
        return std::nullopt;
    }
    return GameStart{game.pieces, handed};
}

// An empty `z26.gui` is what z26 reads when it has saved nothing; with it a normal quit is not
// a crash. One already there is never touched; a folder we cannot write keeps the crash.
void GameLaunch::provideSwitchFile(const QString &z26Dir)
{
    QFile file(z26Dir + QStringLiteral("/z26.gui"));
    if (file.exists())
        return;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        qCInfo(lcLaunch).noquote() << "Could not make" << file.fileName() << ":" << file.errorString();
}

void GameLaunch::setClock(ProgramWatch::Clock clock)
{
    m_emulators->setClock(std::move(clock));
}

Z26Release GameLaunch::z26Release(const QString &z26Dir)
{
    const QString emulator = emulatorProgram(z26Dir);
    bool reread = false;
    const Z26Release release = m_z26Releases.releaseOf(emulator, &reread);
    if (reread)
        qCInfo(lcLaunch).noquote() << "z26 release of" << emulator << "is" << release.name()
                                   << (release.evidence.isEmpty() ? QStringLiteral("(nothing recognised)")
                                                                  : QStringLiteral("(%1)").arg(release.evidence));
    return release;
}

void GameLaunch::stop()
{
    // A 7-Zip still unpacking would write into the folder as it goes; its end is never heard.
    m_sevenZip->stop();
    // A worker waiting on a question must not wait for a window that has gone.
    m_questions->stopAsking();
    // A ROM search ends at its next folder; nothing it found is heard.
    m_job.cancel();
    if (!std::exchange(m_onWorker, false)) {
        removeExtractionFolder();
        m_busy = false;
        return;
    }
    // The unzip writes into the folder as it goes: the worker, which runs one job at a time,
    // sets it aside right after.
    const QString folder = extractionFolder();
    m_job = OffThread::run(
        m_worker, this,
        [folder] {
            QString aside;
            if (!Files::setAside(folder, &aside))
                Files::removeTree(folder);
            return aside;
        },
        [this](const QString &aside) {
            m_busy = false;
            if (!aside.isEmpty())
                removeLeftovers();
        });
}

// The folder leaves its place in one step and is removed on m_cleaner, so a tree slow to
// remove (a hostile archive's thousands of folders) holds up neither the window nor a close.
// One that cannot be renamed is removed in place.
bool GameLaunch::removeExtractionFolder()
{
    QString aside;
    if (!Files::setAside(extractionFolder(), &aside))
        return Files::removeTree(extractionFolder());
    if (!aside.isEmpty())
        removeLeftovers();
    return true;
}

void GameLaunch::removeLeftovers()
{
    // One removal at a time; a folder set aside while it runs gets another round.
    if (m_removing) {
        m_removeAgain = true;
        return;
    }
    m_removing = true;
    const QString folder = extractionFolder();
    m_removal = OffThread::runReporting<bool>(
        m_cleaner, this,
        [folder](QPromise<bool> &promise) {
            promise.addResult(Files::removeSetAside(folder, [&promise] { return promise.isCanceled(); }));
        },
        [folder](bool allGone) {
            if (!allGone)
                qCInfo(lcLaunch).noquote() << "Could not remove all that was set aside beside" << folder;
        },
        [this] {
            m_removing = false;
            if (std::exchange(m_removeAgain, false))
                removeLeftovers();
        });
}

// ---- Pieces that need no launch -------------------------------------------------------

GameLaunch::Way GameLaunch::wayFor(const QString &entry)
{
    switch (archiveKindOf(entry)) {
    case ArchiveKind::Zip:
        return Way::Zip;
    case ArchiveKind::SevenZip:
        return Way::SevenZip;
    case ArchiveKind::None:
        break;
    }
    return Way::Plain;
}
