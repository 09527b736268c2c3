#pragma once
// What the launcher keeps per game, keyed by the print of the ROM a launch starts (its size and
// CRC32, as the catalogue reads them: games/RomPrint.h): the game's properties and its plays.
// One SQLite file, through Qt SQL, that several launchers may use at once:
//  - every change is one transaction: a launcher killed midway leaves the last committed state,
//    and two launchers adding at once both keep what they added;
//  - a launcher that finds the file busy waits (the busy timeout) before it gives up;
//  - the rollback journal, not WAL: a store in a read-only folder can still be read, two
//    processes need no shared memory, and a closed store is one file;
//  - the schema's version is PRAGMA user_version (and application_id marks the file as ours);
//    a file of a newer version than this program knows is only read.
// A file in the store's place that is not a store of ours (not SQLite, damaged, another
// program's database, a folder) is renamed aside to "<file>.broken-<yyyyMMdd-hhmmss>", never
// deleted, and a fresh store is made in its place.
//
// Making the object does nothing: the file is opened by the first call, from whatever thread
// makes it. Each call opens its own connection on the calling thread and closes it again, so
// the window's thread and a worker never share one (a Qt SQL connection belongs to its
// thread). Opening, the summaries and the export are meant to run off the window's thread
// (platform/OffThread), and so are changes where a pause matters: each waits for the disk's
// syncs (about 25 ms a change on a busy disk; bench/store). Failures are values; the window
// words them (widgets/NotSaved).

#include "games/RomPrint.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <chrono>
#include <optional>

// The key of a game in the store: the size and CRC32 of its ROM.
struct GamePrint
{
    qint64 size = 0;
    quint32 crc = 0;

    static GamePrint of(const RomPrint &print) { return {print.size, print.crc}; }
    bool operator==(const GamePrint &) const = default;
};

inline size_t qHash(const GamePrint &print, size_t seed = 0)
{
    return qHashMulti(seed, print.size, print.crc);
}

// Why the store could not do what was asked, or what opening it found.
struct StoreFailure
{
    enum class Kind {
        None,
        NoDriver,     // Qt's SQLite driver is not installed
        CannotOpen,   // the file (or its folder) cannot be opened or made
        NotADatabase, // not a store of ours, or damaged; see keptAs
        Locked,       // another program held it longer than the busy timeout
        ReadOnly,     // the file or its file system takes no changes; it is still read
        DiskFull,     // no space (or quota) left; nothing was changed
        NewerSchema,  // made by a newer program (version); it is only read
        Other,        // any other SQLite failure (sqliteCode)
    };
    Kind kind = Kind::None;
    int systemError = 0; // the errno, where known
    int sqliteCode = 0;  // SQLite's extended result code, where known
    int version = 0;     // NewerSchema: the file's schema version
    QString keptAs;      // NotADatabase: where the file was moved; empty when it could not be

    bool ok() const { return kind == Kind::None; }
};

// For logs and messages on stderr: "the file is read-only", "database is locked"...
QString englishReason(const StoreFailure &failure);

template <typename T>
struct StoreResult
{
    T value{};
    StoreFailure failure = {};

    bool ok() const { return failure.ok(); }
};

// How a play ended.
struct PlayEnd
{
    enum class Kind { Unknown, Exited, Signalled }; // Unknown: still running, or never told
    Kind kind = Kind::Unknown;
    int code = 0; // the exit code or the signal's number

    bool operator==(const PlayEnd &) const = default;
};

struct Play
{
    qint64 id = 0;
    GamePrint print;
    QDateTime started;             // UTC, to the second
    std::optional<qint64> seconds; // nothing while running, or when its length is unknown
    PlayEnd end;

    bool operator==(const Play &) const = default;
};

struct PlaySummary
{
    qint64 count = 0;
    qint64 seconds = 0;    // of the plays whose length is known
    QDateTime lastStarted; // UTC
};

class GameStore
{
public:
    static constexpr int SchemaVersion = 1;

    // An empty `file` keeps nothing (a launcher without settings): reads give nothing, changes
    // are dropped, and no call fails.
    explicit GameStore(const QString &file,
                       std::chrono::milliseconds busyTimeout = std::chrono::seconds(5));
    GameStore(const GameStore &) = delete;
    GameStore &operator=(const GameStore &) = delete;

    QString file() const { return m_file; }

    // Opens the store: makes it (and its folder) when missing, brings its schema up to this
    // program's, sets a broken file aside. Every call does this first when it is not done; a
    // failed opening is tried again by the next call. What it gives is what the player is to
    // be told once: ok, or why the store is only read (ReadOnly, NewerSchema), was made anew
    // (NotADatabase with keptAs), or cannot be used.
    StoreFailure open();

    // Plays. A play begun is "started, length unknown" until it is finished.
    StoreResult<qint64> beginPlay(const GamePrint &print,
                                  const QDateTime &started = QDateTime::currentDateTimeUtc());
    StoreFailure finishPlay(qint64 id, qint64 seconds, const PlayEnd &end);
    // Takes back a play begun that turned out to be none (z26 failed at once).
    StoreFailure removePlay(qint64 id);
    // Count, known seconds and last start of every print played, in one pass.
    StoreResult<QHash<GamePrint, PlaySummary>> playSummaries();
    // Newest first.
    StoreResult<QList<Play>> plays(const GamePrint &print);
    StoreFailure forgetPlays(const GamePrint &print);
    // Every play, oldest first, for an export.
    StoreResult<QList<Play>> allPlays();

    // Properties: a game's settings by name, only those that differ from "Automatic".
    StoreResult<QMap<QString, QString>> properties(const GamePrint &print);
    // Every print that has properties, with them, in one read.
    StoreResult<QHash<GamePrint, QMap<QString, QString>>> allProperties();
    // Replaces the game's whole map in one transaction; an empty map removes it.
    StoreFailure setProperties(const GamePrint &print, const QMap<QString, QString> &properties);

private:
    // Opens when not open; the failure is set when the store cannot be used at all.
    bool ensureOpen(StoreFailure *failure, bool *writable = nullptr);
    StoreFailure prepare();
    // One statement that changes the store, refused while it is read-only; with `wanted` false
    // the store is opened and nothing changed.
    StoreFailure change(const char *sql, const QVariantList &values, bool wanted = true);

    const QString m_file;
    const int m_busyMs;
    QMutex m_mutex;
    bool m_open = false;
    bool m_writable = false;
    int m_version = 0; // of the file as opened; 0: an empty store that could not be made
    StoreFailure m_opening; // what the last opening found
    StoreFailure m_refusal; // why changes are refused, when the store is only read
};
