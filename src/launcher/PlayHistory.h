#pragma once
// The window's side of the plays kept in the game store (games/GameStore.h): each z26 run is
// recorded by the print of the ROM it starts, and every game's figures (count, time played,
// last start) are held here for the views, the tooltips and the details pane.
//
// Every call of the store runs on one worker of its own, in the order asked (a store change
// waits for the disk's syncs, about 50 ms a play), and what it found comes back to the
// window's thread: the figures of the game concerned, or why the store failed (storeFailed;
// the window tells it). The window's thread never waits on the store. The history is read
// once at start, beside the catalogue (load).
//
// A play is begun when z26 starts (started, its length unknown) and finished when it ends,
// with its length by the launch watch's clock and how it ended; a z26 that ended in its first
// seconds with an error or a signal (GameLaunch's early end) is taken back: it was no play. A
// z26 still running when the launcher closes stays begun; nothing waits for it.
//
// The print of a game file is the catalogue's; one not read yet (no software list, or before
// identification) is read on the worker for a play, and the catalogue told.
// Without a store file (a launcher without settings) nothing is kept and no figures are shown.
// The store is the window's one GameStore, which GameStarter uses too for the properties.

#include "games/GameStore.h"
#include "platform/OffThread.h"
#include "platform/ProgramWatch.h"
#include "platform/WholeFile.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

class GameCatalog;

class PlayHistory : public QObject
{
    Q_OBJECT
public:
    // `store`: the window's game store (its file empty for none); `sevenZip`: reads a 7z game's
    // print.
    PlayHistory(std::shared_ptr<GameStore> store, GameCatalog &catalog, const QString &sevenZip,
                QObject *parent = nullptr);
    ~PlayHistory() override;

    // False without a store file: nothing is recorded and nothing is said of plays.
    bool isKept() const { return !m_file.isEmpty(); }
    QString file() const { return m_file; }

    // Opens the store and reads every game's figures, off the window's thread; changed() once
    // they are in.
    void load();

    // z26 `run` started for the game file `path`, which is `listEntry` of the ROM folder (empty
    // for a file from elsewhere).
    void playStarted(qint64 run, const QString &path, const QString &listEntry,
                     const QDateTime &started = QDateTime::currentDateTimeUtc());
    void playEnded(qint64 run, const ProgramWatch::Ending &ending);
    // Forgets every play of these prints.
    void forget(const QList<GamePrint> &prints);
    // Every game's figures as the store holds them now (another launcher may have added some),
    // read off the window's thread; `done` gets them on this object's thread.
    void readAll(std::function<void(const QHash<GamePrint, PlaySummary> &)> done);

    // Writes every game played to `file` as CSV, through WholeFile, off the window's thread:
    // `headings`, then a row per game, the latest played first: title (the software list's),
    // file (the first of `entries`, the ROM folder's games, that holds it), print (size and
    // CRC32, "4096:1A2B3C4D"), plays, seconds played, last start (UTC, ISO 8601). `done` gets
    // how the write went.
    void exportTo(const QString &file, const QStringList &entries, const QStringList &headings,
                  std::function<void(const WholeFile::Result &)> done);

    const QHash<GamePrint, PlaySummary> &summaries() const { return m_summaries; }
    PlaySummary summary(const GamePrint &print) const { return m_summaries.value(print); }
    // The figures of several prints together (a game's versions): each print once.
    PlaySummary summary(const QList<GamePrint> &prints) const { return summary(prints.constData(), prints.size()); }
    PlaySummary summary(const GamePrint *prints, qsizetype count) const;

Q_SIGNALS:
    // The figures of some games changed.
    void changed();
    // The store could not do what was asked, or opening it found what the player is to be
    // told (see GameStore::open).
    void storeFailed(const StoreFailure &failure);

private:
    struct Work;
    struct Outcome
    {
        QHash<GamePrint, PlaySummary> figures; // the prints concerned, read again
        QString entry;                          // a list entry, and the print read for it
        std::optional<GamePrint> print;
        StoreFailure failure;
    };
    void take(const Outcome &outcome);
    template <typename Job>
    void runJob(Job job);

    const QString m_file;
    GameCatalog &m_catalog;
    std::shared_ptr<Work> m_work; // the worker's alone
    QThreadPool m_worker;
    QHash<GamePrint, PlaySummary> m_summaries;
};
