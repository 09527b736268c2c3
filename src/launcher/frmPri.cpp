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
#include "games/Collection.h"
#include "launcher/GamepadDriver.h"
#include "games/GameCatalog.h"
#include "games/GameGroups.h"
#include "games/GameOrder.h"
#include "launch/GameLaunch.h"
#include "launcher/DetailsPane.h"
#include "launcher/FilterBox.h"
#include "launcher/GameFinder.h"
#include "launcher/GameList.h"
#include "launcher/GameListInfo.h"
#include "launcher/GameStarter.h"
#include "launcher/GameTree.h"
#include "launcher/GameViews.h"
#include "launcher/LanguageList.h"
#include "launcher/LaunchReports.h"
#include "launcher/MainMenus.h"
#include "launcher/PlayHistory.h"
#include "launcher/WindowPlacement.h"
#include "localisation/LanguageFile.h"
#include "platform/Files.h"
#include "platform/ProgramPlaces.h"
#include "platform/ProgramWatch.h"
#include "platform/Profile.h"
#include "settings/Val.h"
#include "widgets/AccessibleNames.h"
#include "widgets/EdgeAnchors.h"
#include "widgets/Layout.h"
#include "widgets/LinkLabel.h"
#include "widgets/NotSaved.h"
#include "widgets/Prompts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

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

static QString oneOrZero(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

frmPri::frmPri(const LauncherEnvironment &env, QWidget *parent)
    : QMainWindow(parent)
    , m_env(env)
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
    // A launcher without a settings file keeps no store, as it keeps no favourites.
    // One store for the window: the plays and the properties.
    const auto store =
        std::make_shared<GameStore>(QFileInfo(m_env.settingsFile).isFile() ? m_env.gameStoreFile : QString());
    m_history = new PlayHistory(store, m_views->catalog(), findSevenZip(m_env.programFolder), this);
    m_views->followHistory(*m_history);
    m_detailsPane = new DetailsPane(*this, m_views->catalog(), *m_history, texts, findSevenZip(m_env.programFolder));
    m_menus = new MainMenus(*this);
    m_detailsPane->addMenuEntries(*m_menus->mnuOpcoes);
    GameStarter::StartSources sources{
        [this] { return romFolder(); },
        [this] { return emulatorFolder(); },
        [this] {
            MontaLinhaComando();
            return m_optionPieces;
        },
        [this](std::function<void()> step) { whenListFilled(std::move(step)); },
    };
    m_starter = new GameStarter(m_env, *this, texts, *m_views, m_recentGames, *m_menus->mnuRecentGames,
                                *m_menus->mnuClearRecentGames, snapshotsFolder(), *m_history, store, std::move(sources));
    // Played from the sofa: the pads drive the window once it has shown and filled its list
    // (their setting and texts read then), never while z26 runs; Options > Gamepad (Gamepad in
    // [General], kept at once) turns them off. Before the launch's reports: the pads come back
    // before a failure's message box, so they can answer it.
    auto *gamepad = new GamepadDriver(*this, m_detailsPane->details(), ini, texts);
    connect(this, &frmPri::gameListFilled, gamepad, &GamepadDriver::listFilled);
    gamepad->followLaunch(m_starter->launch());
    connect(gamepad->addMenuEntry(*m_menus->mnuOpcoes), &QAction::triggered, this, [this](bool on) {
        ini.iniGamepad = on ? QStringLiteral("1") : QStringLiteral("0");
        if (const auto failure = saveSettings(settingsFile(), {{&IniSettings::iniGamepad, ini.iniGamepad}}))
            m_env.prompts.message(this, notSavedText(NotSaved::Settings, failure->file, failure->reason, texts),
                                  LaunchReports::title(), PromptIcon::Exclamation, PromptButtons::Ok);
    });
    // After the window's own handler: the language's texts are read by then.
    connect(cboLang, &QComboBox::currentIndexChanged, gamepad, &GamepadDriver::retranslate);
    m_starter->reportLaunches();
    connectParts();

    // Start-up, before the window is first shown. A launcher killed before left files.
    Profile::removeLeftovers(settingsFile());
    ProgramWatch::removeLeftovers();
    m_starter->launch().removeLeftovers(); // off this thread: a tree set aside may be large
    CarregaPadroes();
    m_menus->mnuExportPlays->setEnabled(m_history->isKept());
    m_views->setOrder(GameOrder::fromSetting(ini.iniSortBy), ini.iniSortReversed.trimmed() == QLatin1String("1"));
    m_views->restoreColumns(ini.iniListColumns, ini.iniTitleColumns);
    m_menus->mnuShowCopies->setChecked(Val(ini.iniShowCopies) == 1);
    m_menus->mnuTitles->setChecked(Val(ini.iniShowTitles) == 1);
    ListaIdiomas(m_env.dataFolder + QStringLiteral("/language"), QStringLiteral("*.ini"));
    CarregaIdioma();
    m_finder->setFavouritesOnly(ini.iniFavouritesOnly.trimmed() == QLatin1String("1"));
    // Back to the game played last once the list is filled: picked, in view, and the list has
    // the keyboard, so Enter starts it.
    m_starter->setLastGame(ini.iniLastGame);
    AtualizaLista();
    // The history is read off the window's thread once the list is filled, as the catalogue
    // identifies the games then: the start never waits for either.
    whenListFilled([this] {
        m_history->load();
        m_starter->loadProperties();
    });
    m_starter->refreshRecentGames();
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

// The launch goes while the texts its questions word are still there. A scan under way is let
// end. The window is hidden while the favourites and the texts are still there: a view's
// header hidden lays its rows out again, which reads them.
frmPri::~frmPri()
{
    m_scan.cancel();
    delete std::exchange(m_starter, nullptr);
    m_scans.waitForDone();
    hide();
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
    auto *anchors = new EdgeAnchors(client);

    // The filter row above the list, the views in the list's classic place.
    m_finder = new GameFinder(*client, *anchors, *this, texts);
    m_views = new GameViews(*client, *anchors, *this, texts, GameListInfo::sourcesFor(m_env), m_favourites,
                            m_chosenVersions, m_recentGames);
    m_views->addToInfoRow(m_finder->countLabel());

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

    Layout::setTabOrder({m_finder->favouritesBox(), m_finder->filterBox(), m_views->list(), m_views->tree(), cboLang,
                         cboDificultyP1, cboDificultyP2, cmdPlay, lblSite});

    for (QWidget *control : std::initializer_list<QWidget *>{lblLanguage, cboLang, lblSite})
        anchors->anchor(control, Qt::LeftEdge | Qt::BottomEdge);
    for (QWidget *control : std::initializer_list<QWidget *>{lblDificultyP1, lblDificultyP2, cboDificultyP1,
                                                             cboDificultyP2, cmdPlay})
        anchors->anchor(control, Qt::RightEdge | Qt::BottomEdge);
}

void frmPri::connectParts()
{
    const MainMenus &menus = *m_menus;
    // A game's file may come or go while the launcher is open.
    connect(menus.mnuArquivo, &QMenu::aboutToShow, m_starter, &GameStarter::refreshRecentGames);
    connect(menus.mnuCollection, &QAction::triggered, this, &frmPri::showCollection);
    connect(menus.mnuProperties, &QAction::triggered, m_starter, &GameStarter::editProperties);
    connect(m_views, &GameViews::propertiesWanted, m_starter, &GameStarter::editProperties);
    connect(menus.mnuExportPlays, &QAction::triggered, this, &frmPri::exportPlays);
    // One order for both views, whoever chooses it.
    connect(menus.sortEntries, &QActionGroup::triggered, m_views,
            [this](QAction *entry) { m_views->setOrder(m_menus->sortKeyOf(entry)); });
    connect(m_views, &GameViews::orderChanged, this, [this](GameOrder::Key key) {
        if (QAction *entry = m_menus->sortEntry(key))
            entry->setChecked(true);
    });
    connect(&m_detailsPane->details(), &GameDetails::forgetWanted, this, &frmPri::forgetPlays);
    connect(m_history, &PlayHistory::storeFailed, this, &frmPri::reportStoreFailure);
    connect(m_starter, &GameStarter::storeFailed, this, &frmPri::reportStoreFailure);
    // The games with settings of their own: a mark in the lists, the settings in the pane.
    m_detailsPane->details().setOwnSettings(
        [this](const GamePrint &print) { return m_starter->keptProperties().value(print); });
    connect(m_starter, &GameStarter::keptChanged, this, [this] {
        const QList<GamePrint> prints = m_starter->keptProperties().keys();
        m_views->setOwnSettings(QSet<GamePrint>(prints.cbegin(), prints.cend()), texts.String331);
        m_detailsPane->details().ownSettingsChanged();
    });
    connect(menus.mnuSair, &QAction::triggered, this, &QWidget::close);
    connect(menus.mnuDir, &QAction::triggered, this, [this] {
        frmDir dialog(dialogContext(), this);
        dialog.exec();
        // The ROM folder and the emulator may have changed, whatever closed the dialog.
        AtualizaLista();
        z26Release();
        m_detailsPane->setFolders(ini, settingsFile(), snapshotsFolder());
    });
    connect(menus.mnuControles, &QAction::triggered, this, [this] {
        frmControles dialog(dialogContext(), this);
        dialog.exec();
    });
    connect(menus.mnuVideo, &QAction::triggered, this, [this] {
        frmVideo dialog(dialogContext(), this);
        dialog.exec();
    });
    connect(menus.mnuTitles, &QAction::toggled, m_views, &GameViews::setTitlesShown);
    connect(menus.mnuShowCopies, &QAction::toggled, m_views, &GameViews::setShowCopies);
    connect(menus.mnuSite, &QAction::triggered, this, [this] { OpenProductSite(this, dialogContext()); });
    connect(menus.mnuAbout, &QAction::triggered, this, [this] { showAboutBox(this, dialogContext()); });

    connect(m_finder, &GameFinder::filterChanged, m_views, &GameViews::setFilter);
    connect(m_finder, &GameFinder::favouritesOnlyChanged, m_views, &GameViews::setFavouritesOnly);
    connect(m_finder, &GameFinder::startRequested, m_starter, &GameStarter::playFromFilter);
    connect(m_finder, &GameFinder::listWanted, m_views, [this](bool pickFirst) {
        m_views->shownList()->setFocus();
        if (pickFirst)
            m_views->pickFirstIfNone();
    });
    connect(m_views, &GameViews::favouritesOnlyWanted, m_finder, &GameFinder::setFavouritesOnly);
    connect(m_views, &GameViews::countsChanged, this, &frmPri::showGameCount);
    connect(m_views, &GameViews::selectionChanged, this, &frmPri::showSelectedDetails);
    connect(m_views, &GameViews::filled, this, &frmPri::listFilled);
    connect(m_views, &GameViews::startRequested, m_starter, &GameStarter::playWithSelectionTest);
    connect(m_views, &GameViews::playRequested, m_starter, &GameStarter::play);
    connect(cmdPlay, &QPushButton::clicked, m_starter, &GameStarter::playWithSelectionTest);

    // A game row starts the version started last.
    connect(m_starter, &GameStarter::gameStarted, m_views, &GameViews::marksChanged);
    connect(m_starter, &GameStarter::snapshotKept, this, [this](const QString &entry) {
        m_detailsPane->pictures().forget(entry);
        m_detailsPane->details().reload();
    });
    connect(m_views, &GameViews::notSaved, this, &frmPri::reportNotSaved);
    // The pane says all the line under the list says, and more.
    connect(m_detailsPane, &DetailsPane::shownChanged, m_views, [this](bool shown) { m_views->setInfoLineShown(!shown); });
    connect(m_starter, &GameStarter::notSaved, this, &frmPri::reportNotSaved);
}

void frmPri::showCollection()
{
    const GameCatalog &catalog = m_views->catalog();
    const QList<GameGroup> games = GameGroups::group(
        m_views->allGames(), [&catalog](const QString &entry) { return catalog.info(entry); }, false);
    CollectionDialog dialog(Collection::of(catalog.listEntries(), games), texts, m_env.prompts, this);
    dialog.exec();
}

void frmPri::showSelectedDetails()
{
    const QString entry = m_views->selectedGame();
    m_detailsPane->details().showGame(romFolder(), entry, m_views->selectedEntries(), m_views->otherVersions(entry),
                                      m_views->selectedCopies());
}

void frmPri::showGameCount()
{
    m_finder->showCount(m_views->counts());
    m_views->fitInfoRow();
}

void frmPri::reportNotSaved(NotSaved what, const QString &file, const SaveFailure &error)
{
    if (m_notSavedReported.contains(what))
        return;
    m_notSavedReported.append(what);
    m_env.prompts.message(this, notSavedText(what, file, error, texts), LaunchReports::title(),
                          PromptIcon::Exclamation, PromptButtons::Ok);
}

void frmPri::reportStoreFailure(const StoreFailure &failure)
{
    if (std::exchange(m_storeFailureReported, true))
        return;
    m_env.prompts.message(this, storeNotUsedText(m_history->file(), failure, texts), LaunchReports::title(),
                          PromptIcon::Exclamation, PromptButtons::Ok);
}

void frmPri::exportPlays()
{
    const QString file = m_env.prompts.saveFileName(this, QString(texts.String362).remove(QLatin1Char('&')),
                                                    QDir::home().filePath(QStringLiteral("play-history.csv")),
                                                    QStringLiteral("CSV (*.csv)"));
    if (file.isEmpty())
        return;
    const QStringList headings{texts.String190, texts.String193, texts.String364,
                               texts.String365, texts.String366, texts.String367};
    m_history->exportTo(file, m_views->allGames(), headings, [this, file](const WholeFile::Result &written) {
        if (!written.ok())
            m_env.prompts.message(this, texts.String363.arg(file, saveFailureText({.file = written}, texts)),
                                  LaunchReports::title(), PromptIcon::Exclamation, PromptButtons::Ok);
    });
}

void frmPri::forgetPlays(const QList<GamePrint> &prints, const QString &game)
{
    if (m_env.prompts.message(this, texts.String361.arg(game), LaunchReports::title(), PromptIcon::Question,
                              PromptButtons::YesNo, 1)
        == PromptAnswer::Yes)
        m_history->forget(prints);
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

void frmPri::AtualizaLista()
{
    if (!m_scanning) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setEnabled(false);
        m_scanning = true;
        // A refresh keeps the game picked when it is still there; the first list picks the
        // game played last.
        m_scanPicked = m_listFilledOnce ? m_views->selectedGame() : m_starter->lastGame();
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
        [this, folder](const QStringList &games) { m_views->setGames(folder, games, m_scanPicked); });
}

void frmPri::listFilled()
{
    m_scanning = false;
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (!std::exchange(m_listFilledOnce, true))
        m_views->shownList()->setFocus();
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

void frmPri::ListaIdiomas(const QString &folder, const QString &pattern)
{
    // Filling the list selects entries on the way, and each selection would read a whole
    // language file; the start-up loads the chosen one once, right after.
    const QSignalBlocker quiet(cboLang);
    listLanguages(*cboLang, folder, pattern, ini.iniLanguage);
}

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

    m_menus->retranslate(texts);
    m_detailsPane->retranslate(texts);
    m_views->retranslate(texts);
    m_finder->retranslate();
    // Names for screen readers where no caption says what a control is.
    AccessibleNames::setName(cmdPlay, texts.String81);
    AccessibleNames::setName(Picture1, texts.String83);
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
    return m_starter->launch().z26Release(emulatorFolder());
}

// ---- Launch ---------------------------------------------------------------------------

void frmPri::Play()
{
    m_starter->play();
}

void frmPri::playRecent(const QString &entry)
{
    m_starter->playRecent(entry);
}

void frmPri::playFile(const QString &path)
{
    m_starter->playFile(path);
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

    m_starter->stop();

    // One save: the three keys, then LastGame, the window's place and "favourites only" (a
    // file without a key gets it), then ShowTitles when the view was switched in this run.
    QList<SettingWrite> writes = boundWrites(this, ExitBindings);
    writes.append({&IniSettings::iniLastGame, m_starter->lastGame()});
    writes.append(windowPlacementWrites(*this));
    writes.append({&IniSettings::iniFavouritesOnly, oneOrZero(m_finder->favouritesOnly())});
    const bool copies = m_menus->mnuShowCopies->isChecked();
    if (copies != (Val(ini.iniShowCopies) == 1))
        writes.append({&IniSettings::iniShowCopies, oneOrZero(copies)});
    const bool titles = m_menus->mnuTitles->isChecked();
    if (titles != (Val(ini.iniShowTitles) == 1))
        writes.append({&IniSettings::iniShowTitles, oneOrZero(titles)});
    writes.append(m_detailsPane->exitWrites(ini));
    if (m_views->order() != GameOrder::fromSetting(ini.iniSortBy))
        writes.append({&IniSettings::iniSortBy, GameOrder::settingText(m_views->order())});
    if (m_views->reversed() != (ini.iniSortReversed.trimmed() == QLatin1String("1")))
        writes.append({&IniSettings::iniSortReversed, oneOrZero(m_views->reversed())});
    if (m_views->columnsChanged()) {
        writes.append({&IniSettings::iniListColumns, m_views->listColumns()});
        writes.append({&IniSettings::iniTitleColumns, m_views->titleColumns()});
    }
    if (const auto failure = saveSettings(settingsFile(), writes))
        m_env.prompts.message(this, notSavedText(NotSaved::Settings, failure->file, failure->reason, texts),
                              LaunchReports::title(), PromptIcon::Exclamation, PromptButtons::Ok);
}

QStringList frmPri::unboundControls() const
{
    return missingControls(this, ExitBindings);
}
