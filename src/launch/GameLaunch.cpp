#include "launch/GameLaunch.h"

#include "archive/Endings.h"
#include "archive/RomChoice.h"
#include "archive/SevenZip.h"
#include "z26/CommandLines.h"
#include "launch/LaunchMessages.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/ProgramWatch.h"
#include "platform/QuestionRelay.h"
#include "z26/Z26Dialect.h"
#include "unzip/CodeModule.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPromise>
#include <QScopeGuard>

Q_LOGGING_CATEGORY(lcLaunch, "kelpa.launch")

GameLaunch::GameLaunch(const LaunchPlaces &places, UserQuestions &questions, QObject *parent)
    : QObject(parent)
    , m_places(places)
    , m_questions(std::make_unique<QuestionRelay>(questions, this))
    , m_unzip(std::make_unique<CodeModule>(*m_questions, places.unzipLibrary))
{
    setObjectName(QStringLiteral("gameLaunch"));
    m_worker.setMaxThreadCount(1);
    connect(&m_unzipWatch, &QFutureWatcherBase::finished, this, &GameLaunch::zipUnpacked);
    m_sevenZip = new WatchedProcess(this);
    m_emulators = new ProgramWatch(this);
    connect(m_emulators, &ProgramWatch::endedEarly, this, [this](const ProgramWatch::EarlyEnd &end) {
        const QString how = describeEnd(end);
        qCWarning(lcLaunch).noquote() << "z26 stopped right after it started:" << how;
        Q_EMIT emulatorEndedEarly(how, m_emulatorCommandLines.take(end.pid), end.output);
    });
    connect(m_emulators, &ProgramWatch::ended, this,
            [this](qint64 pid) { m_emulatorCommandLines.remove(pid); });
}

// A worker still unpacking is let finish (it asks nothing more); the folder it filled for an
// abandoned launch goes after it.
GameLaunch::~GameLaunch()
{
    m_questions->stopAsking();
    m_worker.waitForDone();
    if (m_stopped && m_unpacking)
        removeExtractionFolder();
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

void GameLaunch::start(const LaunchRequest &request)
{
    if (m_busy || m_stopped)
        return;
    m_busy = true;
    // 7-Zip, once started, ends the launch itself.
    auto done = qScopeGuard([this] { m_busy = false; });
    const auto step = enterStep();
    m_request = request;

    const QString emulator = emulatorProgram(request.z26Dir);
    if (!QFileInfo(emulator).isFile()) {
        Q_EMIT failed(LaunchMessages::emulatorNotFound(emulator));
        return;
    }

    const QString archive = archivePath();
    // The emulator or the unpacking would fail on it with less clear words: a file removed
    // since the list was made, a name that is not UTF-8 (listed with U+FFFD, so it names no
    // file), a file named on the command line that is not there or not ours to read. No entry
    // at all still hands the emulator the ROM folder, as it always has.
    if (!request.entry.isEmpty()) {
        if (!QFileInfo(archive).isFile()) {
            Q_EMIT failed(LaunchMessages::romNotFound(archive));
            return;
        }
        QFile rom(archive);
        if (!rom.open(QIODevice::ReadOnly)) {
            Q_EMIT failed(LaunchMessages::romNotReadable(archive, rom.errorString()));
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
        if (emptyExtractionFolder(archive) && !m_stopped) {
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
    m_unpacking = true;
    auto promise = std::make_shared<QPromise<ZipRomUnpack>>();
    m_unzipWatch.setFuture(promise->future());
    promise->start();
    // Only the module, used by nothing else until the watch reports, crosses to the worker.
    CodeModule *unzip = m_unzip.get();
    m_worker.start([promise, unzip, aPath, extPath] {
        promise->addResult(unpackZipRoms(*unzip, aPath, extPath));
        promise->finish();
    });
}

// The step after the worker has unpacked a zip (or refused it); the launch ends with it.
void GameLaunch::zipUnpacked()
{
    const auto done = qScopeGuard([this] { m_busy = false; });
    m_unpacking = false;
    const auto step = enterStep();
    // A close while the worker ran: the step's end removes the folder.
    if (m_stopped)
        return;
    const ZipRomUnpack unpack = m_unzipWatch.result();
    const QString archive = archivePath();
    switch (unpack.outcome) {
    case ZipRomUnpack::Unpacked:
        startUnpackedRom();
        break;
    case ZipRomUnpack::TooLarge:
        Q_EMIT failed(LaunchMessages::archiveTooLarge(archive));
        break;
    case ZipRomUnpack::Failed:
        Q_EMIT failed(LaunchMessages::unzipReturned(archive, unpack.result, unpack.message));
        break;
    case ZipRomUnpack::CouldNotRun:
        Q_EMIT failed(LaunchMessages::unzipFailed(archive, unpack.message));
        break;
    }
}

// The step after 7-Zip has unpacked well; the launch ends with it.
void GameLaunch::Timer1_Timer()
{
    const auto done = qScopeGuard([this] { m_busy = false; });
    const auto step = enterStep();
    if (!m_stopped)
        startUnpackedRom();
}

// True when 7-Zip is at work: its end goes on with the launch.
bool GameLaunch::startSevenZip()
{
    const QString archive = archivePath();
    const QString sevenZip = findSevenZip(m_places.programFolder);
    if (sevenZip.isEmpty()) {
        Q_EMIT failed(LaunchMessages::sevenZipNotFound(archive, m_places.programFolder));
        return false;
    }
    if (!emptyExtractionFolder(archive))
        return false;

    // The sizes first, from 7-Zip's listing: nothing is written for an archive that is no game.
    m_sevenZip->start(sevenZip, sevenZipListArguments(archive),
                      [this, archive, sevenZip](const WatchedProcess::Outcome &outcome) {
                          auto done = qScopeGuard([this] { m_busy = false; });
                          if (m_stopped)
                              return;
                          if (outcome.succeeded()
                              && sevenZipRomsTooLarge(parseSevenZipListing(outcome.output))) {
                              Q_EMIT failed(LaunchMessages::archiveTooLarge(archive));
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
                          if (m_stopped)
                              return;
                          if (!outcome.started)
                              Q_EMIT failed(LaunchMessages::sevenZipCouldNotRun(archive, sevenZip,
                                                                                outcome.error));
                          else if (outcome.crashed)
                              Q_EMIT failed(LaunchMessages::sevenZipStopped(archive, outcome.exitCode));
                          else
                              Q_EMIT failed(LaunchMessages::sevenZipFailed(
                                  archive, outcome.exitCode, sevenZipFailureLine(outcome.output)));
                      });
}

// An earlier launch's files must never be started instead of this archive's ROM, nor its
// name: the folder and the name start empty.
bool GameLaunch::emptyExtractionFolder(const QString &archive)
{
    m_extractedRomName.clear();
    if (Files::removeTree(extractionFolder()))
        return true;
    Q_EMIT failed(LaunchMessages::extractionFolderNotEmptied(extractionFolder(), archive));
    return false;
}

// The launch and identification find the same ROM: one rule for both.
void GameLaunch::ProcuraRom()
{
    m_extractedRomName = findUnpackedRom(extractionFolder());
}

void GameLaunch::startUnpackedRom()
{
    ProcuraRom();
    if (m_stopped)
        return;
    if (m_extractedRomName.isEmpty()) {
        Q_EMIT failed(LaunchMessages::noRomInArchive(archivePath()));
        return;
    }
    startEmulator(unpackedRomCommand(m_request.z26Dir, extractionFolder(), m_extractedRomName,
                                     joinOptionPieces(m_request.options)));
}

// z26 runs in its own folder (its releases read their own files from there), so the paths it
// is given must not depend on ours.
void GameLaunch::startEmulator(const LaunchCommand &classic)
{
    if (m_stopped)
        return;
    // Each release gets the options in its own words; an unknown one gets them as written.
    const Z26Release release = z26Release(m_request.z26Dir);
    const Z26Arguments spoken = translateOptions(m_request.options, release);
    const LaunchCommand command = release.family == Z26Release::Unknown
        ? classic
        : emulatorCommand(m_request.z26Dir, classic.arguments.value(0), spoken.arguments);
    if (release.needsFolderSwitchFile())
        provideSwitchFile(m_request.z26Dir);
    qCInfo(lcLaunch).noquote() << "Starting:" << command.text;
    const auto anchored = [](const QString &path) {
        return QDir::isRelativePath(path) ? QDir::currentPath() + QLatin1Char('/') + path : path;
    };
    QStringList arguments = command.arguments;
    if (!arguments.isEmpty())
        arguments.first() = anchored(arguments.first());
    QString error;
    const qint64 pid = m_emulators->start(anchored(command.program), arguments,
                                          anchored(m_request.z26Dir), &error);
    if (pid == 0) {
        Q_EMIT failed(LaunchMessages::couldNotStart(command.program, error));
        return;
    }
    m_emulatorCommandLines.insert(pid, command.text);
    Q_EMIT emulatorStarted(m_request.entry);
    if (!spoken.unhonoured.isEmpty())
        Q_EMIT optionsNotHonoured(release.name(), spoken.unhonoured, m_request.options);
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
    m_stopped = true;
    // A 7-Zip still unpacking would write into the folder as it goes.
    m_sevenZip->stop();
    // A worker waiting on a question must not wait for a window that has gone.
    m_questions->stopAsking();
    // A step that let events run (a question, a scan) is still on the stack, or the worker
    // is unpacking: the folder goes when they are done, so nothing is pulled from under them.
    if (idle())
        removeExtractionFolder();
}

void GameLaunch::removeExtractionFolder()
{
    // A folder that cannot be removed (a file still open, say) must not stop the caller.
    Files::removeTree(extractionFolder());
}

// Marks a synchronous step of the launch as under way until the returned guard goes.
GameLaunch::StepGuard GameLaunch::enterStep()
{
    ++m_steps;
    return StepGuard(this);
}

GameLaunch::StepGuard::~StepGuard()
{
    --m_launch->m_steps;
    if (m_launch->idle() && m_launch->m_stopped)
        m_launch->removeExtractionFolder();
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
