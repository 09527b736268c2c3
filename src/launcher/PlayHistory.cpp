/*
 * Keeps each game's play history in a GameStore and does all store work on a one-thread pool, so
 * jobs run one at a time in the order they were asked. Each public call wraps a job that fills an
 * Outcome on the worker and hands it to take on this object. take notes in the catalog any print
 * learned for a list entry, merges new figures into m_summaries, emits changed and reports store
 * failures. playStarted and playEnded are paired through the run id kept in Work. summary adds up
 * the cached figures for several prints, and exportTo writes every game's figures as CSV.
 */
#include "launcher/PlayHistory.h"

#include "games/Collection.h"
#include "games/GameCatalog.h"
#include "games/RomPrint.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcHistory, "kelpa.history")

// The worker's: one job at a time touches it.
struct PlayHistory::Work
{
    // store refers into the shared pointer, which keeps the GameStore alive as long as this Work.
    explicit Work(std::shared_ptr<GameStore> kept) : shared(std::move(kept)), store(*shared) {}

    std::shared_ptr<GameStore> shared;
    GameStore &store;
    QString sevenZip;
    // Each run begun, by its z26's process id: its play and print.
    QHash<qint64, QPair<qint64, GamePrint>> plays;

    // The figures of `print` as kept, into `outcome`.
    void readFigures(const GamePrint &print, Outcome &outcome)
    {
        const StoreResult<QList<Play>> kept = store.plays(print);
        // A failed read leaves the print out of the figures, so its cached summary stays as it
        // was.
        if (!kept.ok()) {
            outcome.failure = kept.failure;
            return;
        }
        PlaySummary figures;
        for (const Play &play : kept.value) {
            ++figures.count;
            // A play without seconds, one not yet finished, counts as a play but adds no time.
            figures.seconds += play.seconds.value_or(0);
            if (!figures.lastStarted.isValid() || play.started > figures.lastStarted)
                figures.lastStarted = play.started;
        }
        // A print with no plays left is inserted with a count of 0, and take turns that into
        // removal from the cache.
        outcome.figures.insert(print, figures);
    }
};

PlayHistory::PlayHistory(std::shared_ptr<GameStore> store, GameCatalog &catalog, const QString &sevenZip,
                         QObject *parent)
    : QObject(parent)
    , m_file(store->file())
    , m_catalog(catalog)
    , m_work(std::make_shared<Work>(std::move(store)))
{
    setObjectName(QStringLiteral("playHistory"));
    m_work->sevenZip = sevenZip;
    // One thread makes jobs run in the order asked, so a run's end is handled after its start.
    m_worker.setMaxThreadCount(1);
}

// The changes asked for are let finish (each takes a moment); what they find is heard by no
// one: their watchers go with this object.
PlayHistory::~PlayHistory()
{
    m_worker.waitForDone();
}

template <typename Job>
void PlayHistory::runJob(Job job)
{
    // When isKept() is false, every job is skipped and nothing is reported.
    if (!isKept())
        return;
    OffThread::run(m_worker, this, [work = m_work, job = std::move(job)]() mutable {
        Outcome outcome;
        job(*work, outcome);
        return outcome;
    }, [this](const Outcome &outcome) { take(outcome); });
}

void PlayHistory::load()
{
    runJob([](Work &work, Outcome &outcome) {
        // What opening found is told even when the store still serves (set aside, only read).
        outcome.failure = work.store.open();
        // Summaries are read even when opening failed. Their own failure is kept only if opening
        // reported none.
        StoreResult<QHash<GamePrint, PlaySummary>> all = work.store.playSummaries();
        outcome.figures = std::move(all.value);
        if (outcome.failure.ok())
            outcome.failure = all.failure;
    });
}

void PlayHistory::playStarted(qint64 run, const QString &path, const QString &listEntry, const QDateTime &started)
{
    // The catalog is asked here, on the calling thread. Only when the entry is empty or the
    // catalog gives no print does the worker read the ROM itself.
    const std::optional<GamePrint> print = listEntry.isEmpty() ? std::nullopt : m_catalog.print(listEntry);
    runJob([run, path, listEntry, print, started](Work &work, Outcome &outcome) {
        std::optional<GamePrint> found = print;
        if (!found) {
            const RomPrint read = RomPrintReader(work.sevenZip).read(path);
            // A file that is not a ROM, or an empty one, gets no play and no failure; this is only
            // logged.
            if (read.kind != RomPrint::Rom || read.size <= 0) {
                qCInfo(lcHistory).noquote() << "No play kept for" << path << ": its ROM could not be read";
                return;
            }
            found = GamePrint::of(read);
            // A print read from the file is sent back with its entry, so take can note it in the
            // catalog.
            outcome.entry = listEntry;
            outcome.print = found;
        }
        const StoreResult<qint64> begun = work.store.beginPlay(*found, started);
        if (!begun.ok()) {
            outcome.failure = begun.failure;
            return;
        }
        // The store's play id is kept under the run id so playEnded can find it.
        work.plays.insert(run, {begun.value, *found});
        work.readFigures(*found, outcome);
    });
}

void PlayHistory::playEnded(qint64 run, const ProgramWatch::Ending &ending)
{
    runJob([run, ending](Work &work, Outcome &outcome) {
        // An end whose run never began a play is ignored: either no print was found or beginPlay
        // failed.
        if (!work.plays.contains(run))
            return;
        const auto [id, print] = work.plays.take(run);
        // Milliseconds are rounded to the nearest second: 1499 ms gives 1 and 1500 ms gives 2.
        const qint64 seconds = (ending.ran.count() + 500) / 1000;
        const PlayEnd end{ending.bySignal ? PlayEnd::Kind::Signalled : PlayEnd::Kind::Exited, ending.status};
        // A run that ended early has its begun play removed rather than finished, so it counts
        // neither as a play nor as time.
        outcome.failure = ending.early ? work.store.removePlay(id) : work.store.finishPlay(id, seconds, end);
        if (outcome.failure.ok())
            work.readFigures(print, outcome);
    });
}

void PlayHistory::forget(const QList<GamePrint> &prints)
{
    runJob([prints](Work &work, Outcome &outcome) {
        for (const GamePrint &print : prints) {
            // The job stops at the first failure. Prints forgotten before it keep their refreshed
            // figures in the outcome.
            outcome.failure = work.store.forgetPlays(print);
            if (!outcome.failure.ok())
                return;
            work.readFigures(print, outcome);
        }
    });
}

void PlayHistory::readAll(std::function<void(const QHash<GamePrint, PlaySummary> &)> done)
{
    // With no kept store, done runs at once with an empty hash. Otherwise done runs even after a
    // failure, with whatever value came back.
    if (!isKept()) {
        done({});
        return;
    }
    OffThread::run(
        m_worker, this, [work = m_work] { return work->store.playSummaries(); },
        [this, done = std::move(done)](const StoreResult<QHash<GamePrint, PlaySummary>> &all) {
            if (!all.ok())
                Q_EMIT storeFailed(all.failure);
            done(all.value);
        });
}

void PlayHistory::exportTo(const QString &file, const QStringList &entries, const QStringList &headings,
                           std::function<void(const WholeFile::Result &)> done)
{
    readAll([this, file, entries, headings, done = std::move(done)](const QHash<GamePrint, PlaySummary> &all) {
        // Each print's title and file: the folder's first file of it, else the list's entry.
        QHash<GamePrint, QPair<QString, QString>> named;
        for (const QString &entry : entries) {
            const std::optional<GamePrint> print = m_catalog.print(entry);
            // Entries are taken in the given order, so the first entry for a print names it.
            // Prints with no figures are skipped.
            if (!print || !all.contains(*print) || named.contains(*print))
                continue;
            named.insert(*print, {m_catalog.info(entry).title, entry});
        }
        for (const GameInfo &listed : m_catalog.listEntries()) {
            const GamePrint print{listed.romSize, listed.romCrc};
            // Catalog entries name the prints still unnamed, with an empty file. Entries with a
            // negative romSize are skipped.
            if (listed.romSize >= 0 && all.contains(print) && !named.contains(print))
                named.insert(print, {listed.title, QString()});
        }
        QList<GamePrint> prints = all.keys();
        // Newest last start comes first. Ties are ordered by size, then by crc, so the rows have a
        // fixed order.
        std::sort(prints.begin(), prints.end(), [&all](const GamePrint &a, const GamePrint &b) {
            const QDateTime &la = all[a].lastStarted, &lb = all[b].lastStarted;
            if (la != lb)
                return la > lb;
            return a.size != b.size ? a.size < b.size : a.crc < b.crc;
        });
        QList<QStringList> rows{headings};
        for (const GamePrint &print : prints) {
            const PlaySummary &played = all[print];
            const QPair<QString, QString> name = named.value(print);
            // The print column is the size in decimal, a colon and the crc as eight upper-case hex
            // digits. Size 4096 with crc 0x1a2b gives "4096:00001A2B".
            rows << QStringList{name.first, name.second,
                                QStringLiteral("%1:%2").arg(print.size).arg(print.crc, 8, 16, QLatin1Char('0')).toUpper(),
                                QString::number(played.count), QString::number(played.seconds),
                                played.lastStarted.toUTC().toString(Qt::ISODate)};
        }
        // The CSV bytes are built here, before the job is queued. The file is written on the
        // worker after any jobs queued before it.
        OffThread::run(m_worker, this, [file, bytes = csvOf(rows)] { return WholeFile::write(file, bytes); }, done);
    });
}

void PlayHistory::take(const Outcome &outcome)
{
    // Only a print read from the file carries an entry, so only those are noted in the catalog.
    if (outcome.print && !outcome.entry.isEmpty())
        m_catalog.notePrint(outcome.entry, *outcome.print);
    if (!outcome.figures.isEmpty()) {
        for (auto it = outcome.figures.cbegin(); it != outcome.figures.cend(); ++it) {
            // A count of zero means the print has no plays left, so its summary is dropped from
            // the cache.
            if (it.value().count > 0)
                m_summaries.insert(it.key(), it.value());
            else
                m_summaries.remove(it.key());
        }
        Q_EMIT changed();
    }
    if (!outcome.failure.ok()) {
        qCWarning(lcHistory).noquote() << "Game store" << m_file << ":" << englishReason(outcome.failure);
        Q_EMIT storeFailed(outcome.failure);
    }
}

PlaySummary PlayHistory::summary(const GamePrint *prints, qsizetype count) const
{
    PlaySummary total;
    for (qsizetype i = 0; i < count; ++i) {
        const GamePrint &print = prints[i];
        // A print that appears more than once is counted once, so prints A, B, A add A's figures
        // only once.
        if (std::find(prints, prints + i, print) != prints + i)
            continue;
        const auto found = m_summaries.constFind(print);
        // Prints with no cached summary add nothing; a count of 0 returns an empty summary.
        if (found == m_summaries.cend())
            continue;
        total.count += found->count;
        total.seconds += found->seconds;
        if (!total.lastStarted.isValid() || found->lastStarted > total.lastStarted)
            total.lastStarted = found->lastStarted;
    }
    return total;
}
