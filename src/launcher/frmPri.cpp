#include "launcher/frmPri.h"

#include "about/AboutBox.h"
#include "about/ProductSite.h"
#include "dialogs/SettingBinding.h"
#include "dialogs/frmControles.h"
#include "dialogs/frmDir.h"
#include "dialogs/frmVideo.h"
#include "launcher/ClickableLabel.h"
#include "launcher/DoubleClickWatch.h"
#include "platform/FolderScan.h"
#include "launch/GameLaunch.h"
#include "launch/LaunchMessages.h"
#include "launcher/GameList.h"
#include "launcher/LanguageList.h"
#include "launcher/LaunchReports.h"
#include "launcher/NameOrderList.h"
#include "z26/OptionString.h"
#include "localisation/LanguageFile.h"
#include "widgets/Layout.h"
#include "platform/ProgramPlaces.h"
#include "platform/ProgramWatch.h"
#include "platform/Profile.h"
#include "widgets/Prompts.h"
#include "settings/Val.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>

// What the window writes at exit, in this order; the record keeps what was read at start.
const SettingBinding ExitBindings[] = {
    {"cboDificultyP1", &IniSettings::iniDificultyP1, SettingBinding::ListPosition},
    {"cboDificultyP2", &IniSettings::iniDificultyP2, SettingBinding::ListPosition},
    {"cboLang", &IniSettings::iniLanguage, SettingBinding::Text},
};

// The pictures live in the static library's resources, which need an explicit start.
static void initResources()
{
    Q_INIT_RESOURCE(kelpa);
}

frmPri::frmPri(const LauncherEnvironment &env, QWidget *parent)
    : QMainWindow(parent)
    , m_env(env)
    , m_questions(std::make_unique<PromptQuestions>(env.prompts, this))
    , m_launch(new GameLaunch(LaunchPlaces{env.programFolder, env.extractionFolder, env.unzipLibrary},
                              *m_questions, this))
{
    initResources();
    setObjectName(QStringLiteral("frmPri"));
    setWindowTitle(QStringLiteral("Kelpa 2600"));
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    // Fixed single border: minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(Layout::classicFont());

    buildControls();
    buildMenus();
    connect(m_launch, &GameLaunch::emulatorStarted, this,
            [this](const QString &entry) { m_lastGame = entry; });
    new LaunchReports(*m_launch, m_env.prompts, this, texts);

    // Start-up, before the window is first shown. A launcher killed before left files.
    Profile::removeLeftovers(settingsFile());
    ProgramWatch::removeLeftovers();
    CarregaPadroes();
    ListaIdiomas(m_env.dataFolder + QStringLiteral("/language"), QStringLiteral("*.ini"));
    CarregaIdioma();
    AtualizaLista();
    // Back to the game played last: picked, in view, and the list has the keyboard, so Enter
    // starts it.
    m_lastGame = ini.iniLastGame;
    selectGame(m_lastGame);
    lstGames->setFocus();
    z26Release();
    setWindowTitle(QStringLiteral("Kelpa 2600 ") + m_env.version.text());

    setFixedSize(sizeHint());
}

// The launch holds a reference to the questions; it goes first.
frmPri::~frmPri()
{
    delete m_launch;
}

QString frmPri::settingsFile() const
{
    return m_env.settingsFile;
}

DialogContext frmPri::dialogContext()
{
    return DialogContext{ini, texts, m_env.prompts, m_env.folderBrowser, settingsFile(), m_env.version};
}

QString frmPri::romFolder() const
{
    return folderFromSetting(ini.iniRomDir, settingsFile());
}

QString frmPri::emulatorFolder() const
{
    return folderFromSetting(ini.iniZ26Dir, settingsFile());
}

void frmPri::buildControls()
{
    using Layout::add;
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(Layout::px(7830), Layout::px(2670));
    setCentralWidget(client);

    lstGames = add<GameList>(client, "lstGames", 1680, 120, 6135, 1620);
    lstGames->setUniformItemSizes(true);
    // Also on empty space: Play then runs with an empty entry.
    new DoubleClickWatch(lstGames->viewport(), [this] { Play(); });
    connect(lstGames, &GameList::startRequested, this, &frmPri::playWithSelectionTest);

    cboLang = add<QComboBox>(client, "cboLang", 960, 1850, 1335, 315);
    connect(cboLang, &QComboBox::currentIndexChanged, this, [this] { CarregaIdioma(); });

    lblSite = add<ClickableLabel>(client, "lblSite", 120, 2280, 2130, 195, productWebAddress());
    QFont siteFont = Layout::classicFont();
    siteFont.setBold(true);
    siteFont.setUnderline(true);
    lblSite->setFont(siteFont);
    lblSite->setStyleSheet(QStringLiteral("color: #0000ff;"));
    lblSite->setCursor(Qt::SizeAllCursor);
    Layout::autoSize(lblSite);
    connect(lblSite, &ClickableLabel::clicked, this, [this] { OpenProductSite(this, dialogContext()); });

    cboDificultyP1 = add<QComboBox>(client, "cboDificultyP1", 5760, 1800, 1335, 315);
    cboDificultyP2 = add<QComboBox>(client, "cboDificultyP2", 5745, 2160, 1335, 315);

    cmdPlay = add<QPushButton>(client, "cmdPlay", 7200, 1920, 495, 495);
    cmdPlay->setIcon(QIcon(QStringLiteral(":/play.png")));
    cmdPlay->setIconSize(QSize(32, 32));
    connect(cmdPlay, &QPushButton::clicked, this, &frmPri::playWithSelectionTest);

    // Labels keep their right edge when they size themselves to their text.
    auto rightLabel = [&](const char *name, int left, int top, int width, const QString &caption) {
        QLabel *label = add<QLabel>(client, name, left, top, width, 195, caption);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return label;
    };
    lblLanguage = rightLabel("lblLanguage", 240, 1920, 540, QStringLiteral("Idioma:"));

    Picture1 = add<QLabel>(client, "Picture1", 80, 120, 1530, 1530);
    Picture1->setPixmap(QPixmap(QStringLiteral(":/logo.png")));
    Picture1->resize(Picture1->pixmap().size());

    lblDificultyP1 = rightLabel("lblDificultyP1", 4695, 1875, 1005, QStringLiteral("Dificuldade P1"));
    lblDificultyP2 = rightLabel("lblDificultyP2", 4680, 2235, 1005, QStringLiteral("Dificuldade P2"));
    for (QLabel *label : {lblLanguage, lblDificultyP1, lblDificultyP2})
        Layout::autoSize(label);

    Layout::setTabOrder({lstGames, cboLang, cboDificultyP1, cboDificultyP2, cmdPlay});
}

void frmPri::buildMenus()
{
    auto addMenu = [this](const char *name, const QString &caption) {
        QMenu *menu = menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    auto addEntry = [this](QMenu *menu, const char *name, const QString &caption,
                           const QKeySequence &shortcut) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        addAction(action); // shortcuts work while the menu is closed
        return action;
    };

    mnuArquivo = addMenu("mnuArquivo", QStringLiteral("&Arquivo"));
    mnuSair = addEntry(mnuArquivo, "mnuSair", QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(mnuSair, &QAction::triggered, this, &QWidget::close);

    mnuOpcoes = addMenu("mnuOpcoes", QStringLiteral("&Opções"));

    mnuDir = addEntry(mnuOpcoes, "mnuDir", QStringLiteral("&Diretórios"), QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(mnuDir, &QAction::triggered, this, [this] {
        frmDir dialog(dialogContext(), this);
        dialog.exec();
        // The ROM folder and the emulator may have changed, whatever closed the dialog.
        AtualizaLista();
        z26Release();
    });

    mnuControles = addEntry(mnuOpcoes, "mnuControles", QStringLiteral("&Controles"), QKeySequence(Qt::CTRL | Qt::Key_J));
    connect(mnuControles, &QAction::triggered, this, [this] {
        frmControles dialog(dialogContext(), this);
        dialog.exec();
    });

    mnuVideo = addEntry(mnuOpcoes, "mnuVideo", QStringLiteral("&Vídeo"), QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(mnuVideo, &QAction::triggered, this, [this] {
        frmVideo dialog(dialogContext(), this);
        dialog.exec();
    });

    mnuAjuda = addMenu("mnuAjuda", QStringLiteral("A&juda"));

    mnuSite = addEntry(mnuAjuda, "mnuSite", productWebAddress(), QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(mnuSite, &QAction::triggered, this, [this] { OpenProductSite(this, dialogContext()); });

    mnuAbout = addEntry(mnuAjuda, "mnuAbout", QStringLiteral("&Sobre..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuAbout, &QAction::triggered, this, [this] { showAboutBox(this, dialogContext()); });
}

// ---- Settings -------------------------------------------------------------------------

void frmPri::CarregaPadroes()
{
    loadSettings(ini, settingsFile());
}

// ---- Folder scans ---------------------------------------------------------------------

void frmPri::ListaArquivos(const QString &folder, const QString &pattern)
{
    // Names reach the list in batches, each time the scan lets the window repaint.
    QStringList found;
    scanFolder(folder, pattern, [&found](const QString &name) { found.append(name); },
               [this, &found] {
                   insertInNameOrder(*lstGames, found);
                   found.clear();
               });
}

void frmPri::ListaIdiomas(const QString &folder, const QString &pattern)
{
    listLanguages(*cboLang, folder, pattern, ini.iniLanguage);
}

void frmPri::selectGame(const QString &entry)
{
    if (entry.isEmpty())
        return;
    const QList<QListWidgetItem *> found = lstGames->findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return;
    lstGames->setCurrentItem(found.first());
    lstGames->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
}

void frmPri::AtualizaLista()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        setEnabled(true);
    });

    // A refresh keeps the game picked when it is still there.
    const QList<QListWidgetItem *> selected = lstGames->selectedItems();
    const QString picked = selected.isEmpty() ? QString() : selected.first()->text();
    lstGames->clear();
    const QString folder = romFolder();
    for (const char *pattern : {"*.zip", "*.7z", "*.bin", "*.a26"})
        ListaArquivos(folder, QLatin1String(pattern));
    selectGame(picked);
}

// ---- Languages ------------------------------------------------------------------------

// The saved difficulty as a selector index; anything but 0 or 1 (empty, text, out of range)
// selects the first item.
static int difficultyIndex(const QString &saved)
{
    const double index = Val(saved);
    return index == 1 ? 1 : 0;
}

void frmPri::CarregaIdioma()
{
    ini.iniLanguage = cboLang->currentText();
    loadLanguageTexts(texts, m_env.dataFolder, ini.iniLanguage);

    lblLanguage->setText(texts.String01);
    lblDificultyP1->setText(texts.String02);
    lblDificultyP2->setText(texts.String03);
    for (QLabel *label : {lblLanguage, lblDificultyP1, lblDificultyP2})
        Layout::autoSize(label);

    for (QComboBox *selector : {cboDificultyP1, cboDificultyP2}) {
        selector->clear();
        selector->addItem(texts.String51);
        selector->addItem(texts.String52);
    }
    // The record keeps the values read at start, so a language change restores them.
    cboDificultyP1->setCurrentIndex(difficultyIndex(ini.iniDificultyP1));
    cboDificultyP2->setCurrentIndex(difficultyIndex(ini.iniDificultyP2));

    mnuArquivo->setTitle(texts.String05);
    mnuSair->setText(texts.String06);
    mnuOpcoes->setTitle(texts.String07);
    mnuDir->setText(texts.String08);
    mnuControles->setText(texts.String09);
    mnuVideo->setText(texts.String10);
    mnuAjuda->setTitle(texts.String11);
    mnuAbout->setText(texts.String12);
}

// ---- Option string --------------------------------------------------------------------

void frmPri::MontaLinhaComando()
{
    m_optionPieces = buildOptionPieces(ini, cboDificultyP1->currentIndex(),
                                       cboDificultyP2->currentIndex());
    m_optionString = joinOptionPieces(m_optionPieces);
}

Z26Release frmPri::z26Release()
{
    return m_launch->z26Release(emulatorFolder());
}

// ---- Launch ---------------------------------------------------------------------------

void frmPri::playWithSelectionTest()
{
    if (!lstGames->selectedItems().isEmpty()) {
        Play();
        return;
    }
    m_env.prompts.message(this, texts.String04, texts.String53, PromptIcon::Critical,
                          PromptButtons::Ok);
}

void frmPri::Play()
{
    MontaLinhaComando();
    const QList<QListWidgetItem *> selected = lstGames->selectedItems();
    const QString entry = selected.isEmpty() ? QString() : selected.first()->text();
    m_launch->start(LaunchRequest{entry, romFolder(), emulatorFolder(), m_optionPieces});
}

// ---- Shutdown -------------------------------------------------------------------------

void frmPri::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

void frmPri::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;

    // A folder that cannot be removed (a file still open, say) does not stop the writes.
    m_launch->stop();

    // One save: the three keys, then LastGame (a file without the key gets it).
    QList<SettingWrite> writes = boundWrites(this, ExitBindings);
    writes.append({&IniSettings::iniLastGame, m_lastGame});
    QString error;
    if (!saveSettings(settingsFile(), writes, &error))
        m_env.prompts.message(this, settingsNotSavedMessage(settingsFile(), error),
                              LaunchMessages::title(), PromptIcon::Exclamation, PromptButtons::Ok);
}

QStringList frmPri::unboundControls() const
{
    return missingControls(this, ExitBindings);
}
