#include "launcher/MainMenus.h"

#include "about/ProductSite.h"
#include "localisation/LanguageTexts.h"
#include "widgets/AccessibleNames.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

MainMenus::MainMenus(QMainWindow &window)
    : QObject(&window)
    , m_window(window)
{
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
    mnuRecentGames = mnuArquivo->addMenu(QString());
    mnuRecentGames->setObjectName(QStringLiteral("mnuRecentGames"));
    mnuRecentGames->menuAction()->setObjectName(QStringLiteral("mnuRecentGames"));
    mnuClearRecentGames = addEntry(mnuArquivo, "mnuClearRecentGames", QString(), QKeySequence());
    mnuCollection = addEntry(mnuArquivo, "mnuCollection", QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    mnuProperties = addEntry(mnuArquivo, "mnuProperties", QString(), QKeySequence(Qt::ALT | Qt::Key_Return));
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

    mnuAjuda = addMenu("mnuAjuda", QStringLiteral("A&juda"));
    mnuSite = addEntry(mnuAjuda, "mnuSite", productWebAddress(), QKeySequence(Qt::CTRL | Qt::Key_K));
    mnuAbout = addEntry(mnuAjuda, "mnuAbout", QStringLiteral("&Sobre..."), QKeySequence(Qt::CTRL | Qt::Key_S));
}

void MainMenus::retranslate(const LanguageTexts &texts)
{
    mnuArquivo->setTitle(texts.String05);
    mnuRecentGames->setTitle(texts.String66);
    mnuClearRecentGames->setText(texts.String67);
    mnuCollection->setText(texts.String184);
    mnuProperties->setText(texts.String320);
    mnuSair->setText(texts.String06);
    mnuOpcoes->setTitle(texts.String07);
    mnuDir->setText(texts.String08);
    mnuControles->setText(texts.String09);
    mnuVideo->setText(texts.String10);
    mnuTitles->setText(texts.String71);
    mnuShowCopies->setText(texts.String181);
    mnuAjuda->setTitle(texts.String11);
    mnuAbout->setText(texts.String12);

    // The button Qt shows for the menus that do not fit has no words of its own.
    if (auto *moreMenus = m_window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"))) {
        AccessibleNames::setName(moreMenus, texts.String85);
        moreMenus->setToolTip(texts.String85);
    }
}
