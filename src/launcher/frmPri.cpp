#include "launcher/frmPri.h"

#include "archive/Endings.h"
#include "archive/SevenZip.h"
#include "about/AboutBox.h"
#include "about/ProductSite.h"
#include "dialogs/CollectionDialog.h"
#include "dialogs/SettingBinding.h"
#include "dialogs/frmControles.h"
#include "dialogs/frmDir.h"
#include "dialogs/frmVideo.h"
#include "launcher/DetailsPane.h"
#include "launcher/DoubleClickWatch.h"
#include "launcher/FilterBox.h"
#include "launcher/GamepadDriver.h"
#include "launcher/RecentGamesMenu.h"
#include "launcher/ScreenshotCatch.h"
#include "launcher/ShownGames.h"
#include "games/GameCatalog.h"
#include "launcher/WindowPlacement.h"
#include "platform/Files.h"
#include "launch/GameLaunch.h"
#include "launcher/GameList.h"
#include "launcher/GameListInfo.h"
#include "launcher/GameTree.h"
#include "launcher/GroupedGames.h"
#include "launcher/LanguageList.h"
#include "launcher/LaunchReports.h"
#include "z26/OptionString.h"
#include "localisation/LanguageFile.h"
#include "widgets/AccessibleNames.h"
#include "widgets/EdgeAnchors.h"
#include "widgets/Layout.h"
#include "widgets/LinkLabel.h"
#include "widgets/NotSaved.h"
#include "platform/ProgramPlaces.h"
#include "platform/ProgramWatch.h"
#include "platform/Profile.h"
#include "widgets/Prompts.h"
#include "settings/Val.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

// What the window writes at exit, in this order; the record keeps what was read at start.
const SettingBinding ExitBindings[] = {
    {"cboDificultyP1", &IniSettings::iniDificultyP1, SettingBinding::ListPosition},
    {"cboDificultyP2", &IniSettings::iniDificultyP2, SettingBinding::ListPosition},
    {"cboLang", &IniSettings::iniLanguage, SettingBinding::ItemName},
};

// The favourites and the recent games live beside the settings file, when there is one to
// live beside (a launcher without settings stores nothing).
static QString besideSettings(const QString &settingsFile, const char *name)
{
    const QFileInfo settings(settingsFile);
    return settings.isFile() ? settings.path() + QLatin1Char('/') + QLatin1String(name) : QString();
}

// The pictures live in the static library's resources, which need an explicit start.
static void initResources()
{
    Q_INIT_RESOURCE(kelpa);
}

frmPri::frmPri(const LauncherEnvironment &env, QWidget *parent)
    : QMainWindow(parent)
    , m_env(env)
    , m_questions(std::make_unique<PromptQuestions>(env.prompts, this, texts))
    , m_launch(new GameLaunch(LaunchPlaces{env.programFolder, env.extractionFolder, env.unzipLibrary},
                              *m_questions, this))
    , m_favourites(besideSettings(env.settingsFile, "favourites.txt"))
    , m_chosenVersions(besideSettings(env.settingsFile, "chosen-versions.txt"))
    , m_recentGames(besideSettings(env.settingsFile, "recent-games.txt"))
{
    m_scans.setMaxThreadCount(1);
    initResources();
    setObjectName(QStringLiteral("frmPri"));
    setWindowTitle(QStringLiteral("Kelpa 2600"));
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(Layout::classicFont());

    buildControls();
    m_detailsPane = new DetailsPane(*this, m_gameInfo->catalog(), texts, findSevenZip(m_env.programFolder));
    connect(lstGames, &QListWidget::itemSelectionChanged, this, &frmPri::showSelectedDetails);
    buildMenus();
    buildFinding();
    connect(m_launch, &GameLaunch::emulatorStarted, this, [this](const QString &entry) {
        if (m_startingFromList)
            m_lastGame = entry;
        SaveFailure error;
        if (!m_recentGames.add(m_startingRecent, &error))
            reportNotSaved(m_recentNotSaved, notSavedText(NotSaved::RecentGames, m_recentGames.file(), error, texts));
        refreshRecentGames();
        // A game row starts the version started last.
        m_grouped->marksChanged();
    });
    // Played from the sofa: the pads drive the window once it has shown and filled its list
    // (their setting and texts read then), never while z26 runs; Options > Gamepad (Gamepad in
    // [General], kept at once) turns them off. Before the launch's reports: the pads come back
    // before a failure's message box, so they can answer it.
    auto *gamepad = new GamepadDriver(*this, m_detailsPane->details(), ini, texts);
    connect(this, &frmPri::gameListFilled, gamepad, &GamepadDriver::listFilled);
    gamepad->followLaunch(*m_launch);
    connect(gamepad->addMenuEntry(*mnuOpcoes), &QAction::triggered, this, [this](bool on) {
        ini.iniGamepad = on ? QStringLiteral("1") : QStringLiteral("0");
        if (const auto failure = saveSettings(settingsFile(), {{&IniSettings::iniGamepad, ini.iniGamepad}}))
            m_env.prompts.message(this, notSavedText(NotSaved::Settings, failure->file, failure->reason, texts),
                                  LaunchReports::title(), PromptIcon::Exclamation, PromptButtons::Ok);
    });
    // After the window's own handler: the language's texts are read by then.
    connect(cboLang, &QComboBox::currentIndexChanged, gamepad, &GamepadDriver::retranslate);
    new LaunchReports(*m_launch, m_env.prompts, this, texts);
    m_screenshots = new ScreenshotCatch(snapshotsFolder(), this);
    connect(m_launch, &GameLaunch::emulatorEnded, m_screenshots, &ScreenshotCatch::gameEnded);
    connect(m_screenshots, &ScreenshotCatch::snapshotKept, this, [this](const QString &entry) {
        m_detailsPane->pictures().forget(entry);
        m_detailsPane->details().reload();
    });

    // Start-up, before the window is first shown. A launcher killed before left files.
    Profile::removeLeftovers(settingsFile());
    ProgramWatch::removeLeftovers();
    CarregaPadroes();
    mnuShowCopies->setChecked(Val(ini.iniShowCopies) == 1);
    mnuTitles->setChecked(Val(ini.iniShowTitles) == 1);
    ListaIdiomas(m_env.dataFolder + QStringLiteral("/language"), QStringLiteral("*.ini"));
    CarregaIdioma();
    chkFavouritesOnly->setChecked(ini.iniFavouritesOnly.trimmed() == QLatin1String("1"));
    // Back to the game played last once the list is filled: picked, in view, and the list has
    // the keyboard, so Enter starts it.
    m_lastGame = ini.iniLastGame;
    AtualizaLista();
    refreshRecentGames();
    z26Release();
    setWindowTitle(QStringLiteral("Kelpa 2600 ") + m_env.version.text());

    // The classic size is the smallest; a saved size and place come back.
    setMinimumSize(minimumSizeHint());
    resize(minimumSize());
    const QSize classic = minimumSize();
    restoreWindowPlacement(*this, ini);
    m_detailsPane->setFolders(ini, settingsFile(), snapshotsFolder());
    m_detailsPane->applySettings(ini, classic);
}

// Beside the settings file's folder, as the other files the launcher keeps.
QString frmPri::snapshotsFolder() const
{
    return QFileInfo(settingsFile()).isFile() ? m_env.snapshotsFolder : QString();
}

// The launch holds a reference to the questions; it goes first. A scan under way is let end.
frmPri::~frmPri()
{
    m_scan.cancel();
    delete m_launch;
    m_scans.waitForDone();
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
    client->resize(Layout::px(7830), Layout::px(2670));
    setCentralWidget(client);

    // The filter row takes the top of the list's classic place, the line about the selected
    // game its bottom; the count goes in the gap under the list, between the language list and
    // the difficulty labels.
    txtFilter = add<FilterBox>(client, "txtFilter", 1680, 120, 4545, 315);
    chkFavouritesOnly = add<QCheckBox>(client, "chkFavouritesOnly", 6315, 120, 1500, 315);
    lblGameCount = add<QLabel>(client, "lblGameCount", 2400, 1755, 2100, 195);
    lstGames = add<GameList>(client, "lstGames", 1680, 480, 6135, 1035);
    lstGames->setUniformItemSizes(true);
    // The titles view: in the list's place, shown instead of it.
    treGames = add<GameTree>(client, "treGames", 1680, 480, 6135, 1035);
    treGames->hide();
    new DoubleClickWatch(treGames->viewport(), [this] { Play(); });
    connect(treGames, &GameTree::startRequested, this, &frmPri::playWithSelectionTest);
    lblGameInfo = add<QLabel>(client, "lblGameInfo", 1680, 1515, 6135, 225);
    m_gameInfo = new GameListInfo(*lstGames, *lblGameInfo, GameListInfo::sourcesFor(m_env), this);
    // Also on empty space: Play then runs with an empty entry.
    new DoubleClickWatch(lstGames->viewport(), [this] { Play(); });
    connect(lstGames, &GameList::startRequested, this, &frmPri::playWithSelectionTest);

    cboLang = add<QComboBox>(client, "cboLang", 960, 1850, 1335, 315);
    connect(cboLang, &QComboBox::currentIndexChanged, this, [this] { CarregaIdioma(); });

    lblSite = add<LinkLabel>(client, "lblSite", 120, 2280, 2130, 195, productWebAddress());
    QFont siteFont = Layout::classicFont();
    siteFont.setBold(true);
    siteFont.setUnderline(true);
    lblSite->setFont(siteFont);
    lblSite->setCursor(Qt::SizeAllCursor);
    Layout::autoSize(lblSite);
    connect(lblSite, &LinkLabel::activated, this, [this] { OpenProductSite(this, dialogContext()); });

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
    // Ends just before the list it names, so the longest caption still keeps off the edge.
    lblLanguage = rightLabel("lblLanguage", 240, 1920, 660, QStringLiteral("Idioma:"));

    Picture1 = add<QLabel>(client, "Picture1", 80, 120, 1530, 1530);
    Picture1->setPixmap(QPixmap(QStringLiteral(":/logo.png")));
    Picture1->resize(Picture1->pixmap().size());

    lblDificultyP1 = rightLabel("lblDificultyP1", 4695, 1875, 1005, QStringLiteral("Dificuldade P1"));
    lblDificultyP2 = rightLabel("lblDificultyP2", 4680, 2235, 1005, QStringLiteral("Dificuldade P2"));
    for (QLabel *label : {lblLanguage, lblDificultyP1, lblDificultyP2})
        Layout::autoSize(label);
    // The labels before the lists name them for screen readers.
    lblLanguage->setBuddy(cboLang);
    lblDificultyP1->setBuddy(cboDificultyP1);
    lblDificultyP2->setBuddy(cboDificultyP2);

    Layout::setTabOrder({chkFavouritesOnly, txtFilter, lstGames, treGames, cboLang, cboDificultyP1, cboDificultyP2, cmdPlay,
                         lblSite});

    auto *anchors = new EdgeAnchors(client);
    anchors->anchor(lstGames, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->anchor(treGames, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->anchor(txtFilter, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    anchors->anchor(chkFavouritesOnly, Qt::RightEdge | Qt::TopEdge);
    anchors->anchor(lblGameInfo, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->anchor(lblGameCount, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    for (QWidget *control : std::initializer_list<QWidget *>{lblLanguage, cboLang, lblSite})
        anchors->anchor(control, Qt::LeftEdge | Qt::BottomEdge);
    for (QWidget *control : std::initializer_list<QWidget *>{lblDificultyP1, lblDificultyP2, cboDificultyP1,
                                                             cboDificultyP2, cmdPlay})
        anchors->anchor(control, Qt::RightEdge | Qt::BottomEdge);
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
    mnuRecentGames = mnuArquivo->addMenu(QString());
    mnuRecentGames->setObjectName(QStringLiteral("mnuRecentGames"));
    mnuRecentGames->menuAction()->setObjectName(QStringLiteral("mnuRecentGames"));
    connect(mnuRecentGames, &QMenu::triggered, this,
            [this](QAction *entry) { playRecent(entry->data().toString()); });
    mnuClearRecentGames = addEntry(mnuArquivo, "mnuClearRecentGames", QString(), QKeySequence());
    connect(mnuClearRecentGames, &QAction::triggered, this, [this] {
        SaveFailure error;
        if (!m_recentGames.clear(&error))
            reportNotSaved(m_recentNotSaved, notSavedText(NotSaved::RecentGames, m_recentGames.file(), error, texts));
        refreshRecentGames();
    });
    // A game's file may come or go while the launcher is open.
    connect(mnuArquivo, &QMenu::aboutToShow, this, &frmPri::refreshRecentGames);
    mnuCollection = addEntry(mnuArquivo, "mnuCollection", QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(mnuCollection, &QAction::triggered, this, &frmPri::showCollection);
    mnuArquivo->addSeparator();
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
        m_detailsPane->setFolders(ini, settingsFile(), snapshotsFolder());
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

    mnuOpcoes->addSeparator();
    mnuTitles = addEntry(mnuOpcoes, "mnuTitles", QStringLiteral("Mostrar &títulos dos jogos"), QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuTitles->setCheckable(true);
    connect(mnuTitles, &QAction::toggled, this, [this](bool on) {
        const QString picked = selectedGame();
        const bool focused = shownList()->hasFocus();
        m_grouped->setActive(on);
        if (!on)
            m_shown->setFilter(txtFilter->text());
        treGames->setVisible(on);
        lstGames->setVisible(!on);
        if (on)
            m_grouped->selectEntry(picked);
        else
            selectGame(picked);
        if (focused)
            shownList()->setFocus();
        showGameCount();
        showSelectedDetails();
    });
    mnuShowCopies = addEntry(mnuOpcoes, "mnuShowCopies", QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    mnuShowCopies->setCheckable(true);
    connect(mnuShowCopies, &QAction::toggled, this, [this](bool on) { m_grouped->setShowCopies(on); });
    m_detailsPane->addMenuEntries(*mnuOpcoes);

    mnuAjuda = addMenu("mnuAjuda", QStringLiteral("A&juda"));

    mnuSite = addEntry(mnuAjuda, "mnuSite", productWebAddress(), QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(mnuSite, &QAction::triggered, this, [this] { OpenProductSite(this, dialogContext()); });

    mnuAbout = addEntry(mnuAjuda, "mnuAbout", QStringLiteral("&Sobre..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuAbout, &QAction::triggered, this, [this] { showAboutBox(this, dialogContext()); });
}

// ---- Finding a game -------------------------------------------------------------------

void frmPri::buildFinding()
{
    m_shown = new ShownGames(*lstGames, m_favourites, this);
    connect(m_shown, &ShownGames::changed, this, &frmPri::showGameCount);
    // Titles and publishers are found too, and the titles view keeps its order under a filter.
    m_shown->setOtherTexts([this](const QString &entry) { return m_gameInfo->catalog().matchTexts(entry); });
    connect(&m_gameInfo->catalog(), &GameCatalog::identified, m_shown, &ShownGames::otherTextsChanged);
    connect(m_shown, &ShownGames::changed, m_gameInfo, &GameListInfo::rowsChanged);

    m_grouped = new GroupedGames(*treGames, *lblGameInfo, m_gameInfo->catalog(), m_favourites, m_chosenVersions,
                                 m_recentGames, this);
    connect(m_grouped, &GroupedGames::rowsChanged, this, &frmPri::showGameCount);
    // A game row shows its chosen version, which a regrouping may change.
    connect(treGames->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmPri::showSelectedDetails);
    connect(m_grouped, &GroupedGames::rowsChanged, this, &frmPri::showSelectedDetails);
    treGames->setIconSize(lstGames->iconSize());
    m_grouped->model().setStar(ShownGames::starIcon(lstGames->iconSize().height()));

    // The hidden view catches up when it is shown again: filtering both would double a keystroke.
    connect(txtFilter, &QLineEdit::textChanged, this, [this](const QString &typed) {
        if (!groupedShown())
            m_shown->setFilter(typed);
    });
    connect(txtFilter, &QLineEdit::textChanged, m_grouped, &GroupedGames::setFilter);
    connect(txtFilter, &FilterBox::startRequested, this, &frmPri::playFromFilter);
    connect(txtFilter, &FilterBox::escaped, this, [this] { shownList()->setFocus(); });
    connect(txtFilter, &FilterBox::downPressed, this, [this] {
        shownList()->setFocus();
        if (groupedShown())
            m_grouped->selectFirstIfNone();
        else if (lstGames->selectedItems().isEmpty() && lstGames->count() > 0)
            lstGames->setCurrentRow(0);
    });
    connect(chkFavouritesOnly, &QCheckBox::toggled, m_shown, &ShownGames::setFavouritesOnly);
    connect(chkFavouritesOnly, &QCheckBox::toggled, m_grouped, &GroupedGames::setFavouritesOnly);

    actFindGame = new QAction(this);
    actFindGame->setObjectName(QStringLiteral("actFindGame"));
    actFindGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    addAction(actFindGame);
    connect(actFindGame, &QAction::triggered, this, [this] {
        txtFilter->setFocus(Qt::ShortcutFocusReason);
        txtFilter->selectAll();
    });

    mnuGameList = new QMenu(this);
    mnuGameList->setObjectName(QStringLiteral("mnuGameList"));
    mnuFavourite = mnuGameList->addAction(QString());
    mnuFavourite->setObjectName(QStringLiteral("mnuFavourite"));
    mnuFavourite->setCheckable(true);
    mnuFavourite->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    addAction(mnuFavourite);
    // triggered() toggles the check mark first; the game's state decides, not the mark.
    connect(mnuFavourite, &QAction::triggered, this, &frmPri::toggleFavourite);
    mnuFavouritesOnly = mnuGameList->addAction(QString());
    mnuFavouritesOnly->setObjectName(QStringLiteral("mnuFavouritesOnly"));
    mnuFavouritesOnly->setCheckable(true);
    mnuFavouritesOnly->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    addAction(mnuFavouritesOnly);
    connect(mnuFavouritesOnly, &QAction::triggered, chkFavouritesOnly, &QCheckBox::setChecked);
    connect(chkFavouritesOnly, &QCheckBox::toggled, mnuFavouritesOnly, &QAction::setChecked);
    mnuPlayThisVersion = mnuGameList->addAction(QString());
    mnuPlayThisVersion->setObjectName(QStringLiteral("mnuPlayThisVersion"));
    mnuPlayThisVersion->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    addAction(mnuPlayThisVersion);
    connect(mnuPlayThisVersion, &QAction::triggered, this, &frmPri::playThisVersion);
    connect(lstGames, &GameList::contextMenuWanted, this, &frmPri::showGameContextMenu);
    connect(treGames, &GameTree::contextMenuWanted, this, &frmPri::showGameContextMenu);
}

void frmPri::toggleFavourite()
{
    const QString game = selectedGame();
    if (game.isEmpty())
        return;
    SaveFailure error;
    if (!m_favourites.set(game, !m_favourites.contains(game), &error))
        reportNotSaved(m_favouritesNotSaved, notSavedText(NotSaved::Favourites, m_favourites.file(), error, texts));
    m_shown->favouritesChanged();
    m_grouped->marksChanged();
}

void frmPri::showCollection()
{
    const GameCatalog &catalog = m_gameInfo->catalog();
    const QList<GameGroup> games = GameGroups::group(
        m_shown->allGames(), [&catalog](const QString &entry) { return catalog.info(entry); }, false);
    CollectionDialog dialog(Collection::of(catalog.listEntries(), games), texts, m_env.prompts, this);
    dialog.exec();
}

// The version picked becomes the one its game row starts.
void frmPri::playThisVersion()
{
    QString game, entry;
    if (!groupedShown() || !m_grouped->selectedVersion(&game, &entry))
        return;
    SaveFailure error;
    if (!m_chosenVersions.set(game, entry, &error))
        reportNotSaved(m_chosenNotSaved, notSavedText(NotSaved::ChosenVersions, m_chosenVersions.file(), error, texts));
    m_grouped->marksChanged();
}

void frmPri::showGameContextMenu(const QPoint &globalPos)
{
    const QString game = selectedGame();
    mnuFavourite->setEnabled(!game.isEmpty());
    mnuFavourite->setChecked(m_favourites.contains(game));
    QString versionOf, version;
    mnuPlayThisVersion->setVisible(groupedShown());
    mnuPlayThisVersion->setEnabled(groupedShown() && m_grouped->selectedVersion(&versionOf, &version));
    mnuGameList->exec(globalPos);
    mnuFavourite->setEnabled(true); // Ctrl+B finds the selected game itself
    mnuPlayThisVersion->setEnabled(true);
}

void frmPri::showSelectedDetails()
{
    m_detailsPane->details().showGame(romFolder(), selectedGame());
}

void frmPri::showGameCount()
{
    const auto grouped = [this](int n) {
        QString digits = QString::number(n);
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, texts.String63);
        return digits;
    };
    // The settings can switch views before the language is read; it counts again then.
    if (texts.String62.isEmpty())
        return;
    // The titles view counts games, the file-names view files.
    const int shown = groupedShown() ? m_grouped->model().shownGameCount() : m_shown->shownCount();
    const int all = groupedShown() ? int(m_grouped->model().games().size()) : m_shown->allCount();
    lblGameCount->setText(texts.String62.arg(grouped(shown), grouped(all)));
}

void frmPri::refreshRecentGames()
{
    fillRecentGamesMenu(*mnuRecentGames, m_recentGames.entries(), romFolder());
    mnuClearRecentGames->setEnabled(!m_recentGames.entries().isEmpty());
}

void frmPri::reportNotSaved(bool &reported, const QString &text)
{
    if (reported)
        return;
    reported = true;
    m_env.prompts.message(this, text, LaunchReports::title(), PromptIcon::Exclamation, PromptButtons::Ok);
}

// ---- Settings -------------------------------------------------------------------------

void frmPri::CarregaPadroes()
{
    loadSettings(ini, settingsFile());
}

// ---- Folder scans ---------------------------------------------------------------------

QStringList frmPri::ListaArquivos(const QString &folder, const QString &pattern)
{
    return Files::matchingFiles(folder, pattern);
}

void frmPri::ListaIdiomas(const QString &folder, const QString &pattern)
{
    // Filling the list selects entries on the way, and each selection would read a whole
    // language file; the start-up loads the chosen one once, right after.
    const QSignalBlocker quiet(cboLang);
    listLanguages(*cboLang, folder, pattern, ini.iniLanguage);
}

void frmPri::selectGame(const QString &entry)
{
    if (entry.isEmpty())
        return;
    if (groupedShown()) {
        m_grouped->selectEntry(entry);
        return;
    }
    const QList<QListWidgetItem *> found = lstGames->findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return;
    lstGames->setCurrentItem(found.first());
    lstGames->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
}

void frmPri::AtualizaLista()
{
    if (!m_scanning) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setEnabled(false);
        m_scanning = true;
        // A refresh keeps the game picked when it is still there; the first list picks the
        // game played last.
        m_scanPicked = m_listFilledOnce ? selectedGame() : m_lastGame;
    }
    // The filter in force applies to the new list as well.
    const QString folder = romFolder();
    m_scan.cancel();
    m_scan = OffThread::run(
        m_scans, this,
        [folder] {
            QStringList games;
            for (const QString &pattern : gameFilePatterns()) {
                const qsizetype before = games.size();
                games += ListaArquivos(folder, pattern);
                std::inplace_merge(games.begin(), games.begin() + before, games.end(), Files::nameLess);
            }
            // Each name copied anew, in list order: the read leaves them scattered among its own
            // work, and every refill of the list touches each name it shows. Side by side,
            // refilling 100,000 rows takes about half the time.
            QStringList copied;
            copied.reserve(games.size());
            for (const QString &name : std::as_const(games))
                copied.append(QString(name.constData(), name.size()));
            return copied;
        },
        [this, folder](const QStringList &games) { listScanned(folder, games, m_scanPicked); });
}

void frmPri::listScanned(const QString &folder, const QStringList &games, const QString &picked)
{
    // The list fills in steps; the folder's games are known at once.
    const auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_shown, &ShownGames::filled, this, [this, connection, folder, picked] {
        disconnect(*connection);
        m_gameInfo->listRefreshed(folder, m_shown->allGames());
        m_grouped->setGames(m_shown->allGames());
        selectGame(picked);
        listFilled();
    });
    m_shown->setGames(games);
}

void frmPri::listFilled()
{
    m_scanning = false;
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (!std::exchange(m_listFilledOnce, true))
        shownList()->setFocus();
    Q_EMIT gameListFilled();
    for (const auto &step : std::exchange(m_afterList, {}))
        step();
}

void frmPri::whenListFilled(std::function<void()> step)
{
    if (m_scanning)
        m_afterList.append(std::move(step));
    else
        step();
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
    // The list shows each language by its own name; the settings keep its file's name.
    ini.iniLanguage = cboLang->currentData().toString();
    loadLanguageTexts(texts, m_env.dataFolder, ini.iniLanguage);
    m_qtTexts.show(languageLocale(languageFilePath(m_env.dataFolder, ini.iniLanguage)));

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
    mnuCollection->setText(texts.String184);
    mnuOpcoes->setTitle(texts.String07);
    mnuDir->setText(texts.String08);
    mnuControles->setText(texts.String09);
    mnuVideo->setText(texts.String10);
    mnuTitles->setText(texts.String71);
    mnuShowCopies->setText(texts.String181);
    m_detailsPane->retranslate(texts);
    mnuAjuda->setTitle(texts.String11);
    mnuAbout->setText(texts.String12);

    // Names for screen readers where no caption says what a control is.
    AccessibleNames::setName(lstGames, texts.String80);
    AccessibleNames::setName(treGames, texts.String80);
    m_grouped->model().setTexts(texts.String180, texts.String183);
    AccessibleNames::setName(cmdPlay, texts.String81);
    AccessibleNames::setName(txtFilter, texts.String82);
    txtFilter->setClearButtonName(texts.String84);
    AccessibleNames::setName(Picture1, texts.String83);
    // The button Qt shows for the menus that do not fit has no words of its own.
    if (auto *moreMenus = menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"))) {
        AccessibleNames::setName(moreMenus, texts.String85);
        moreMenus->setToolTip(texts.String85);
    }

    txtFilter->setPlaceholderText(texts.String60);
    chkFavouritesOnly->setText(texts.String61);
    mnuFavourite->setText(texts.String64);
    mnuFavouritesOnly->setText(texts.String65);
    mnuPlayThisVersion->setText(texts.String182);
    mnuRecentGames->setTitle(texts.String66);
    mnuClearRecentGames->setText(texts.String67);
    // The box sizes itself to its caption and keeps its right edge; the filter box ends
    // where it begins.
    QRect box = chkFavouritesOnly->geometry();
    box.setLeft(box.right() + 1 - chkFavouritesOnly->sizeHint().width());
    chkFavouritesOnly->setGeometry(box);
    QRect filter = txtFilter->geometry();
    filter.setRight(box.left() - Layout::px(90));
    txtFilter->setGeometry(filter);
    showGameCount();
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

bool frmPri::groupedShown() const
{
    return m_grouped && m_grouped->isActive();
}

QAbstractItemView *frmPri::shownList() const
{
    return groupedShown() ? static_cast<QAbstractItemView *>(treGames) : lstGames;
}

QString frmPri::selectedGame() const
{
    if (groupedShown())
        return m_grouped->selectedEntry();
    const QList<QListWidgetItem *> selected = lstGames->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void frmPri::playWithSelectionTest()
{
    if (!selectedGame().isEmpty()) {
        Play();
        return;
    }
    m_env.prompts.message(this, texts.String04, texts.String53, PromptIcon::Critical,
                          PromptButtons::Ok);
}

// Enter in the filter box: the game picked, else the first one shown; none when the filter
// shows none.
void frmPri::playFromFilter()
{
    if (groupedShown()) {
        if (m_grouped->selectFirstIfNone())
            Play();
        return;
    }
    if (lstGames->count() == 0)
        return;
    if (lstGames->selectedItems().isEmpty())
        lstGames->setCurrentRow(0);
    Play();
}

void frmPri::Play()
{
    MontaLinhaComando();
    const QString entry = selectedGame();
    startGame(LaunchRequest{entry, romFolder(), emulatorFolder(), m_optionPieces}, entry);
}

void frmPri::playRecent(const QString &entry)
{
    if (RecentGames::isPath(entry)) {
        playFile(entry);
        return;
    }
    MontaLinhaComando();
    startGame(LaunchRequest{entry, romFolder(), emulatorFolder(), m_optionPieces}, entry);
}

void frmPri::playFile(const QString &path)
{
    if (path.isEmpty())
        return;
    // The game is picked in the list, as a game chosen there is.
    if (m_scanning) {
        whenListFilled([this, path] { playFile(path); });
        return;
    }
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QString name = file.fileName();
    // A folder ("roms/") names no game; the launch would take it for no entry at all.
    if (name.isEmpty()) {
        m_env.prompts.message(this,
                              LaunchReports::failureText({LaunchFailure::RomNotFound, file.absoluteFilePath()}, texts),
                              LaunchReports::title(), PromptIcon::Critical, PromptButtons::Ok);
        return;
    }
    MontaLinhaComando();
    // A game of the ROM folder is the list's own game, whatever path named it.
    const QString roms = QFileInfo(romFolder()).canonicalFilePath();
    if (!roms.isEmpty() && QFileInfo(folder).canonicalFilePath() == roms) {
        selectGame(name);
        startGame(LaunchRequest{name, romFolder(), emulatorFolder(), m_optionPieces}, name);
        return;
    }
    startGame(LaunchRequest{name, folder, emulatorFolder(), m_optionPieces}, file.absoluteFilePath());
}

void frmPri::startGame(const LaunchRequest &request, const QString &recent)
{
    // Once closed, nothing starts (a double-click still queued, say).
    if (m_unloaded || m_launch->isBusy())
        return;
    m_startingRecent = recent;
    m_startingFromList = !RecentGames::isPath(recent);
    // Before z26 runs: what its folder holds already is not this game's.
    m_screenshots->gameStarting(request.entry, request.z26Dir, m_launch->z26Release(request.z26Dir));
    m_launch->start(request);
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

    // One save: the three keys, then LastGame, the window's place and "favourites only" (a
    // file without a key gets it), then ShowTitles when the view was switched in this run.
    QList<SettingWrite> writes = boundWrites(this, ExitBindings);
    writes.append({&IniSettings::iniLastGame, m_lastGame});
    writes.append(windowPlacementWrites(*this));
    writes.append({&IniSettings::iniFavouritesOnly,
                   chkFavouritesOnly->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
    if (mnuShowCopies->isChecked() != (Val(ini.iniShowCopies) == 1))
        writes.append({&IniSettings::iniShowCopies, mnuShowCopies->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
    if (mnuTitles->isChecked() != (Val(ini.iniShowTitles) == 1))
        writes.append({&IniSettings::iniShowTitles, mnuTitles->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
    writes.append(m_detailsPane->exitWrites(ini));
    if (const auto failure = saveSettings(settingsFile(), writes))
        m_env.prompts.message(this, notSavedText(NotSaved::Settings, failure->file, failure->reason, texts),
                              LaunchReports::title(), PromptIcon::Exclamation, PromptButtons::Ok);
}

QStringList frmPri::unboundControls() const
{
    return missingControls(this, ExitBindings);
}
