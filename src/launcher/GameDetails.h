#pragma once
// The details pane beside the game list: the selected game's picture (GamePictures), then what
// the software list knows of it (title, publisher, year, TV system, controllers, cartridge
// type) and the file's name, folder and size. An unknown game shows its file name, size and the
// CRC32 of its ROM, read off the window's thread. While the pane is hidden it reads nothing.

#include "launcher/GamePictures.h"
#include "platform/OffThread.h"

#include <QThreadPool>
#include <QWidget>

class GameCatalog;
class QFileInfo;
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
    GameDetails(GameCatalog &catalog, GamePictures &pictures, const LanguageTexts &texts, const QString &sevenZip,
                QWidget *parent = nullptr);
    ~GameDetails() override;

    // The game shown: `entry` of `folder`; an empty entry shows nothing. `otherVersions`: the
    // folder's other files of its game, whose pictures it shows when it has none of its own.
    void showGame(const QString &folder, const QString &entry, const QStringList &otherVersions = {});
    // The picture is looked for again (other folders, another order, a new snapshot).
    void reload() { refresh(); }
    // The texts changed (another language).
    void retranslate();

    // Words for what the list says of the controllers ("pad", "keypad"...), in `texts`.
    static QString controllerName(const LanguageTexts &texts, const QString &listed);
    static QString controllersLine(const LanguageTexts &texts, const GameInfo &info);
    static QString sizeText(const LanguageTexts &texts, qint64 bytes);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void showFacts();
    void takePicture(const QString &entry, const GamePicture &picture);
    // A ROM's size; an archive's with its ROM's first, when that is known.
    QString fileSizeText(const QFileInfo &file, qint64 romBytes) const;

    GameCatalog &m_catalog;
    GamePictures &m_pictures;
    const LanguageTexts &m_texts;
    QString m_sevenZip;
    QString m_folder;
    QString m_entry;
    QStringList m_otherVersions;
    PictureKind m_kind = PictureKind::BoxArt;
    bool m_hasPicture = false;
    // An unknown game's CRC32, read for m_entry; empty until then.
    QString m_crc;
    qint64 m_romSize = 0; // and its ROM's size
    QThreadPool m_pool;
    OffThreadJob m_crcJob;

    QLabel *m_picture = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_lines = nullptr;
};
