#pragma once
// The details pane beside the game list: the selected game's picture (GamePictures), then what
// the software list knows of it (title, publisher, year, TV system, controllers, cartridge
// type) and the file's name, folder, size and identical copies. An unknown game shows its file
// name, size and the CRC32 of its ROM, read off the window's thread. While the pane is hidden
// it reads nothing. Last, what was played of the game (PlayHistory; a game row of the titles
// view: all its versions), and its context menu forgets that (forgetWanted: the window asks
// first).
//
// The text takes the room it needs at the pane's width; the picture takes the pane's width and
// the height left, up to half the window's, in proportion. A new size asks for the picture
// again at that size once the size settles (meanwhile the one shown is scaled).

#include "games/GameStore.h"
#include "launcher/GamePictures.h"
#include "platform/OffThread.h"

#include <QImage>
#include <QMap>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <optional>

class GameCatalog;
class PlayHistory;
class QAction;
class QFileInfo;
class QLabel;
struct GameInfo;
struct LanguageTexts;

class GameDetails : public QWidget
{
    Q_OBJECT
public:
    // The pane at its narrowest, and the smallest box a picture is given, in pixels.
    static constexpr int kMinWidth = 220;
    static constexpr int kMinPictureHeight = 120;

    // `sevenZip`: the 7-Zip that reads a 7z game's CRC32 (empty: not shown for those).
    GameDetails(GameCatalog &catalog, GamePictures &pictures, const PlayHistory &history, const LanguageTexts &texts,
                const QString &sevenZip, QWidget *parent = nullptr);
    ~GameDetails() override;

    // The game shown: `entry` of `folder`; an empty entry shows nothing. `played`: the files
    // whose plays it stands for (a game row's versions), when more than `entry`.
    // `otherVersions`: the folder's other files of its game, whose pictures it shows when it has
    // none of its own; `copies`: the files identical to it that its row stands for.
    void showGame(const QString &folder, const QString &entry, const QStringList &played = {},
                  const QStringList &otherVersions = {}, const QStringList &copies = {});
    // The picture is looked for again (other folders, another order, a new snapshot).
    void reload() { refresh(); }
    // The texts changed (another language).
    void retranslate();
    // A short line at the pane's foot (what a pad's buttons do while one is connected); empty
    // text: none.
    void setFootnote(const QString &text);

    // The settings a game keeps of its own, by its ROM's print (none: an empty map); shown as a
    // line of the facts. ownSettingsChanged: they changed.
    void setOwnSettings(std::function<QMap<QString, QString>(const GamePrint &)> of) { m_ownSettings = std::move(of); }
    void ownSettingsChanged() { showFacts(); }

    // Words for what the list says of the controllers ("pad", "keypad"...), in `texts`.
    static QString controllerName(const LanguageTexts &texts, const QString &listed);
    static QString controllersLine(const LanguageTexts &texts, const GameInfo &info);
    static QString sizeText(const LanguageTexts &texts, qint64 bytes);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    // The height the text needs changed: the window may have to grow.
    void minimumChanged();
    // The context menu's "Forget play history": every play of `prints`, the game named `game`.
    void forgetWanted(const QList<GamePrint> &prints, const QString &game);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the picture and the text at this size; a picture's box that changed is asked for
    // again once the size settles.
    void layOut();
    // The height the title and the lines need at `width`.
    int textHeight(int width) const;
    void refresh();
    void refreshPicture();
    void showNoPicture();
    void showFacts();
    // The prints of the files the game shown stands for, each once; empty when none is known.
    QList<GamePrint> playedPrints() const;
    void takePicture(const QString &entry, const GamePicture &picture);
    // A ROM's size; an archive's with its ROM's first, when that is known.
    QString fileSizeText(const QFileInfo &file, qint64 romBytes) const;

    std::function<QMap<QString, QString>(const GamePrint &)> m_ownSettings;
    GameCatalog &m_catalog;
    GamePictures &m_pictures;
    const PlayHistory &m_history;
    const LanguageTexts &m_texts;
    QString m_sevenZip;
    QString m_folder;
    QString m_entry;
    QStringList m_played;
    QStringList m_otherVersions;
    QStringList m_copies;
    QImage m_image;     // the picture shown, as it came
    QSize m_box;        // the box it was asked for
    QSize m_wantedBox;  // the box this size gives it
    QTimer m_boxSettles;
    int m_minimumHeight = 0;
    PictureKind m_kind = PictureKind::BoxArt;
    bool m_hasPicture = false;
    // An unknown game's CRC32 and print, read for m_entry; empty until then.
    QString m_crc;
    qint64 m_romSize = 0; // and its ROM's size
    std::optional<GamePrint> m_print;
    QThreadPool m_pool;
    OffThreadJob m_crcJob;

    QLabel *m_picture = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_lines = nullptr;
    QLabel *m_footnote = nullptr;
    QAction *m_forget = nullptr;
};
