/*
 * Finds, decodes and scales game pictures on a one-thread pool, running one job at a time. Each
 * request cancels the previous job, then either answers from a byte-costed cache or starts a job
 * that tries the entry's own names, then the game's names. The job's result comes back on the
 * window's thread, where non-null pictures are cached before ready is emitted. The cache key lists
 * entry, title, box and game names on separate lines, and forget relies on that layout. Changing
 * folders or the first kind empties the cache, since either changes what a search would find.
 */
#include "launcher/GamePictures.h"

#include "pictures/PictureLog.h"
#include "pictures/PictureLookup.h"
#include "pictures/PictureNames.h"

#include <QImageReader>

#include <algorithm>


namespace {

// The decoded picture of `path`, scaled to fit `box`; null with the reason in `why`.
QImage decode(const QString &path, const QSize &box, QString *why)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so a rotated photo is decoded upright.
    reader.setAutoTransform(true);
    // Read from the file's header without decoding; invalid when the format is unknown or the file
    // cannot be read.
    const QSize size = reader.size();
    if (!size.isValid()) {
        *why = reader.errorString();
        return {};
    }
    // A 10000x300 picture is refused here; 8192x8192 still passes to the decoder.
    if (size.width() > GamePictures::kMaxSide || size.height() > GamePictures::kMaxSide) {
        *why = QStringLiteral("claims %1x%2 pixels").arg(size.width()).arg(size.height());
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        *why = reader.errorString();
        return {};
    }
    // Qt's fitting can enlarge, so only a picture that already exactly fits the box is returned as
    // it is. A 100x50 picture in a 200x200 box becomes 200x100; a 400x200 picture becomes 200x100
    // too. An empty box means no scaling.
    if (box.isEmpty() || image.size() == image.size().scaled(box, Qt::KeepAspectRatio))
        return image;
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

GamePictures::GamePictures(QObject *parent)
    : QObject(parent)
    , m_index(std::make_shared<PictureIndex>())
    , m_cache(kCacheBytes)
{
    // A picture that asks for more than this is refused by Qt itself (megabytes).
    QImageReader::setAllocationLimit(64);
    // One thread, so jobs run one after another and never race over the shared index.
    m_pool.setMaxThreadCount(1);
}

GamePictures::~GamePictures()
{
    // Cancel, then wait, so no job or result callback is still running once members start going
    // away.
    m_job.cancel();
    m_pool.waitForDone();
}

void GamePictures::setFolders(const QList<PictureFolder> &folders)
{
    m_folders = folders;
    // The index is shared with jobs in flight, so they also stop relying on what it knew.
    m_index->forgetAll();
    m_cache.clear();
}

void GamePictures::setFirstKind(PictureKind first)
{
    // The first kind reorders the candidates, so a cached picture may not be the kind a new search
    // would pick.
    if (first != m_first)
        m_cache.clear();
    m_first = first;
}

QString GamePictures::cacheKey(const QString &entry, const QString &title, const QSize &box,
                               const QStringList &gameNames) const
{
    // For example "pong\nPong\n200x150\nPong\nPong (PAL)": entry, title, box, then one game name
    // per line.
    return QStringLiteral("%1\n%2\n%3x%4\n%5")
        .arg(entry, title)
        .arg(box.width())
        .arg(box.height())
        .arg(gameNames.join(QLatin1Char('\n')));
}

void GamePictures::request(const QString &entry, const QString &title, const QSize &box, const QStringList &gameNames)
{
    // The older job is cancelled even when the cache answers, so the cached picture overtakes it.
    m_job.cancel();
    const QString key = cacheKey(entry, title, box, gameNames);
    if (const GamePicture *kept = m_cache.object(key)) {
        Q_EMIT ready(entry, *kept);
        return;
    }
    // The folders, kind order and names are copied into the job, so later calls do not change what
    // it searches; only the index is shared.
    m_job = OffThread::runReporting<GamePicture>(
        m_pool, this,
        [index = m_index, folders = m_folders, kinds = kindOrder(m_first), names = PictureNames::forGame(entry, title),
         gameNames, box](QPromise<GamePicture> &promise) {
            // Overtaken while it waited: a newer request is on its way.
            if (promise.isCanceled())
                return;
            const auto cancelled = [&promise] { return promise.isCanceled(); };
            GamePicture own = load(pictureCandidates(folders, kinds, names, *index), box, cancelled);
            // The game's names are tried only when the entry has no picture of its own and the
            // request still stands.
            if (own.image.isNull() && !gameNames.isEmpty() && !cancelled()) {
                own = load(pictureCandidates(folders, kinds, gameNames, *index), box, cancelled);
                // Set only when the fallback search actually found something.
                own.ofGame = !own.image.isNull();
            }
            // A null picture is delivered too, so the view learns the entry has none.
            promise.addResult(own);
        },
        [this, entry, key](const GamePicture &picture) {
            // Empty results are not cached, so a picture added later is found. The cost is the
            // image's bytes, and a picture costing more than the whole cache is not kept.
            if (!picture.image.isNull())
                m_cache.insert(key, new GamePicture(picture), picture.image.sizeInBytes());
            Q_EMIT ready(entry, picture);
        },
        [] {});
}

void GamePictures::forget(const QString &entry)
{
    // Its own pictures, and those its game's other versions borrowed by its name.
    const QString prefix = entry + QLatin1Char('\n');
    // The entry's names without a title are the ones its game's other versions would have used to
    // borrow its pictures.
    const QStringList names = PictureNames::forGame(entry, QString());
    for (const QString &key : m_cache.keys()) {
        const QStringList lines = key.split(QLatin1Char('\n'));
        // The first three lines (entry, title, box) are skipped, so only game names are compared;
        // std::min keeps a short key from being read past its end.
        const bool borrowed = std::any_of(lines.cbegin() + std::min<qsizetype>(3, lines.size()), lines.cend(),
                                          [&names](const QString &name) { return names.contains(name); });
        if (key.startsWith(prefix) || borrowed)
            m_cache.remove(key);
    }
}

GamePicture GamePictures::load(const QList<PictureCandidate> &candidates, const QSize &box,
                               const std::function<bool()> &cancelled)
{
    for (const PictureCandidate &candidate : candidates) {
        // Cancellation is checked between files, not during a decode.
        if (cancelled && cancelled())
            return {};
        QString why;
        QImage image = decode(candidate.path, box, &why);
        if (!image.isNull())
            return GamePicture{image, candidate.kind, candidate.path};
        // Each file passed over leaves one log line with the reason.
        qCWarning(lcPictures).noquote() << "Picture passed over:" << candidate.path << "-" << why;
    }
    return {};
}

qint64 GamePictures::cachedBytes() const
{
    return m_cache.totalCost();
}
