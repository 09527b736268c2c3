/*
 * Builds the main window's menu bar in the constructor; retranslate later sets every caption from
 * the language's slots. Two lambdas create the menus and entries. Each gets an object name, and
 * each entry is also added to the window. Sort entries form an exclusive action group kept in
 * GameOrder::Keys order. sortEntry and sortKeyOf map between a key and its entry by their shared
 * index. Most entries start with no caption until retranslate runs. Retranslate replaces the
 * Portuguese captions set here, but the site entry keeps its address.
 */
#include "launcher/MainMenus.h"

#include "about/ProductSite.h"
#include "localisation/LanguageTexts.h"
#include "widgets/AccessibleNames.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>
#include <iterator>

MainMenus::MainMenus(QMainWindow &window)
    : QObject(&window)
    , m_window(window)
{
    // The menu and its menu action both carry the name, so either can be found by objectName.
    auto addMenu = [&window](const char *name, const QString &caption) {
        QMenu *menu = window.menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    auto addEntry = [&window](QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        window.addAction(action); // shortcuts work while the menu is closed
        return action;
    };

    mnuArquivo = addMenu("mnuArquivo", QStringLiteral("&Arquivo"));
    // The recent-games submenu is created on the File menu directly, because the addMenu lambda
    // would put it on the bar.
    mnuRecentGames = mnuArquivo->addMenu(QString());
    mnuRecentGames->setObjectName(QStringLiteral("mnuRecentGames"));
    mnuRecentGames->menuAction()->setObjectName(QStringLiteral("mnuRecentGames"));
    // An empty QKeySequence gives the entry no shortcut.
    mnuClearRecentGames = addEntry(mnuArquivo, "mnuClearRecentGames", QString(), QKeySequence());
    mnuCollection = addEntry(mnuArquivo, "mnuCollection", QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    mnuProperties = addEntry(mnuArquivo, "mnuProperties", QString(), QKeySequence(Qt::ALT | Qt::Key_Return));
    mnuExportPlays = addEntry(mnuArquivo, "mnuExportPlays", QString(), QKeySequence());
    mnuArquivo->addSeparator();
    mnuSair = addEntry(mnuArquivo, "mnuSair", QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_X));

    mnuOpcoes = addMenu("mnuOpcoes", QStringLiteral("&Opções"));
    mnuDir = addEntry(mnuOpcoes, "mnuDir", QStringLiteral("&Diretórios"), QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuControles = addEntry(mnuOpcoes, "mnuControles", QStringLiteral("&Controles"), QKeySequence(Qt::CTRL | Qt::Key_J));
    mnuVideo = addEntry(mnuOpcoes, "mnuVideo", QStringLiteral("&Vídeo"), QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuOpcoes->addSeparator();
    mnuTitles = addEntry(mnuOpcoes, "mnuTitles", QStringLiteral("Mostrar &títulos dos jogos"), QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuTitles->setCheckable(true);
    mnuShowCopies = addEntry(mnuOpcoes, "mnuShowCopies", QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    mnuShowCopies->setCheckable(true);
    mnuSortBy = mnuOpcoes->addMenu(QString());
    mnuSortBy->setObjectName(QStringLiteral("mnuSortBy"));
    mnuSortBy->menuAction()->setObjectName(QStringLiteral("mnuSortBy"));
    // A QActionGroup is exclusive by default, so checking one sort entry unchecks the others.
    sortEntries = new QActionGroup(this);
    const char *const sortNames[] = {"mnuSortName",      "mnuSortLastPlayed", "mnuSortMostPlayed", "mnuSortYear",
                                     "mnuSortPublisher", "mnuSortTvSystem",   "mnuSortVersions"};
    // The names are checked against the key count when compiling. The shortcuts Ctrl+1 to Ctrl+7
    // are taken from digits by the same index.
    static_assert(std::size(sortNames) == GameOrder::Keys.size());
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7};
    for (size_t i = 0; i < GameOrder::Keys.size(); ++i) {
        QAction *entry = addEntry(mnuSortBy, sortNames[i], QString(), QKeySequence(Qt::CTRL | digits[i]));
        entry->setCheckable(true);
        sortEntries->addAction(entry);
        mnuSortEntries << entry;
    }
    // The first sort entry starts checked until the owner checks another.
    mnuSortEntries.first()->setChecked(true);

    mnuAjuda = addMenu("mnuAjuda", QStringLiteral("A&juda"));
    // The site entry's caption is the product address; retranslate never changes it.
    mnuSite = addEntry(mnuAjuda, "mnuSite", productWebAddress(), QKeySequence(Qt::CTRL | Qt::Key_K));
    mnuAbout = addEntry(mnuAjuda, "mnuAbout", QStringLiteral("&Sobre..."), QKeySequence(Qt::CTRL | Qt::Key_S));
}

QAction *MainMenus::sortEntry(GameOrder::Key key) const
{
    // A key missing from Keys gives an index equal to Keys.size(), and QList::value returns
    // nullptr for an index out of range.
    const auto at = std::find(GameOrder::Keys.begin(), GameOrder::Keys.end(), key);
    return mnuSortEntries.value(int(at - GameOrder::Keys.begin()));
}

GameOrder::Key MainMenus::sortKeyOf(const QAction *entry) const
{
    // An entry not in the list, including null, gives -1 and falls back to GameOrder::Key::Name.
    const qsizetype at = mnuSortEntries.indexOf(entry);
    return at >= 0 && at < qsizetype(GameOrder::Keys.size()) ? GameOrder::Keys[size_t(at)] : GameOrder::Key::Name;
}

void MainMenus::retranslate(const LanguageTexts &texts)
{
    mnuArquivo->setTitle(texts.String05);
    mnuRecentGames->setTitle(texts.String66);
    mnuClearRecentGames->setText(texts.String67);
    mnuCollection->setText(texts.String184);
    mnuProperties->setText(texts.String320);
    mnuExportPlays->setText(texts.String362);
    mnuSair->setText(texts.String06);
    mnuOpcoes->setTitle(texts.String07);
    mnuDir->setText(texts.String08);
    mnuControles->setText(texts.String09);
    mnuVideo->setText(texts.String10);
    mnuTitles->setText(texts.String71);
    mnuShowCopies->setText(texts.String181);
    mnuSortBy->setTitle(texts.String368);
    const QString *sortCaptions[] = {&texts.String369, &texts.String370, &texts.String371, &texts.String372,
                                     &texts.String373, &texts.String406, &texts.String407};
    for (qsizetype i = 0; i < mnuSortEntries.size(); ++i)
        mnuSortEntries.at(i)->setText(*sortCaptions[i]);
    mnuAjuda->setTitle(texts.String11);
    mnuAbout->setText(texts.String12);

    // The button Qt shows for the menus that do not fit has no words of its own.
    if (auto *moreMenus = m_window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"))) {
        AccessibleNames::setName(moreMenus, texts.String85);
        moreMenus->setToolTip(texts.String85);
    }
}
