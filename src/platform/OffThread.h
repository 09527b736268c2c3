#pragma once
// The one way work leaves the window's thread: a function runs on a thread pool, and what it
// returns, or reports on its way, comes back to a receiver's thread as plain calls, through a
// QFutureWatcher. The thread that starts the work never waits for it, and never runs its
// events from inside a piece of work.
//
// No call comes once the receiver has been destroyed or the job cancelled. The work itself
// runs to its end, or stops early when it sees its QPromise cancelled; a QThreadPool waits
// for its work when it is destroyed.

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

// A job started by OffThread::run or runReporting, as its owner keeps it.
class OffThreadJob
{
public:
    OffThreadJob() = default;
    explicit OffThreadJob(QFutureWatcherBase *watcher) : m_watcher(watcher) {}

    // No call of the job comes after this; its work sees the QPromise cancelled. Nothing
    // happens for a job that has ended or was never started.
    void cancel()
    {
        QFutureWatcherBase *watcher = m_watcher.data();
        m_watcher.clear();
        if (!watcher)
            return;
        // Calls already on their way to the receiver's thread go nowhere.
        watcher->disconnect();
        watcher->cancel();
        watcher->deleteLater();
    }

private:
    QPointer<QFutureWatcherBase> m_watcher;
};

namespace OffThread {

// Runs `work()` on `pool`, then `done(result)` on `receiver`'s thread (`done()` when the work
// returns nothing).
template <typename Work, typename Done>
OffThreadJob run(QThreadPool &pool, QObject *receiver, Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    auto promise = std::make_shared<QPromise<Result>>();
    auto *watcher = new QFutureWatcher<Result>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                     [watcher, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         if constexpr (std::is_void_v<Result>)
                             done();
                         else
                             done(watcher->result());
                     });
    watcher->setFuture(promise->future());
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            promise->addResult(work());
        promise->finish();
    });
    return OffThreadJob(watcher);
}

// Runs `work(promise)` on `pool`, a QPromise<Report> the work adds its reports to (and asks
// whether it was cancelled); each report reaches `reported(report)` on `receiver`'s thread, in
// order, and `done()` comes after the last.
template <typename Report, typename Work, typename Reported, typename Done>
OffThreadJob runReporting(QThreadPool &pool, QObject *receiver, Work work, Reported reported, Done done)
{
    auto promise = std::make_shared<QPromise<Report>>();
    auto *watcher = new QFutureWatcher<Report>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::resultsReadyAt, receiver,
                     [watcher, reported = std::move(reported)](int begin, int end) mutable {
                         for (int i = begin; i < end; ++i)
                             reported(watcher->resultAt(i));
                     });
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                     [watcher, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         done();
                     });
    watcher->setFuture(promise->future());
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        work(*promise);
        promise->finish();
    });
    return OffThreadJob(watcher);
}

} // namespace OffThread
