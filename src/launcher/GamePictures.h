#pragma once
// A game's picture, found (pictures/PictureLookup.h), read, decoded and scaled off the window's
// thread. The newest request wins: an older one still waiting is dropped, and what it would
// have found never comes back. Pictures shown lately are kept, scaled, in a small cache (not the games without one:
// a picture added later is then found).
//
// A file that is not a picture, is broken or empty, claims more pixels than a picture of a
// game needs (a decompression bomb; Qt's own allocation limit backs this up), or cannot be
// opened (a link loop) is passed over with one line in the log, and the next file is tried.

#include "pictures/PictureIndex.h"
#include "pictures/PictureKinds.h"
#include "pictures/PictureLookup.h"
#include "pictures/PicturePlaces.h"
#include "platform/OffThread.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>

#include <functional>
#include <memory>

struct GamePicture
{
    QImage image; // null: the game has no picture
    PictureKind kind = PictureKind::BoxArt;
    QString path;
    bool ofGame = false; // found by the game's names, not the version's own
};

class GamePictures : public QObject
{
    Q_OBJECT
public:
    // Pictures larger than this on a side are refused before they are decoded.
    static constexpr int kMaxSide = 8192;
    static constexpr int kCacheBytes = 48 * 1024 * 1024;

    explicit GamePictures(QObject *parent = nullptr);
    ~GamePictures() override;

    // Where pictures are looked for; every folder is read afresh, the cache emptied.
    void setFolders(const QList<PictureFolder> &folders);
    void setFirstKind(PictureKind first);

    // Looks for the picture of `entry` (its title, when known, gives more names), scaled to
    // fit `box`; ready() brings it, at once when it is in the cache. Without one of its own,
    // the picture of its game, found by `gameNames` (PictureNames::forItsGame).
    void request(const QString &entry, const QString &title, const QSize &box, const QStringList &gameNames = {});
    // Pictures of `entry` are looked for again (it has a new one).
    void forget(const QString &entry);

    // The first of `candidates` that decodes, scaled to fit `box`; the work done off the thread.
    static GamePicture load(const QList<PictureCandidate> &candidates, const QSize &box,
                            const std::function<bool()> &cancelled = {});

    qint64 cachedBytes() const;
    PictureIndex &index() { return *m_index; }

Q_SIGNALS:
    void ready(const QString &entry, const GamePicture &picture);

private:
    QString cacheKey(const QString &entry, const QString &title, const QSize &box, const QStringList &gameNames) const;

    std::shared_ptr<PictureIndex> m_index;
    QList<PictureFolder> m_folders;
    PictureKind m_first = PictureKind::BoxArt;
    QThreadPool m_pool;
    OffThreadJob m_job;
    QCache<QString, GamePicture> m_cache; // cost: bytes
};
