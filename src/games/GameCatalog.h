#pragma once
// What the launcher knows of the games of the ROM folder, found in the background.
//
// A worker (OffThread.h; one thread, low priority) reads the software list once
// (SoftwareListPlaces.h), then, for each identify(), takes each file's ROM print from the cache
// when the file is unchanged, else reads it (RomPrint.h), and looks the print up in the list.
// Known games come back to this object's thread in batches (every 50 ms at most) through
// identified(), and the ROM prints of every file read, known or not, through printsRead();
// finished() ends a run, after which the cache file holds the folder's prints. A
// new identify() stops the run under way, and nothing of it comes back. The window's thread
// never waits on files, 7-Zip or the list.
//
// No list at all: one line in the log, no titles, and the files are not read.

#include "games/GameInfo.h"
#include "games/GameStore.h"
#include "platform/OffThread.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <memory>
#include <optional>

class GameCatalog : public QObject
{
    Q_OBJECT
public:
    struct Sources
    {
        QStringList softwareLists; // candidates in order (softwareListCandidates)
        QString cacheFile;         // empty: nothing kept between runs
        QString sevenZip;          // the 7-Zip program; empty: 7z games stay unknown
    };

    explicit GameCatalog(const Sources &sources, QObject *parent = nullptr);
    ~GameCatalog() override;

    // Identifies `entries` (file names) of `folder`. What was known of this folder stays
    // known meanwhile; another folder starts from nothing.
    void identify(const QString &folder, const QStringList &entries);
    bool isBusy() const { return m_busy; }

    // What is known of `entry`; an empty GameInfo when nothing is.
    GameInfo info(const QString &entry) const { return m_known.value(entry); }
    // What a filter over the game list matches for `entry` besides its name: title, publisher.
    QStringList matchTexts(const QString &entry) const { return info(entry).matchTexts(); }
    qsizetype knownCount() const { return m_known.size(); }
    // A print read elsewhere (for a play) of `entry` of the folder identified, known until the
    // run under way or the next one ends without it (as without a software list, when files
    // are not read).
    void notePrint(const QString &entry, const GamePrint &print);
    // The print of the ROM `entry` starts, known to the list or not, once read; nothing before,
    // or for a file without a ROM.
    std::optional<GamePrint> print(const QString &entry) const
    {
        const auto found = m_prints.constFind(entry);
        return found == m_prints.cend() ? std::nullopt : std::optional<GamePrint>(*found);
    }
    // Every entry of the software list, once it has been read; empty without a list.
    const QList<GameInfo> &listEntries() const { return m_listEntries; }

Q_SIGNALS:
    // What is known of these entries changed.
    void identified(const QStringList &entries);
    // These entries' prints were read, or are no longer known.
    void printsRead(const QStringList &entries);
    // The run started by the last identify() has ended.
    void finished();

private:
    struct Work;
    struct Batch
    {
        QList<QPair<QString, GameInfo>> known;
        QList<QPair<QString, GamePrint>> prints;
        bool isEmpty() const { return known.isEmpty() && prints.isEmpty(); }
    };
    void takeBatch(const Batch &batch);
    void takeEnd();

    std::shared_ptr<Work> m_work; // the worker's alone
    QThreadPool m_worker;
    OffThreadJob m_job;
    bool m_busy = false;
    QString m_folder;
    QHash<QString, GameInfo> m_known;
    QHash<QString, GameInfo> m_incoming; // this run's, which become m_known at its end
    QHash<QString, GamePrint> m_prints;
    QHash<QString, GamePrint> m_incomingPrints;
    QList<GameInfo> m_listEntries;
};
