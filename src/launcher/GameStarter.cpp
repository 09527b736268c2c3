/*
 * Starts games from the list's selection, the recent-games menu or a file path, and records each
 * start in the play history and the recent list. startGame checks its guards and notes what is
 * being started for the emulatorStarted handler. For a ROM-folder game it looks up catalogue
 * information and the print, then either launches at once or first reads the stored properties
 * off-thread and launches in the callback. Store reads and writes all go through one single-thread
 * pool. Busy flags allow one pending read of each kind, and stop() makes any pending callback do
 * nothing. The properties dialog opens without blocking; accepting it writes changes and updates
 * the kept-properties map.
 */
#include "launcher/GameStarter.h"

#include "dialogs/GamePropertiesDialog.h"
#include "games/GameCatalog.h"
#include "games/RecentGames.h"
#include "launch/GameKnowledge.h"
#include "launch/GameLaunch.h"
#include "launch/StoredProperties.h"
#include "launcher/GameViews.h"
#include "launcher/LaunchReports.h"
#include "launcher/LauncherEnvironment.h"
#include "launcher/PlayHistory.h"
#include "launcher/RecentGamesMenu.h"
#include "launcher/ScreenshotCatch.h"
#include "localisation/LanguageTexts.h"
#include "platform/OffThread.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMenu>

GameStarter::GameStarter(const LauncherEnvironment &env, QWidget &window, const LanguageTexts &texts,
                         GameViews &views, RecentGames &recent, QMenu &recentGames, QAction &clearRecentGames,
                         const QString &snapshotsFolder, PlayHistory &history, std::shared_ptr<GameStore> store,
                         StartSources sources)
    : QObject(&window)
    , m_window(window)
    , m_prompts(env.prompts)
    , m_texts(texts)
    , m_views(views)
    , m_recentGames(recent)
    , m_history(history)
    , m_recentMenu(recentGames)
    , m_clearRecent(clearRecentGames)
    , m_sources(std::move(sources))
    , m_questions(std::make_unique<PromptQuestions>(env.prompts, &window, texts))
    , m_launch(new GameLaunch(LaunchPlaces{env.programFolder, env.extractionFolder, env.unzipLibrary},
                              *m_questions, this))
    , m_store(std::move(store))
{
    // One thread, so store work runs in the order it was queued: a save from the dialog is done
    // before a later read.
    m_storePool.setMaxThreadCount(1);
    // Uses the m_starting fields the latest startGame set; startGame refuses while a launch is
    // busy, so they still describe this start.
    connect(m_launch, &GameLaunch::emulatorStarted, this, [this](const QString &entry, qint64 run) {
        // A list entry's print is the catalogue's; any other file's is read for the play.
        if (!entry.isEmpty())
            m_history.playStarted(run, m_startingPath, m_startingFromList ? entry : QString());
        // Only games started from the list become the last game; a file started by path leaves it
        // as it was.
        if (m_startingFromList)
            m_lastGame = entry;
        SaveFailure error;
        // The recent list changes only once the emulator has really started, so a failed launch
        // adds nothing.
        if (!m_recentGames.add(m_startingRecent, &error))
            Q_EMIT notSaved(NotSaved::RecentGames, m_recentGames.file(), error);
        refreshRecentGames();
        Q_EMIT gameStarted(entry);
    });
    m_screenshots = new ScreenshotCatch(snapshotsFolder, this);
    connect(m_launch, &GameLaunch::emulatorEnded, m_screenshots, &ScreenshotCatch::gameEnded);
    connect(m_launch, &GameLaunch::emulatorEnded, this,
            [this](const QString &, qint64 run, const ProgramWatch::Ending &ending) { m_history.playEnded(run, ending); });
    connect(m_screenshots, &ScreenshotCatch::snapshotKept, this, &GameStarter::snapshotKept);

    // Each menu action's data holds either a list entry or a whole file path.
    connect(&m_recentMenu, &QMenu::triggered, this, [this](QAction *entry) { playRecent(entry->data().toString()); });
    connect(&m_clearRecent, &QAction::triggered, this, &GameStarter::clearRecentGames);
}

// The launch holds a reference to the questions; it goes first. A read of the store still
// under way ends before the store goes.
GameStarter::~GameStarter()
{
    delete m_launch;
    m_storePool.waitForDone();
}

void GameStarter::play()
{
    // Options are read at each start, so the current settings apply.
    const QList<OptionPiece> options = m_sources.options();
    const QString entry = m_views.selectedGame();
    startGame(LaunchRequest{entry, m_sources.romFolder(), m_sources.emulatorFolder(), options}, entry);
}

void GameStarter::playWithSelectionTest()
{
    if (!m_views.selectedGame().isEmpty()) {
        play();
        return;
    }
    // Nothing is selected: an error prompt is shown instead.
    m_prompts.message(&m_window, m_texts.String04, m_texts.String53, PromptIcon::Critical, PromptButtons::Ok);
}

void GameStarter::playFromFilter()
{
    // When there is no game to pick, nothing starts.
    if (m_views.pickFirstIfNone())
        play();
}

void GameStarter::playRecent(const QString &entry)
{
    // Paths saved from file starts are replayed as files; anything else is a ROM-folder entry
    // name.
    if (RecentGames::isPath(entry)) {
        playFile(entry);
        return;
    }
    const QList<OptionPiece> options = m_sources.options();
    startGame(LaunchRequest{entry, m_sources.romFolder(), m_sources.emulatorFolder(), options}, entry);
}

void GameStarter::playFile(const QString &path)
{
    if (path.isEmpty())
        return;
    // The game is picked in the list, as a game chosen there is.
    m_sources.whenListFilled([this, path] { playFileNow(path); });
}

void GameStarter::playFileNow(const QString &path)
{
    // For "roms/pong.bin" the folder is the absolute path of "roms" and the name is "pong.bin".
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QString name = file.fileName();
    // A folder ("roms/") names no game; the launch would take it for no entry at all.
    if (name.isEmpty()) {
        m_prompts.message(&m_window,
                          LaunchReports::failureText({LaunchFailure::RomNotFound, file.absoluteFilePath()}, m_texts),
                          LaunchReports::title(), PromptIcon::Critical, PromptButtons::Ok);
        return;
    }
    const QList<OptionPiece> options = m_sources.options();
    // A game of the ROM folder is the list's own game, whatever path named it.
    const QString romFolder = m_sources.romFolder();
    // Canonical paths make "roms/../roms" and the ROM folder itself compare equal; the canonical
    // path is empty for a folder that does not exist, so a missing ROM folder never matches.
    const QString roms = QFileInfo(romFolder).canonicalFilePath();
    if (!roms.isEmpty() && QFileInfo(folder).canonicalFilePath() == roms) {
        // The game is selected in the list before it starts, as if it had been picked there.
        m_views.selectGame(name);
        startGame(LaunchRequest{name, romFolder, m_sources.emulatorFolder(), options}, name);
        return;
    }
    // The full path goes to the recent list, so replaying it takes the file route again.
    startGame(LaunchRequest{name, folder, m_sources.emulatorFolder(), options}, file.absoluteFilePath());
}

void GameStarter::startGame(const LaunchRequest &request, const QString &recent)
{
    // Once closed, nothing starts (a double-click still queued, say).
    if (m_stopped || m_launch->isBusy() || m_readingProperties)
        return;
    // Remembered for the emulatorStarted handler, which runs later.
    m_startingRecent = recent;
    m_startingFromList = !RecentGames::isPath(recent);
    m_startingPath = request.romDir + QLatin1Char('/') + request.entry;
    // Before z26 runs: what its folder holds already is not this game's.
    m_screenshots->gameStarting(request.entry, request.z26Dir, m_launch->z26Release(request.z26Dir));
    // The catalogue knows the ROM folder's games only.
    const GameInfo info = request.romDir == m_sources.romFolder() ? m_views.catalog().info(request.entry) : GameInfo();
    const KnownGame known = knownGame(info, request.entry);
    const std::optional<GamePrint> print = request.romDir == m_sources.romFolder() ? m_views.catalog().print(request.entry)
                                                                                   : std::nullopt;
    // Without a print there are no stored properties to read, so the launch starts at once.
    if (!print) {
        m_launch->start(request, LaunchGame{known, {}});
        return;
    }
    // Blocks other starts until the read's callback runs.
    m_readingProperties = true;
    // A raw pointer is enough: the destructor waits for the pool before the store is released.
    GameStore *store = m_store.get();
    OffThread::run(m_storePool, this, [store, print = *print] { return store->properties(print); },
                   [this, request, known](const StoreResult<QMap<QString, QString>> &kept) {
                       // Cleared before the stop check, so the flag is never left set.
                       m_readingProperties = false;
                       if (m_stopped)
                           return;
                       // A failed read is reported, but the game still starts with whatever value
                       // the result holds.
                       if (!kept.ok())
                           noteStoreFailure(kept.failure);
                       m_launch->start(request, LaunchGame{known, propertiesFromStore(kept.value)});
                   });
}

void GameStarter::loadProperties()
{
    GameStore *store = m_store.get();
    OffThread::run(m_storePool, this, [store] { return store->allProperties(); },
                   [this](const StoreResult<QHash<GamePrint, QMap<QString, QString>>> &all) {
                       if (!all.ok())
                           noteStoreFailure(all.failure);
                       // Assigned even after a failure, with whatever value the result holds.
                       m_kept = all.value;
                       Q_EMIT keptChanged();
                   });
}

void GameStarter::noteStoreFailure(const StoreFailure &failure)
{
    qWarning().noquote() << "Game store" << m_store->file() << ":" << englishReason(failure);
    Q_EMIT storeFailed(failure);
}

void GameStarter::editProperties()
{
    // Only one properties dialog exists at a time; asking again brings it forward.
    if (m_propertiesDialog) {
        m_propertiesDialog->activateWindow();
        return;
    }
    const QString entry = m_views.selectedGame();
    if (entry.isEmpty() || m_stopped || m_readingForDialog)
        return;
    const std::optional<GamePrint> print = m_views.catalog().print(entry);
    // A game without a print has nowhere to store properties, so an information prompt is shown
    // instead.
    if (!print) {
        m_prompts.message(&m_window, m_texts.String329.arg(entry), QString(m_texts.String320).remove(QChar(0x2026)),
                          PromptIcon::Information, PromptButtons::Ok);
        return;
    }
    // Keeps a second dialog read from being queued while one is pending.
    m_readingForDialog = true;
    GameStore *store = m_store.get();
    OffThread::run(m_storePool, this, [store, print = *print] { return store->properties(print); },
                   [this, entry, print = *print](const StoreResult<QMap<QString, QString>> &kept) {
                       m_readingForDialog = false;
                       if (m_stopped)
                           return;
                       if (!kept.ok())
                           noteStoreFailure(kept.failure);
                       showProperties(entry, print, kept);
                   });
}

QDialog *GameStarter::propertiesDialog() const
{
    return m_propertiesDialog.data();
}

// Opened, not run: the dialog lives in the window's own event loop, and its answer comes as a
// signal.
void GameStarter::showProperties(const QString &entry, const GamePrint &print,
                                 const StoreResult<QMap<QString, QString>> &kept)
{
    const GameInfo info = m_views.catalog().info(entry);
    const Z26Release release = m_launch->z26Release(m_sources.emulatorFolder());
    KnownGame known = knownGame(info, entry);
    // z26 knows some games by their CRC, listed or not.
    known.romCrc = print.crc;
    // The size from the print is used only when knownGame left it negative.
    if (known.romSize < 0)
        known.romSize = print.size;
    // The catalogue title when the game is known, else the entry name.
    GamePropertiesDialog::Game game{info.isKnown() ? info.title : entry, entry, release,
                                    automaticProperties(m_sources.options(), release, known),
                                    propertiesFromStore(kept.value)};
    auto *dialog = new GamePropertiesDialog(game, m_texts, &m_window);
    // Deleted when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_propertiesDialog = dialog;
    connect(dialog, &QDialog::accepted, this, [this, dialog, print, kept] {
        const QMap<QString, QString> wanted = storedProperties(dialog->chosen());
        // Nothing is written when nothing changed and the earlier read succeeded; after a failed
        // read, the values are written even if they compare equal.
        if (m_stopped || (wanted == kept.value && kept.ok()))
            return;
        GameStore *store = m_store.get();
        OffThread::run(m_storePool, this, [store, print, wanted] { return store->setProperties(print, wanted); },
                       [this, print, wanted](const StoreFailure &failure) {
                           if (!failure.ok()) {
                               noteStoreFailure(failure);
                               return;
                           }
                           // An empty map means no stored properties, so the print leaves the kept
                           // map instead of keeping an empty entry.
                           if (wanted.isEmpty())
                               m_kept.remove(print);
                           else
                               m_kept.insert(print, wanted);
                           Q_EMIT propertiesChanged(print, wanted);
                           Q_EMIT keptChanged();
                       });
    });
    dialog->open();
}

void GameStarter::refreshRecentGames()
{
    fillRecentGamesMenu(m_recentMenu, m_recentGames.entries(), m_sources.romFolder());
    // The clear action is enabled only while there is something to clear.
    m_clearRecent.setEnabled(!m_recentGames.entries().isEmpty());
}

void GameStarter::clearRecentGames()
{
    SaveFailure error;
    if (!m_recentGames.clear(&error))
        Q_EMIT notSaved(NotSaved::RecentGames, m_recentGames.file(), error);
    refreshRecentGames();
}

void GameStarter::stop()
{
    // Makes queued starts and pending store callbacks return without acting.
    m_stopped = true;
    // A folder that cannot be removed (a file still open, say) does not stop the writes.
    m_launch->stop();
}

void GameStarter::reportLaunches()
{
    new LaunchReports(*m_launch, m_prompts, &m_window, m_texts);
}
