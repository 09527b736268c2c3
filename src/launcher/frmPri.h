#pragma once
// The launcher's main window: its controls and menus, the start-up steps, the game list and
// the writes at exit. It owns, for the whole run, the settings record, the text slots, the
// option string, the favourites and the recent games; the dialogs and the About box get what
// they need through a DialogContext. A game is started by handing its entry to the window's
// GameLaunch (launch/GameLaunch.h), whether it was chosen in the list, in the recent games or
// named on the command line.
//
// The window grows from its classic size (its smallest): the game list takes the extra room,
// the controls below it follow the bottom edge, those on the right the right edge. Above the
// list, the filter box (Ctrl+F) and "favourites only" (Ctrl+Shift+B) narrow it (ShownGames);
// Ctrl+B marks the selected game as a favourite.
//
// The ROM folder is read off the window's thread (AtualizaLista): the window shows before its
// list is filled, disabled under the hourglass until then. The game played last is picked, and
// the command line's game started, once the list holds the folder's games.

#include "dialogs/DialogContext.h"
#include "games/ChosenVersions.h"
#include "games/Favourites.h"
#include "games/RecentGames.h"
#include "launcher/LauncherEnvironment.h"
#include "z26/OptionString.h"
#include "z26/Z26Release.h"
#include "localisation/LanguageTexts.h"
#include "localisation/QtTranslations.h"
#include "settings/IniSettings.h"

#include "platform/OffThread.h"

#include <QMainWindow>
#include <QThreadPool>

#include <functional>
#include <memory>

struct LaunchRequest;
class DetailsPane;
class FilterBox;
class GameLaunch;
class GameList;
class GameListInfo;
class GameTree;
class GroupedGames;
class LinkLabel;
class ScreenshotCatch;
class ShownGames;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QAbstractItemView;
class QListWidget;
class QMenu;
class QPushButton;
class PromptQuestions;

class frmPri : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the window and runs the start-up steps; the window is ready to show.
    explicit frmPri(const LauncherEnvironment &env, QWidget *parent = nullptr);
    ~frmPri() override;

    // Shared state, read and set by the other windows.
    IniSettings ini;
    LanguageTexts texts;

    void CarregaPadroes();
    void CarregaIdioma();
    // Reads the ROM folder again on a worker; the list is filled when it ends (gameListFilled).
    // A refresh keeps the game picked when it is still there.
    void AtualizaLista();
    // No scan under way: the list holds the ROM folder's games as last read.
    bool isGameListFilled() const { return !m_scanning; }
    void MontaLinhaComando();
    // Builds the option string and hands the selected entry to the launch.
    void Play();
    // Starts a game of the recent games (a list name, or a path for a game from elsewhere).
    void playRecent(const QString &entry);
    // Starts the game file `path` (relative to the working folder, or absolute) as if it had
    // been chosen in the list: the command line's game. A file outside the ROM folder is
    // started from its own folder; the ROM folder setting stays as it is.
    void playFile(const QString &path);

    QString programFolder() const { return m_env.programFolder; }
    QString settingsFile() const;
    // RomDir and Z26Dir as used: relative text is taken from the settings file's folder.
    QString romFolder() const;
    QString emulatorFolder() const;
    // What the dialogs and the About box work on: this window's record and texts.
    DialogContext dialogContext();

    QString optionString() const { return m_optionString; }
    // The release of the z26 in the emulator folder, read again when the file has changed.
    Z26Release z26Release();
    // Rows of the table of writes at exit without their control; empty when it is sound.
    QStringList unboundControls() const;

Q_SIGNALS:
    // The scan AtualizaLista started has ended and the list holds its games.
    void gameListFilled();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    // One pattern's files of `folder`, in name order; runs on the worker.
    static QStringList ListaArquivos(const QString &folder, const QString &pattern);
    void listScanned(const QString &folder, const QStringList &games, const QString &picked);
    void listFilled();
    // Runs `step` once the list is filled (at once when it is).
    void whenListFilled(std::function<void()> step);
    void ListaIdiomas(const QString &folder, const QString &pattern);
    void buildFinding();
    void selectGame(const QString &entry);
    void playWithSelectionTest();
    void playFromFilter();
    // Every start goes here: `recent` is what the recent games keep of it once z26 runs.
    void startGame(const LaunchRequest &request, const QString &recent);
    QString selectedGame() const;
    // The titles view (games opening on their versions) is the one shown.
    bool groupedShown() const;
    QAbstractItemView *shownList() const;
    void playThisVersion();
    void showCollection();
    void toggleFavourite();
    void showGameContextMenu(const QPoint &globalPos);
    void showGameCount();
    // The details pane follows the row picked in whichever view is shown.
    void showSelectedDetails();
    void refreshRecentGames();
    // Once a run for each file: the list holds for the run all the same.
    void reportNotSaved(bool &reported, const QString &text);
    void unload();

    LauncherEnvironment m_env;
    QString m_optionString;
    // The list entry that last started z26 (LastGame).
    QString m_lastGame;
    // What the launch under way adds to the recent games, and whether it is a list entry.
    QString m_startingRecent;
    bool m_startingFromList = false;
    bool m_favouritesNotSaved = false;
    bool m_recentNotSaved = false;
    bool m_chosenNotSaved = false;
    ShownGames *m_shown = nullptr;
    QList<OptionPiece> m_optionPieces;
    bool m_unloaded = false;
    std::unique_ptr<PromptQuestions> m_questions;
    GameLaunch *m_launch = nullptr;
    // The folder scans: one at a time, the newest wins.
    QThreadPool m_scans;
    OffThreadJob m_scan;
    bool m_scanning = false;
    bool m_listFilledOnce = false;
    QString m_scanPicked;
    QList<std::function<void()>> m_afterList;
    GameListInfo *m_gameInfo = nullptr;
    // The details pane beside the list, and the folder z26's screenshots are kept in.
    DetailsPane *m_detailsPane = nullptr;
    ScreenshotCatch *m_screenshots = nullptr;
    QString snapshotsFolder() const;
    Favourites m_favourites;
    ChosenVersions m_chosenVersions;
    GroupedGames *m_grouped = nullptr;
    RecentGames m_recentGames;
    // Qt's own texts in the language shown.
    QtTranslations m_qtTexts;

    GameList *lstGames = nullptr;
    GameTree *treGames = nullptr;
    QLabel *lblGameInfo = nullptr;
    QComboBox *cboLang = nullptr;
    LinkLabel *lblSite = nullptr;
    QComboBox *cboDificultyP1 = nullptr;
    QComboBox *cboDificultyP2 = nullptr;
    QPushButton *cmdPlay = nullptr;
    QLabel *lblLanguage = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *lblDificultyP1 = nullptr;
    QLabel *lblDificultyP2 = nullptr;
    FilterBox *txtFilter = nullptr;
    QCheckBox *chkFavouritesOnly = nullptr;
    QLabel *lblGameCount = nullptr;

    QMenu *mnuArquivo = nullptr;
    QMenu *mnuRecentGames = nullptr;
    QAction *mnuClearRecentGames = nullptr;
    QAction *mnuCollection = nullptr;
    QAction *mnuSair = nullptr;
    QMenu *mnuOpcoes = nullptr;
    QAction *mnuDir = nullptr;
    QAction *mnuControles = nullptr;
    QAction *mnuVideo = nullptr;
    QAction *mnuTitles = nullptr;
    QAction *mnuShowCopies = nullptr;
    QMenu *mnuAjuda = nullptr;
    QAction *mnuSite = nullptr;
    QAction *mnuAbout = nullptr;
    // The game list's context menu, and the window's keys for finding a game.
    QMenu *mnuGameList = nullptr;
    QAction *mnuFavourite = nullptr;
    QAction *mnuFavouritesOnly = nullptr;
    QAction *mnuPlayThisVersion = nullptr;
    QAction *actFindGame = nullptr;
};
