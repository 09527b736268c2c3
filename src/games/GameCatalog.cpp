/*
 * Runs identification on a single low-priority worker thread and hands the results back to the
 * object's thread. Work holds the worker's own state, the software list and the identity cache,
 * each loaded on first use. identify() queues a job that stats each entry, reuses the cached print
 * when size and time match or else reads one, and looks it up in the list, sending batches to
 * takeBatch(). takeEnd() then puts the run's results in place and reports the entries that dropped
 * out.
 */
#include "games/GameCatalog.h"

#include "games/IdentityCache.h"
#include "games/RomPrint.h"
#include "games/SoftwareListPlaces.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>

#include <sys/stat.h>

#include <optional>
#include <utility>

Q_LOGGING_CATEGORY(lcGames, "kelpa.games")

// The worker's: one job at a time touches it.
struct GameCatalog::Work
{
    Sources sources;

    bool listLoaded = false;
    std::optional<SoftwareList> list;
    bool cacheLoaded = false;
    IdentityCache cache;

    void loadList()
    {
        // The flag is set before the attempt, so a list that could not be found is not searched
        // for again on later runs.
        if (listLoaded)
            return;
        listLoaded = true;
        LoadedSoftwareList loaded = loadFirstSoftwareList(sources.softwareLists);
        for (const QString &skipped : loaded.skipped)
            qCWarning(lcGames).noquote() << "Software list not usable:" << skipped;
        if (!loaded.list) {
            qCInfo(lcGames).noquote() << "No Atari 2600 software list found; games are listed by file name. Looked for:"
                                      << sources.softwareLists.join(QStringLiteral(", "));
            return;
        }
        qCInfo(lcGames).noquote() << "Software list:" << loaded.path << "with" << loaded.list->gameCount() << "games";
        list = std::move(loaded.list);
    }

    void loadCache()
    {
        if (cacheLoaded)
            return;
        cacheLoaded = true;
        // With no cache file, the cache starts empty and nothing is kept for the next launch.
        if (!sources.cacheFile.isEmpty())
            cache.load(sources.cacheFile);
    }
};

namespace {

// Size and modification time (nanoseconds); false when the entry is no readable file.
bool fileStamp(const QString &path, qint64 *size, qint64 *modified)
{
    struct stat info;
    // A directory or other non-regular entry gives false, and identify() skips it.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    *size = qint64(info.st_size);
    *modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

} // namespace

GameCatalog::GameCatalog(const Sources &sources, QObject *parent)
    : QObject(parent)
    , m_work(std::make_shared<Work>())
{
    setObjectName(QStringLiteral("gameCatalog"));
    m_work->sources = sources;
    // With one thread, jobs run one after another, which is what lets Work be used without a lock.
    m_worker.setMaxThreadCount(1);
    m_worker.setThreadPriority(QThread::LowPriority);
    // The list is read while the window fills its list.
    OffThread::run(
        m_worker, this,
        [work = m_work] {
            work->loadList();
            return work->list ? work->list->games() : QList<GameInfo>();
        },
        [this](const QList<GameInfo> &entries) { m_listEntries = entries; });
}

GameCatalog::~GameCatalog()
{
    // Waiting here means no job is still running once the pool and m_work are destroyed.
    m_job.cancel(); // stops a run under way; it keeps what it read
    m_worker.waitForDone();
}

void GameCatalog::identify(const QString &folder, const QStringList &entries)
{
    // When the folder changes, everything known is dropped at once, and listeners are told which
    // entries lost their info and their prints.
    if (folder != m_folder) {
        m_folder = folder;
        if (!m_known.isEmpty()) {
            const QStringList forgotten = m_known.keys();
            m_known.clear();
            Q_EMIT identified(forgotten);
        }
        if (!m_prints.isEmpty()) {
            const QStringList forgotten = m_prints.keys();
            m_prints.clear();
            Q_EMIT printsRead(forgotten);
        }
    }
    // The run's maps restart empty: only what this run finds replaces m_known at takeEnd, and
    // m_known stays visible meanwhile.
    m_incoming.clear();
    m_incomingPrints.clear();
    m_busy = true;
    m_job.cancel();
    m_job = OffThread::runReporting<Batch>(m_worker, this, [work = m_work, folder, entries](QPromise<Batch> &promise) {
        const auto cancelled = [&promise] { return promise.isCanceled(); };
        if (cancelled())
            return;
        work->loadList();
        work->loadCache();
        if (work->list) {
            RomPrintReader reader(work->sources.sevenZip, cancelled);
            IdentityCache::Folder seen;
            Batch batch;
            QElapsedTimer sinceBatch;
            sinceBatch.start();
            for (const QString &entry : entries) {
                // Breaking rather than returning lets the partial batch be sent and the cache
                // merge below still run.
                if (cancelled())
                    break;
                const QString path = folder + QLatin1Char('/') + entry;
                qint64 size = 0, modified = 0;
                if (!fileStamp(path, &size, &modified))
                    continue;
                const RomPrint *kept = work->cache.find(folder, entry, size, modified);
                RomPrint print = kept ? *kept : reader.read(path);
                GameInfo info;
                if (print.kind == RomPrint::Rom) {
                    SoftwareList::Match match = work->list->find(print.size, print.crc, print.sha1);
                    // The list asks for SHA-1 only when size and CRC do not decide. The hash is
                    // then computed and the lookup repeated, and an empty hash leaves the first
                    // match standing.
                    if (match.needsSha1) {
                        print.sha1 = reader.sha1(path, print);
                        if (!print.sha1.isEmpty())
                            match = work->list->find(print.size, print.crc, print.sha1);
                    }
                    if (match.game) {
                        // The list's entry is copied, then given this file's size and CRC.
                        info = *match.game;
                        info.romSize = print.size;
                        info.romCrc = print.crc;
                    }
                    // An empty file is no game to keep plays of.
                    if (print.size > 0)
                        batch.prints.append({entry, GamePrint::of(print)});
                }
                // Unreadable files are not cached, so they are tried again on the next run.
                if (print.kind != RomPrint::Unreadable)
                    seen.insert(entry, IdentityCache::Entry{size, modified, print});
                if (info.isKnown())
                    batch.known.append({entry, info});
                // A batch goes out once it holds something and 50 ms have passed since the last
                // one, so the window is updated in steps.
                if (!batch.isEmpty() && sinceBatch.elapsed() >= 50) {
                    // std::exchange sends the batch and leaves an empty one in its place.
                    promise.addResult(std::exchange(batch, {}));
                    sinceBatch.restart();
                }
            }
            if (!batch.isEmpty())
                promise.addResult(batch);
            // A stopped run keeps what it read; a whole run's folder is exactly its files.
            const bool changed = cancelled() ? work->cache.mergeIntoFolder(folder, seen)
                                             : work->cache.replaceFolder(folder, std::move(seen));
            QString error;
            // The cache is saved only when it changed. A failed save is logged, and the run still
            // ends normally.
            if (changed && !work->sources.cacheFile.isEmpty() && !work->cache.save(work->sources.cacheFile, &error))
                qCWarning(lcGames).noquote() << "Identified games not kept in" << work->sources.cacheFile << ":" << error;
        }
    }, [this](const Batch &batch) { takeBatch(batch); }, [this] { takeEnd(); });
}

void GameCatalog::notePrint(const QString &entry, const GamePrint &print)
{
    // An identical print that is already held changes nothing and sends no signal.
    if (const auto found = m_prints.constFind(entry); found != m_prints.cend() && *found == print)
        return;
    m_prints.insert(entry, print);
    Q_EMIT printsRead({entry});
}

void GameCatalog::takeBatch(const Batch &batch)
{
    QStringList printed;
    printed.reserve(batch.prints.size());
    // Each entry goes both into the live map, so it shows at once, and into the run's map, which
    // takeEnd keeps.
    for (const auto &[entry, print] : batch.prints) {
        m_prints.insert(entry, print);
        m_incomingPrints.insert(entry, print);
        printed << entry;
    }
    QStringList entries;
    entries.reserve(batch.known.size());
    for (const auto &[entry, info] : batch.known) {
        m_known.insert(entry, info);
        m_incoming.insert(entry, info);
        entries << entry;
    }
    if (!entries.isEmpty())
        Q_EMIT identified(entries);
    if (!printed.isEmpty())
        Q_EMIT printsRead(printed);
}

void GameCatalog::takeEnd()
{
    // What this run did not find (a file gone or changed) is no longer known.
    QStringList forgotten;
    // For example, m_known holds a.bin and b.bin and the run found only a.bin: b.bin is forgotten,
    // m_known becomes {a.bin}, and identified({b.bin}) is emitted.
    for (auto it = m_known.cbegin(); it != m_known.cend(); ++it) {
        if (!m_incoming.contains(it.key()))
            forgotten << it.key();
    }
    m_known = m_incoming;
    m_incoming.clear();
    QStringList unprinted;
    for (auto it = m_prints.cbegin(); it != m_prints.cend(); ++it) {
        if (!m_incomingPrints.contains(it.key()))
            unprinted << it.key();
    }
    m_prints = m_incomingPrints;
    m_incomingPrints.clear();
    // m_busy drops before the signals, so slots already see the run as ended.
    m_busy = false;
    if (!forgotten.isEmpty())
        Q_EMIT identified(forgotten);
    if (!unprinted.isEmpty())
        Q_EMIT printsRead(unprinted);
    Q_EMIT finished();
}
