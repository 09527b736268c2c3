#pragma once
// Where the details pane lives in the main window: beside the window's controls, behind a
// splitter the player can drag (splitDetails), shown or hidden by Options > Show details (F9).
// Shown, it takes room the window makes for it (a window too small for its controls and the
// pane grows); hidden, the list has the room. A window made wide enough or maximised later
// shows it, unless the player turned it off. It owns the game pictures and their folders, and
// the menu entries that concern them.
//
// ShowDetails in [General]: "1" shown, "0" hidden; empty (never chosen) shown while the window
// is maximised or wide enough for its controls and the pane. DetailsShare: the pane's share of
// the window's width in percent, as the player last dragged it (empty: kDefaultShare).
// PicturesOrder: the kind shown first.

#include "launcher/GameDetails.h"
#include "launcher/GamePictures.h"
#include "settings/IniSettings.h"

#include <QWidget>

class GameCatalog;
class PlayHistory;
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QSplitter;
struct LanguageTexts;
struct SettingWrite;

class DetailsPane : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDefaultShare = 30;

    // Puts the window's central widget and the pane side by side in a splitter.
    DetailsPane(QMainWindow &window, GameCatalog &catalog, const PlayHistory &history, const LanguageTexts &texts,
                const QString &sevenZip);

    GameDetails &details() { return *m_details; }
    GamePictures &pictures() { return m_pictures; }
    QSplitter &splitter() { return *m_splitter; }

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

Q_SIGNALS:
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool maximised() const;
    // Shown, the pane needs the window to be as wide as its controls' classic size and the
    // pane, and as tall as the pane: a smaller window grows to that.
    void makeRoom();
    // The pane's width from its share of the window's.
    void placeSplitter();
    // A window that has grown wide enough, or maximised, shows the pane the player did not
    // turn off.
    void showWhenRoomy();
    // The width the pane and the splitter's handle take beside the window's controls.
    int paneRoom() const;
    int share() const;

    QMainWindow &m_window;
    QSplitter *m_splitter = nullptr;
    GamePictures m_pictures;
    GameDetails *m_details = nullptr;
    int m_classicWidth = 0;
    int m_classicHeight = 0;
    bool m_chosen = false;    // the user showed or hid the pane in this run
    bool m_turnedOff = false; // hidden by the user, now or in a run before
    int m_savedShare = kDefaultShare;
    bool m_dragged = false;   // the splitter was moved in this run
    QAction *m_show = nullptr;
    QActionGroup *m_order = nullptr;
    QList<QAction *> m_orderEntries; // box art, title screen, snapshot
};
