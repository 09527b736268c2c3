#pragma once
// The window's side of a game start: what is started (the game picked, a recent game, a file
// named on the command line), handing it to the one GameLaunch (launch/GameLaunch.h), and what
// follows once z26 runs: the recent games (File > Recent games), the game played last
// (LastGame), z26's screenshots kept for the game (ScreenshotCatch), the play recorded
// (PlayHistory: from z26's start to its end) and the launch's messages (LaunchReports). Every
// start goes through startGame.
//
// A game whose ROM print the catalogue has read (known to the software list or not) starts with
// the properties the game store keeps for that print (launch/StoredProperties.h), read off the
// window's thread; a store that cannot be read is said (storeFailed), and the game starts with
// Automatic. The store is the window's one GameStore, shared with PlayHistory.
//
// It asks the window, at each start, for the folders as set and the options built anew
// (StartSources), and the views for the game picked. A save that fails is said (notSaved), not
// worded: the window words it.

#include "games/GameStore.h"
#include "platform/SaveFailure.h"
#include "widgets/NotSaved.h"
#include "z26/OptionString.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

class GameLaunch;
class QDialog;
class GameViews;
class PlayHistory;
class PromptQuestions;
class Prompts;
class QAction;
class QMenu;
class QWidget;
class RecentGames;
class ScreenshotCatch;
struct LanguageTexts;
struct LauncherEnvironment;
struct LaunchRequest;

class GameStarter : public QObject
{
    Q_OBJECT
public:
    // What a start takes from the window when it happens.
    struct StartSources
    {
        std::function<QString()> romFolder;
        std::function<QString()> emulatorFolder;
        // The option string built anew (MontaLinhaComando).
        std::function<QList<OptionPiece>()> options;
        // Runs a step once the list holds the ROM folder's games (at once when it does).
        std::function<void(std::function<void()>)> whenListFilled;
    };

    // Messages go over `window`; `recentGames` and `clearRecentGames` are File menu's, filled
    // and run here. `snapshotsFolder`: where z26's screenshots are kept (empty: nowhere).
    GameStarter(const LauncherEnvironment &env, QWidget &window, const LanguageTexts &texts, GameViews &views,
                RecentGames &recent, QMenu &recentGames, QAction &clearRecentGames,
                const QString &snapshotsFolder, PlayHistory &history, std::shared_ptr<GameStore> store,
                StartSources sources);
    ~GameStarter() override;

    GameLaunch &launch() { return *m_launch; }
    // The launch's messages from here on: made after whoever must hear the launch's signals
    // before a message box is shown.
    void reportLaunches();

    // The list entry that last started z26 (LastGame).
    QString lastGame() const { return m_lastGame; }
    void setLastGame(const QString &entry) { m_lastGame = entry; }

    // Play: the game picked, even none (the launch says so).
    void play();
    // The button and Enter: the game picked, or the message that none is.
    void playWithSelectionTest();
    // Enter in the filter box: the game picked, else the first one shown; none when the filter
    // shows none.
    void playFromFilter();
    // A game of the recent games (a list name, or a path for a game from elsewhere).
    void playRecent(const QString &entry);
    // The game file `path` (relative to the working folder, or absolute), once the list is
    // filled, as if chosen in the list. A file outside the ROM folder starts from its own
    // folder; a file of the ROM folder is picked in the list.
    void playFile(const QString &path);

    // File > Properties and the list's context menu: the game picked's own properties, read
    // from the store off the window's thread, then shown in GamePropertiesDialog (window-modal,
    // from the window's event loop) and kept when it is accepted. A game whose ROM print is
    // not read yet has no key to keep them by: the player is told so.
    void editProperties();
    // Reads every game's kept properties off the window's thread (keptChanged once they are in);
    // the window asks once the list is filled. A dialog's save keeps them up to date.
    void loadProperties();
    // Each print that has properties, with them, as last read or saved.
    const QHash<GamePrint, QMap<QString, QString>> &keptProperties() const { return m_kept; }
    // The properties dialog while it is open.
    QDialog *propertiesDialog() const;

    void refreshRecentGames();
    // The window closes: nothing starts any more, and the launch's files are removed.
    void stop();

Q_SIGNALS:
    // z26 runs `entry`; the recent games hold it.
    void gameStarted(const QString &entry);
    // `entry` has a new snapshot.
    void snapshotKept(const QString &entry);
    void notSaved(NotSaved what, const QString &file, const SaveFailure &error);
    // The properties kept for `print` changed (empty: none are kept any more).
    void propertiesChanged(const GamePrint &print, const QMap<QString, QString> &kept);
    // keptProperties() changed.
    void keptChanged();
    // The store could not do what was asked; the window tells the player.
    void storeFailed(const StoreFailure &failure);

private:
    void playFileNow(const QString &path);
    // Every start goes here: `recent` is what the recent games keep of it once z26 runs.
    void startGame(const LaunchRequest &request, const QString &recent);
    void clearRecentGames();
    void showProperties(const QString &entry, const GamePrint &print, const StoreResult<QMap<QString, QString>> &kept);
    void noteStoreFailure(const StoreFailure &failure);

    QWidget &m_window;
    Prompts &m_prompts;
    const LanguageTexts &m_texts;
    GameViews &m_views;
    RecentGames &m_recentGames;
    PlayHistory &m_history;
    QMenu &m_recentMenu;
    QAction &m_clearRecent;
    StartSources m_sources;
    std::unique_ptr<PromptQuestions> m_questions;
    GameLaunch *m_launch = nullptr;
    ScreenshotCatch *m_screenshots = nullptr;
    QString m_lastGame;
    // What the launch under way adds to the recent games, and whether it is a list entry.
    QString m_startingRecent;
    bool m_startingFromList = false;
    QString m_startingPath; // the game file the launch under way starts
    bool m_stopped = false;
    bool m_readingProperties = false;
    bool m_readingForDialog = false;
    QPointer<QDialog> m_propertiesDialog;
    std::shared_ptr<GameStore> m_store;
    QHash<GamePrint, QMap<QString, QString>> m_kept;
    QThreadPool m_storePool;
};
