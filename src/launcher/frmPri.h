#pragma once
// The launcher's main window. It owns, for the whole run, the settings record, the text
// slots, the option string and the name of the ROM last found in the extraction folder;
// the other windows reach them through it.

#include "launcher/LauncherEnvironment.h"
#include "launcher/OptionString.h"
#include "launcher/Z26Release.h"
#include "localisation/LanguageTexts.h"
#include "settings/IniSettings.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>

#include <memory>

class ClickableLabel;
class CodeModule;
class GameList;
class ProgramWatch;
class WatchedProcess;
struct LaunchCommand;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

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
    void Play();
    // Unpacks a zip archive; reports a failure to the user and returns false.
    bool extARchive(const QString &aPath, const QString &extPath);

    QString programFolder() const { return m_env.programFolder; }
    QString settingsFile() const;
    QString extractionFolder() const;
    // RomDir and Z26Dir as used: relative text is taken from the settings file's folder.
    QString romFolder() const;
    QString emulatorFolder() const;
    Prompts &prompts() const { return m_env.prompts; }
    FolderBrowser &folderBrowser() const { return m_env.folderBrowser; }
    AppVersion version() const { return m_env.version; }

    QString optionString() const { return m_optionString; }
    // The release of the z26 in the emulator folder, read again when the file has changed.
    Z26Release z26Release();
    QString extractedRomName() const { return m_extractedRomName; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void ListaArquivos(const QString &folder, const QString &pattern);
    void ProcuraRom(const QString &folder, const QString &pattern);
    void ListaIdiomas(const QString &folder, const QString &pattern);
    void selectGame(const QString &entry);
    void playWithSelectionTest();
    void Timer1_Timer();
    void startSevenZip(const QString &entry);
    bool emptyExtractionFolder(const QString &archive);
    void searchExtractedRom();
    void startUnpackedRom(const QString &archive);
    void startEmulator(const LaunchCommand &command);
    void launchFailed(const QString &text);
    void reportUnhonoured(const Z26Release &release, const QList<OptionPiece::Meaning> &meanings);
    void emulatorEndedEarly(qint64 pid, const QString &how, const QString &output);
    void unload();

    LauncherEnvironment m_env;
    QString m_optionString;
    // The list entry the current launch started from, and the one that last started z26.
    QString m_launchEntry;
    QString m_lastGame;
    QList<OptionPiece> m_optionPieces;
    Z26ReleaseCache m_z26Releases;
    // Sets of options already reported as not honoured in this run.
    QSet<QString> m_reportedUnhonoured;
    QString m_extractedRomName;
    bool m_unloaded = false;
    std::unique_ptr<CodeModule> m_unzip;
    WatchedProcess *m_sevenZip = nullptr;
    QString m_sevenZipArchive;
    bool m_launching = false;
    // Every z26 started in this run, watched for its first seconds; the command line each got.
    ProgramWatch *m_emulators = nullptr;
    QHash<qint64, QString> m_emulatorCommandLines;

    GameList *lstGames = nullptr;
    QComboBox *cboLang = nullptr;
    ClickableLabel *lblSite = nullptr;
    QComboBox *cboDificultyP1 = nullptr;
    QComboBox *cboDificultyP2 = nullptr;
    QPushButton *cmdPlay = nullptr;
    QLabel *lblLanguage = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *lblDificultyP1 = nullptr;
    QLabel *lblDificultyP2 = nullptr;
    QTimer *Timer1 = nullptr;

    QMenu *mnuArquivo = nullptr;
    QAction *mnuSair = nullptr;
    QMenu *mnuOpcoes = nullptr;
    QAction *mnuDir = nullptr;
    QAction *mnuControles = nullptr;
    QAction *mnuVideo = nullptr;
    QMenu *mnuAjuda = nullptr;
    QAction *mnuSite = nullptr;
    QAction *mnuAbout = nullptr;
};
