#pragma once
// Where the details pane lives in the main window: docked on the right of the list, without a
// title bar, shown or hidden by Options > Show details (F9). Shown, it takes room the window
// makes for it (a window too small for the list and the pane grows); hidden, the list has the room.
// It owns the game pictures and their folders, and the menu entries that concern them.
//
// ShowDetails in [General]: "1" shown, "0" hidden; empty (never chosen) shown when the window
// opens maximised or wide enough for the list and the pane, hidden at its classic size. PicturesOrder: the kind shown first.

#include "launcher/GameDetails.h"
#include "launcher/GamePictures.h"
#include "settings/IniSettings.h"

#include <QDockWidget>

class GameCatalog;
class PlayHistory;
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
struct LanguageTexts;
struct SettingWrite;

class DetailsPane : public QDockWidget
{
    Q_OBJECT
public:
    DetailsPane(QMainWindow &window, GameCatalog &catalog, const PlayHistory &history, const LanguageTexts &texts,
                const QString &sevenZip);

    GameDetails &details() { return *m_details; }
    GamePictures &pictures() { return m_pictures; }

    // Options > Show details, and the order of kinds, at the end of `options`.
    void addMenuEntries(QMenu &options);
    void retranslate(const LanguageTexts &texts);

    // The folders looked in: the launcher's snapshots (empty: none), and the settings' own
    // picture folder. Every folder is read again.
    void setFolders(const IniSettings &ini, const QString &settingsFile, const QString &snapshotsFolder);
    // Shown or hidden as the settings ask, once the window has its size (`classic`: its
    // smallest without the pane).
    void applySettings(const IniSettings &ini, QSize classic);
    void setShown(bool shown);
    bool isShown() const;

    // What the exit writes: the keys the user changed in this run.
    QList<SettingWrite> exitWrites(const IniSettings &ini) const;

    QAction *showAction() const { return m_show; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool maximised() const;
    // Shown, the pane needs the window to be as wide as the list's classic size and the pane,
    // and as tall as the pane: a smaller window grows to that.
    void makeRoom();

    QMainWindow &m_window;
    GamePictures m_pictures;
    GameDetails *m_details = nullptr;
    int m_classicWidth = 0;
    int m_classicHeight = 0;
    bool m_chosen = false; // the user showed or hid the pane in this run
    QAction *m_show = nullptr;
    QActionGroup *m_order = nullptr;
    QList<QAction *> m_orderEntries; // box art, title screen, snapshot
};
