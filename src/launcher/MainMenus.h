#pragma once
// The main window's menu bar: every menu and entry of File, Options and Help, in its order,
// with its classic name (its objectName), its shortcut and its caption's text slot. Each entry
// is also an action of the window, so its shortcut works while the menus are closed. What an
// entry does is connected by whoever owns that work; the menus only hold the entries. The
// details pane adds its own entries at the end of Options (DetailsPane::addMenuEntries).
//
// A new entry: its member here, one line where the menu is built, one in retranslate.

#include "games/GameOrder.h"

#include <QList>
#include <QObject>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
struct LanguageTexts;

class MainMenus : public QObject
{
    Q_OBJECT
public:
    explicit MainMenus(QMainWindow &window);

    void retranslate(const LanguageTexts &texts);

    // File
    QMenu *mnuArquivo = nullptr;
    QMenu *mnuRecentGames = nullptr;
    QAction *mnuClearRecentGames = nullptr;
    QAction *mnuCollection = nullptr;
    QAction *mnuProperties = nullptr; // the game picked's own properties
    QAction *mnuExportPlays = nullptr;
    QAction *mnuSair = nullptr;
    // Options
    QMenu *mnuOpcoes = nullptr;
    QAction *mnuDir = nullptr;
    QAction *mnuControles = nullptr;
    QAction *mnuVideo = nullptr;
    QAction *mnuTitles = nullptr;
    QAction *mnuShowCopies = nullptr;
    // Options > Sort by: one checked entry, each key's in GameOrder::Keys order.
    QMenu *mnuSortBy = nullptr;
    QActionGroup *sortEntries = nullptr;
    QList<QAction *> mnuSortEntries; // mnuSortName, mnuSortLastPlayed, mnuSortMostPlayed, mnuSortYear, mnuSortPublisher,
                                     // mnuSortTvSystem, mnuSortVersions
    QAction *sortEntry(GameOrder::Key key) const;
    GameOrder::Key sortKeyOf(const QAction *entry) const;
    // Help
    QMenu *mnuAjuda = nullptr;
    QAction *mnuSite = nullptr;
    QAction *mnuAbout = nullptr;

private:
    QMainWindow &m_window;
};
