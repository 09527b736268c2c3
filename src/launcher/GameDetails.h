#pragma once
// The details pane beside the game list: the selected game's picture (GamePictures), then what
// the software list knows of it (title, publisher, year, TV system, controllers, cartridge
// type) and the file's name, folder and size. An unknown game shows its file name, size and the
// CRC32 of its ROM, read off the window's thread. While the pane is hidden it reads nothing.
// Last, what was played of the game (PlayHistory; a game row of the titles view: all its
// versions), and its context menu forgets that (forgetWanted: the window asks first).

#include "games/GameStore.h"
#include "launcher/GamePictures.h"
#include "platform/OffThread.h"

#include <QThreadPool>
#include <QWidget>

#include <optional>

class GameCatalog;
class PlayHistory;
class QAction;
class QLabel;
struct GameInfo;
struct LanguageTexts;

class GameDetails : public QWidget
{
    Q_OBJECT
public:
    // The picture's box, in pixels.
    static constexpr int kPictureWidth = 240;
    static constexpr int kPictureHeight = 180;

    // `sevenZip`: the 7-Zip that reads a 7z game's CRC32 (empty: not shown for those).
    GameDetails(GameCatalog &catalog, GamePictures &pictures, const PlayHistory &history, const LanguageTexts &texts,
                const QString &sevenZip, QWidget *parent = nullptr);
    ~GameDetails() override;

    // The game shown: `entry` of `folder`; an empty entry shows nothing. `played`: the files
    // whose plays it stands for (a game row's versions), when more than `entry`.
    void showGame(const QString &folder, const QString &entry, const QStringList &played = {});
    // The picture is looked for again (other folders, another order, a new snapshot).
    void reload() { refresh(); }
    // The texts changed (another language).
    void retranslate();
    // A short line at the pane's foot (what a pad's buttons do while one is connected); empty
    // text: none.
    void setFootnote(const QString &text);

    // Words for what the list says of the controllers ("pad", "keypad"...), in `texts`.
    static QString controllerName(const LanguageTexts &texts, const QString &listed);
    static QString controllersLine(const LanguageTexts &texts, const GameInfo &info);
    static QString sizeText(const LanguageTexts &texts, qint64 bytes);

Q_SIGNALS:
    // The context menu's "Forget play history": every play of `prints`, the game named `game`.
    void forgetWanted(const QList<GamePrint> &prints, const QString &game);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void showFacts();
    // The prints of the files the game shown stands for, each once; empty when none is known.
    QList<GamePrint> playedPrints() const;
    void takePicture(const QString &entry, const GamePicture &picture);

    GameCatalog &m_catalog;
    GamePictures &m_pictures;
    const PlayHistory &m_history;
    const LanguageTexts &m_texts;
    QString m_sevenZip;
    QString m_folder;
    QString m_entry;
    QStringList m_played;
    PictureKind m_kind = PictureKind::BoxArt;
    bool m_hasPicture = false;
    // An unknown game's CRC32 and print, read for m_entry; empty until then.
    QString m_crc;
    std::optional<GamePrint> m_print;
    QThreadPool m_pool;
    OffThreadJob m_crcJob;

    QLabel *m_picture = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_lines = nullptr;
    QLabel *m_footnote = nullptr;
    QAction *m_forget = nullptr;
};
