#include "launcher/frmPri.h"

#include "about/AboutBox.h"
#include "about/ProductSite.h"
#include "dialogs/frmControles.h"
#include "dialogs/frmDir.h"
#include "dialogs/frmVideo.h"
#include "launcher/ClickableLabel.h"
#include "launcher/CommandLines.h"
#include "launcher/DoubleClickWatch.h"
#include "launcher/FolderScan.h"
#include "launcher/GameLaunch.h"
#include "launcher/GameList.h"
#include "launcher/LanguageList.h"
#include "launcher/LaunchMessages.h"
#include "launcher/NameOrderList.h"
#include "launcher/OptionCaptions.h"
#include "launcher/OptionString.h"
#include "launcher/Z26Dialect.h"
#include "localisation/LanguageFile.h"
#include "platform/Files.h"
#include "platform/Layout.h"
#include "platform/Process.h"
#include "platform/ProgramPlaces.h"
#include "platform/ProgramWatch.h"
#include "platform/Prompts.h"
#include "settings/Val.h"
#include "settings/modRegistry.h"
#include "unzip/CGUnzipFiles.h"
#include "unzip/CodeModule.h"
#include "unzip/UnzipError.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

Q_LOGGING_CATEGORY(lcLaunch, "kelpa.launch")

// The pictures live in the static library's resources, which need an explicit start.
static void initResources()
{
    Q_INIT_RESOURCE(kelpa);
}

frmPri::frmPri(const LauncherEnvironment &env, QWidget *parent)
    : QMainWindow(parent)
    , m_env(env)
    , m_unzip(std::make_unique<CodeModule>(
          env.prompts, env.unzipLibrary, this))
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

    // Start-up, before the window is first shown.
    CarregaPadroes();
    ListaIdiomas(m_env.dataFolder + QStringLiteral("/language"), QStringLiteral("*.ini"));
    CarregaIdioma();
    AtualizaLista();
    // Back to the game played last: picked, in view, and the list has the keyboard, so Enter
    // starts it.
    QVariant lastGame;
    modRegistry::ReadValue(settingsFile(), QStringLiteral("General"), QStringLiteral("LastGame"),
                           QStringLiteral("S"), QString(), lastGame);
    m_lastGame = lastGame.toString();
    selectGame(m_lastGame);
    lstGames->setFocus();
    z26Release();
    setWindowTitle(QStringLiteral("Kelpa 2600 ") + m_env.version.text());

    setFixedSize(sizeHint());
}

frmPri::~frmPri() = default;

QString frmPri::settingsFile() const
{
    return m_env.settingsFile;
}

QString frmPri::extractionFolder() const
{
    return m_env.extractionFolder;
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
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(Layout::px(7830), Layout::px(2670));
    setCentralWidget(client);

    lstGames = new GameList(client);
    lstGames->setObjectName(QStringLiteral("lstGames"));
    lstGames->setUniformItemSizes(true);
    Layout::place(lstGames, 1680, 120, 6135, 1620);
    // Also on empty space: Play then runs with an empty entry.
    new DoubleClickWatch(lstGames->viewport(), [this] { Play(); });
    connect(lstGames, &GameList::startRequested, this, &frmPri::playWithSelectionTest);

    cboLang = new QComboBox(client);
    cboLang->setObjectName(QStringLiteral("cboLang"));
    Layout::place(cboLang, 960, 1850, 1335, 315);
    connect(cboLang, &QComboBox::currentIndexChanged, this, [this] { CarregaIdioma(); });

    lblSite = new ClickableLabel(productWebAddress(), client);
    lblSite->setObjectName(QStringLiteral("lblSite"));
    QFont siteFont = Layout::classicFont();
    siteFont.setBold(true);
    siteFont.setUnderline(true);
    lblSite->setFont(siteFont);
    lblSite->setStyleSheet(QStringLiteral("color: #0000ff;"));
    lblSite->setCursor(Qt::SizeAllCursor);
    Layout::place(lblSite, 120, 2280, 2130, 195);
    Layout::autoSize(lblSite);
    connect(lblSite, &ClickableLabel::clicked, this, [this] { OpenProductSite(*this); });

    cboDificultyP1 = new QComboBox(client);
    cboDificultyP1->setObjectName(QStringLiteral("cboDificultyP1"));
    Layout::place(cboDificultyP1, 5760, 1800, 1335, 315);

    cboDificultyP2 = new QComboBox(client);
    cboDificultyP2->setObjectName(QStringLiteral("cboDificultyP2"));
    Layout::place(cboDificultyP2, 5745, 2160, 1335, 315);

    cmdPlay = new QPushButton(client);
    cmdPlay->setObjectName(QStringLiteral("cmdPlay"));
    cmdPlay->setIcon(QIcon(QStringLiteral(":/play.png")));
    cmdPlay->setIconSize(QSize(32, 32));
    Layout::place(cmdPlay, 7200, 1920, 495, 495);
    connect(cmdPlay, &QPushButton::clicked, this, &frmPri::playWithSelectionTest);

    lblLanguage = new QLabel(QStringLiteral("Idioma:"), client);
    lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
    lblLanguage->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Layout::place(lblLanguage, 240, 1920, 540, 195);

    Picture1 = new QLabel(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(QPixmap(QStringLiteral(":/logo.png")));
    Layout::place(Picture1, 80, 120, 1530, 1530);
    Picture1->resize(Picture1->pixmap().size());

    lblDificultyP1 = new QLabel(QStringLiteral("Dificuldade P1"), client);
    lblDificultyP1->setObjectName(QStringLiteral("lblDificultyP1"));
    lblDificultyP1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Layout::place(lblDificultyP1, 4695, 1875, 1005, 195);

    lblDificultyP2 = new QLabel(QStringLiteral("Dificuldade P2"), client);
    lblDificultyP2->setObjectName(QStringLiteral("lblDificultyP2"));
    lblDificultyP2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Layout::place(lblDificultyP2, 4680, 2235, 1005, 195);

    for (QLabel *label : {lblLanguage, lblDificultyP1, lblDificultyP2})
        Layout::autoSize(label);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmPri::Timer1_Timer);
    m_sevenZip = new WatchedProcess(this);
    m_emulators = new ProgramWatch(this);
    connect(m_emulators, &ProgramWatch::endedEarly, this, [this](const ProgramWatch::EarlyEnd &end) {
        emulatorEndedEarly(end.pid, describeEnd(end), end.output);
    });
    connect(m_emulators, &ProgramWatch::ended, this,
            [this](qint64 pid) { m_emulatorCommandLines.remove(pid); });

    setTabOrder(lstGames, cboLang);
    setTabOrder(cboLang, cboDificultyP1);
    setTabOrder(cboDificultyP1, cboDificultyP2);
    setTabOrder(cboDificultyP2, cmdPlay);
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
        frmDir dialog(*this);
        dialog.exec();
        // The ROM folder and the emulator may have changed, whatever closed the dialog.
        AtualizaLista();
        z26Release();
    });

    mnuControles = addEntry(mnuOpcoes, "mnuControles", QStringLiteral("&Controles"), QKeySequence(Qt::CTRL | Qt::Key_J));
    connect(mnuControles, &QAction::triggered, this, [this] {
        frmControles dialog(*this);
        dialog.exec();
    });

    mnuVideo = addEntry(mnuOpcoes, "mnuVideo", QStringLiteral("&Vídeo"), QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(mnuVideo, &QAction::triggered, this, [this] {
        frmVideo dialog(*this);
        dialog.exec();
    });

    mnuAjuda = addMenu("mnuAjuda", QStringLiteral("A&juda"));

    mnuSite = addEntry(mnuAjuda, "mnuSite", productWebAddress(), QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(mnuSite, &QAction::triggered, this, [this] { OpenProductSite(*this); });

    mnuAbout = addEntry(mnuAjuda, "mnuAbout", QStringLiteral("&Sobre..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuAbout, &QAction::triggered, this, [this] { showAboutBox(*this); });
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

void frmPri::ProcuraRom(const QString &folder, const QString &pattern)
{
    // The last name found stays; no match leaves the earlier name.
    scanFolder(folder, pattern, [this](const QString &name) { m_extractedRomName = name; });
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
    const QString emulator = emulatorProgram(emulatorFolder());
    bool reread = false;
    const Z26Release release = m_z26Releases.releaseOf(emulator, &reread);
    if (reread)
        qCInfo(lcLaunch).noquote() << "z26 release of" << emulator << "is" << release.name()
                                   << (release.evidence.isEmpty() ? QStringLiteral("(nothing recognised)")
                                                                  : QStringLiteral("(%1)").arg(release.evidence));
    return release;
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
    // One launch at a time: a second one would empty the extraction folder under the first
    // (7-Zip still unpacking, or a search that lets events run).
    if (m_launching || Timer1->isActive())
        return;
    m_launching = true;
    const auto done = qScopeGuard([this] { m_launching = false; });

    MontaLinhaComando();
    const QList<QListWidgetItem *> selected = lstGames->selectedItems();
    const QString entry = selected.isEmpty() ? QString() : selected.first()->text();
    m_launchEntry = entry;

    const QString emulator = emulatorProgram(emulatorFolder());
    if (!QFileInfo(emulator).isFile()) {
        launchFailed(LaunchMessages::emulatorNotFound(emulator));
        return;
    }

    const QString archive = romFolder() + QLatin1Char('/') + entry;
    switch (GameLaunch::wayFor(entry)) {
    case GameLaunch::Way::Plain:
        // The emulator would fail on it without a word: a file removed since the list was
        // made, or a name that is not UTF-8 (listed with U+FFFD, so it names no file). No
        // entry at all still hands the emulator the ROM folder, as it always has.
        if (!entry.isEmpty() && !QFileInfo(archive).isFile()) {
            launchFailed(LaunchMessages::romNotFound(archive));
            break;
        }
        startEmulator(plainRomCommand(emulatorFolder(), romFolder(), entry, m_optionString));
        break;
    case GameLaunch::Way::Zip:
        if (emptyExtractionFolder(archive) && extARchive(archive, extractionFolder()))
            startUnpackedRom(archive);
        break;
    case GameLaunch::Way::SevenZip:
        startSevenZip(entry);
        break;
    }
}

bool frmPri::extARchive(const QString &aPath, const QString &extPath)
{
    CGUnzipFiles unz(*m_unzip);
    try {
        const int result = unz.Unzip(aPath, extPath);
        if (result == 0)
            return true;
        launchFailed(LaunchMessages::unzipReturned(aPath, result, m_unzip->LastMessage()));
    } catch (const UnzipError &error) {
        launchFailed(LaunchMessages::unzipFailed(aPath, error.description()));
    }
    return false;
}

// Timer1 is on while 7-Zip unpacks, and this is the step after the unpacking. 7-Zip's end
// runs it at once; a tick that comes while 7-Zip is still working has nothing to do yet.
void frmPri::Timer1_Timer()
{
    if (m_sevenZip->isRunning() || !Timer1->isActive())
        return;
    Timer1->stop();
    m_launching = true;
    const auto done = qScopeGuard([this] { m_launching = false; });
    startUnpackedRom(m_sevenZipArchive);
}

void frmPri::startSevenZip(const QString &entry)
{
    const QString archive = romFolder() + QLatin1Char('/') + entry;
    const QString sevenZip = GameLaunch::findSevenZip(m_env.programFolder);
    if (sevenZip.isEmpty()) {
        launchFailed(LaunchMessages::sevenZipNotFound(archive, m_env.programFolder));
        return;
    }
    if (!emptyExtractionFolder(archive))
        return;

    const LaunchCommand command = sevenZipCommand(sevenZip, extractionFolder(), romFolder(), entry);
    qCInfo(lcLaunch).noquote() << "Unpacking:" << command.text;
    m_sevenZipArchive = archive;
    Timer1->start();
    m_sevenZip->start(command.program, command.arguments,
                      [this, archive, sevenZip](const WatchedProcess::Outcome &outcome) {
                          if (outcome.succeeded()) {
                              Timer1_Timer();
                              return;
                          }
                          Timer1->stop();
                          if (!outcome.started)
                              launchFailed(LaunchMessages::sevenZipCouldNotRun(archive, sevenZip,
                                                                               outcome.error));
                          else
                              launchFailed(LaunchMessages::sevenZipFailed(
                                  archive, outcome.exitCode,
                                  outcome.crashed ? outcome.error
                                                  : GameLaunch::sevenZipFailureLine(outcome.output)));
                      });
}

// An earlier launch's files must never be started instead of this archive's ROM, nor its
// name: the folder and the name start empty.
bool frmPri::emptyExtractionFolder(const QString &archive)
{
    m_extractedRomName.clear();
    if (Files::removeTree(extractionFolder()))
        return true;
    launchFailed(LaunchMessages::extractionFolderNotEmptied(extractionFolder(), archive));
    return false;
}

// The top level first, as always; archives that keep their ROM in a folder are searched
// folder by folder after that.
void frmPri::searchExtractedRom()
{
    const QString folder = extractionFolder();
    const auto search = [this](const QString &dir) {
        ProcuraRom(dir, QStringLiteral("*.bin"));
        ProcuraRom(dir, QStringLiteral("*.a26"));
        return !m_extractedRomName.isEmpty();
    };
    if (search(folder))
        return;
    for (const QString &sub : GameLaunch::subFolders(folder)) {
        if (search(folder + QLatin1Char('/') + sub)) {
            m_extractedRomName = sub + QLatin1Char('/') + m_extractedRomName;
            return;
        }
    }
}

void frmPri::startUnpackedRom(const QString &archive)
{
    searchExtractedRom();
    if (m_extractedRomName.isEmpty()) {
        launchFailed(LaunchMessages::noRomInArchive(archive));
        return;
    }
    startEmulator(unpackedRomCommand(emulatorFolder(), extractionFolder(), m_extractedRomName,
                                     m_optionString));
}

// z26 runs in its own folder (its releases read their own files from there), so the paths it
// is given must not depend on ours.
void frmPri::startEmulator(const LaunchCommand &classic)
{
    // Each release gets the options in its own words; an unknown one gets them as written.
    const Z26Release release = z26Release();
    const Z26Arguments spoken = translateOptions(m_optionPieces, release);
    const LaunchCommand command = release.family == Z26Release::Unknown
        ? classic
        : emulatorCommand(emulatorFolder(), classic.arguments.value(0), spoken.arguments);
    qCInfo(lcLaunch).noquote() << "Starting:" << command.text;
    const auto anchored = [](const QString &path) {
        return QDir::isRelativePath(path) ? QDir::currentPath() + QLatin1Char('/') + path : path;
    };
    QStringList arguments = command.arguments;
    if (!arguments.isEmpty())
        arguments.first() = anchored(arguments.first());
    QString error;
    const qint64 pid = m_emulators->start(anchored(command.program), arguments,
                                          anchored(emulatorFolder()), &error);
    if (pid == 0) {
        launchFailed(LaunchMessages::couldNotStart(command.program, error));
        return;
    }
    m_emulatorCommandLines.insert(pid, command.text);
    m_lastGame = m_launchEntry;
    reportUnhonoured(release, spoken.unhonoured);
}

// Once per run for each set: the game has started, and saying it again at every launch
// would only be in the way.
void frmPri::reportUnhonoured(const Z26Release &release, const QList<OptionPiece::Meaning> &meanings)
{
    if (meanings.isEmpty())
        return;
    const QStringList captions = optionCaptions(meanings, m_optionPieces, texts);
    const QString key = release.name() + QLatin1Char('\n') + captions.join(QLatin1Char('\n'));
    if (m_reportedUnhonoured.contains(key))
        return;
    m_reportedUnhonoured.insert(key);
    m_env.prompts.message(this, LaunchMessages::optionsNotHonoured(release.name(), captions),
                          LaunchMessages::title(), PromptIcon::Information, PromptButtons::Ok);
}

void frmPri::emulatorEndedEarly(qint64 pid, const QString &how, const QString &output)
{
    const QString commandLine = m_emulatorCommandLines.take(pid);
    qCWarning(lcLaunch).noquote() << "z26 stopped right after it started:" << how;
    launchFailed(LaunchMessages::emulatorStoppedEarly(how, commandLine, output));
}

void frmPri::launchFailed(const QString &text)
{
    m_env.prompts.message(this, text, LaunchMessages::title(), PromptIcon::Critical,
                          PromptButtons::Ok);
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

    // A 7-Zip still unpacking would write into the folder as it goes.
    m_sevenZip->stop();
    Timer1->stop();
    // A folder that cannot be removed (a file still open, say) must not stop the writes.
    Files::removeTree(extractionFolder());

    const QString file = settingsFile();
    const QString general = QStringLiteral("General");
    const QString text = QStringLiteral("S");
    modRegistry::WriteValue(file, general, QStringLiteral("DificultyP1"), text,
                            cboDificultyP1->currentIndex());
    modRegistry::WriteValue(file, general, QStringLiteral("DificultyP2"), text,
                            cboDificultyP2->currentIndex());
    modRegistry::WriteValue(file, general, QStringLiteral("Language"), text,
                            cboLang->currentText());
    modRegistry::WriteValue(file, general, QStringLiteral("LastGame"), text, m_lastGame);
}
