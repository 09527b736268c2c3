#pragma once
// The launcher's main window: its controls and menus, the start-up steps, the game list and
// the writes at exit. It owns, for the whole run, the settings record, the text slots and the
// option string; the dialogs and the About box get them through a DialogContext. A game is
// started by handing its entry to the window's GameLaunch (launcher/GameLaunch.h).

#include "dialogs/DialogContext.h"
#include "launcher/LauncherEnvironment.h"
#include "z26/OptionString.h"
#include "z26/Z26Release.h"
#include "localisation/LanguageTexts.h"
#include "settings/IniSettings.h"

#include <QMainWindow>

#include <memory>

class ClickableLabel;
class GameLaunch;
class GameList;
class GameListInfo;
class QAction;
class QComboBox;
class QLabel;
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
    void AtualizaLista();
    void MontaLinhaComando();
    // Builds the option string and hands the selected entry to the launch.
    void Play();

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

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void ListaArquivos(const QString &folder, const QString &pattern);
    void ListaIdiomas(const QString &folder, const QString &pattern);
    void selectGame(const QString &entry);
    void playWithSelectionTest();
    void unload();

    LauncherEnvironment m_env;
    QString m_optionString;
    // The list entry that last started z26 (LastGame).
    QString m_lastGame;
    QList<OptionPiece> m_optionPieces;
    bool m_unloaded = false;
    std::unique_ptr<PromptQuestions> m_questions;
    GameLaunch *m_launch = nullptr;
    GameListInfo *m_gameInfo = nullptr;

    GameList *lstGames = nullptr;
    QLabel *lblGameInfo = nullptr;
    QComboBox *cboLang = nullptr;
    ClickableLabel *lblSite = nullptr;
    QComboBox *cboDificultyP1 = nullptr;
    QComboBox *cboDificultyP2 = nullptr;
    QPushButton *cmdPlay = nullptr;
    QLabel *lblLanguage = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *lblDificultyP1 = nullptr;
    QLabel *lblDificultyP2 = nullptr;

    QMenu *mnuArquivo = nullptr;
    QAction *mnuSair = nullptr;
    QMenu *mnuOpcoes = nullptr;
    QAction *mnuDir = nullptr;
    QAction *mnuControles = nullptr;
    QAction *mnuVideo = nullptr;
    QAction *mnuTitles = nullptr;
    QMenu *mnuAjuda = nullptr;
    QAction *mnuSite = nullptr;
    QAction *mnuAbout = nullptr;
};
