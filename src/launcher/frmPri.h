#pragma once
// The launcher's main window. It assembles its parts and keeps the classic names: the menus
// (MainMenus), finding a game (GameFinder: filter, favourites only, the count line), the two
// views and the game picked (GameViews), the starts (GameStarter) and the details pane
// (DetailsPane); it builds them, connects them, and loads and saves. It owns, for the whole
// run, the settings record, the text slots, the option string, the favourites, the chosen
// versions, the recent games and the play history (PlayHistory, over the game store beside the
// settings file); the dialogs and the About box get what they need through a DialogContext.
//
// The window grows from its classic size (its smallest): the game list takes the extra room,
// the controls below it follow the bottom edge, those on the right the right edge.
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

class DetailsPane;
class GameFinder;
class GameStarter;
class GameViews;
class LinkLabel;
class MainMenus;
class PlayHistory;
class QComboBox;
class QLabel;
class QPushButton;
enum class NotSaved;
struct GamePrint;
struct SaveFailure;
struct StoreFailure;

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
    // The client area: the parts' controls and the window's own (language, difficulties, Play,
    // logo, site), their tab order and the edges they follow.
    void buildControls();
    // What each menu entry and each part's request does.
    void connectParts();
    // One pattern's files of `folder`, in name order; runs on the worker.
    static QStringList ListaArquivos(const QString &folder, const QString &pattern);
    void listFilled();
    // Runs `step` once the list is filled (at once when it is).
    void whenListFilled(std::function<void()> step);
    void ListaIdiomas(const QString &folder, const QString &pattern);
    void showCollection();
    void showGameCount();
    // The details pane follows the row picked in whichever view is shown.
    void showSelectedDetails();
    // Once a run for each file: the list holds for the run all the same.
    void reportNotSaved(NotSaved what, const QString &file, const SaveFailure &error);
    // Once a run: the games still start, their plays are not kept.
    void reportStoreFailure(const StoreFailure &failure);
    // File > Export play history.
    void exportPlays();
    // The details pane's "Forget play history": asked first.
    void forgetPlays(const QList<GamePrint> &prints, const QString &game);
    QString snapshotsFolder() const;
    void unload();

    LauncherEnvironment m_env;
    QString m_optionString;
    QList<OptionPiece> m_optionPieces;
    bool m_unloaded = false;
    // The folder scans: one at a time, the newest wins.
    QThreadPool m_scans;
    OffThreadJob m_scan;
    bool m_scanning = false;
    bool m_listFilledOnce = false;
    QString m_scanPicked;
    QList<std::function<void()>> m_afterList;
    QList<NotSaved> m_notSavedReported;
    bool m_storeFailureReported = false;
    Favourites m_favourites;
    ChosenVersions m_chosenVersions;
    RecentGames m_recentGames;
    // Qt's own texts in the language shown.
    QtTranslations m_qtTexts;

    // The parts.
    PlayHistory *m_history = nullptr;
    MainMenus *m_menus = nullptr;
    GameFinder *m_finder = nullptr;
    GameViews *m_views = nullptr;
    GameStarter *m_starter = nullptr;
    DetailsPane *m_detailsPane = nullptr;

    QComboBox *cboLang = nullptr;
    LinkLabel *lblSite = nullptr;
    QComboBox *cboDificultyP1 = nullptr;
    QComboBox *cboDificultyP2 = nullptr;
    QPushButton *cmdPlay = nullptr;
    QLabel *lblLanguage = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *lblDificultyP1 = nullptr;
    QLabel *lblDificultyP2 = nullptr;
};
