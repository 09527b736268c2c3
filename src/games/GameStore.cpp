/*
 * Keeps the record of plays and each game's properties in an SQLite file through Qt's QSQLITE
 * driver, with a fresh connection for each call. ensureOpen runs prepare under the mutex until it
 * succeeds. prepare checks the file, sets aside what is not this program's store, makes the schema
 * in one write transaction when the file is new, and records whether the store is writable and its
 * version. Writes go through change or their own transaction and answer m_refusal when the store
 * is only read; reads go through readRows. SQLite errors become a StoreFailure through classify,
 * and englishReason words them.
 */
#include "games/GameStore.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = StoreFailure::Kind;

const QString kDriver = QStringLiteral("QSQLITE");
// "KP26": a valid SQLite file without it (and not empty) is another program's.
constexpr qint64 kApplicationId = 0x4b503236;

// Schema version 1, made in one transaction.
const char *const kSchema[] = {
    "CREATE TABLE plays ("
    " id INTEGER PRIMARY KEY,"
    " size INTEGER NOT NULL,"
    " crc INTEGER NOT NULL,"
    " started INTEGER NOT NULL,"          // UTC, seconds since 1970
    " seconds INTEGER,"                   // NULL while running, or never told
    " ending INTEGER NOT NULL DEFAULT 0," // PlayEnd::Kind
    " code INTEGER NOT NULL DEFAULT 0)",
    // Holds all the summary reads, so summing 100,000 plays never touches the table.
    "CREATE INDEX plays_by_print ON plays (size, crc, started, seconds)",
    "CREATE TABLE properties ("
    " size INTEGER NOT NULL,"
    " crc INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY (size, crc, name)) WITHOUT ROWID",
    "PRAGMA application_id = 1263546934",
    "PRAGMA user_version = 1",
};
static_assert(kApplicationId == 1263546934);
static_assert(GameStore::SchemaVersion == 1, "a new version needs its step from the one before");

StoreFailure failureOf(Kind kind, int systemError = 0)
{
    StoreFailure f;
    f.kind = kind;
    f.systemError = systemError;
    return f;
}

// What SQLite's extended result code (and the errno behind it) means here.
StoreFailure classify(int code, int systemError)
{
    StoreFailure f;
    f.sqliteCode = code;
    // Only the low byte picks the primary code; the full extended code stays in sqliteCode for
    // englishReason.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: f.kind = Kind::Locked; break;
    case SQLITE_READONLY:
        f.kind = Kind::ReadOnly;
        // Only EROFS is kept, so englishReason can tell a read-only file system from a read-only
        // file.
        f.systemError = systemError == EROFS ? EROFS : 0;
        break;
    case SQLITE_FULL:
        f.kind = Kind::DiskFull;
        // A full disk always carries a system error: EDQUOT when the quota ran out, else ENOSPC.
        f.systemError = systemError == EDQUOT ? EDQUOT : ENOSPC;
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: f.kind = Kind::NotADatabase; break;
    case SQLITE_CANTOPEN:
        f.kind = Kind::CannotOpen;
        f.systemError = systemError;
        break;
    case SQLITE_IOERR:
        // An I/O error that the system reports as no space or no quota counts as a full disk.
        f.kind = systemError == ENOSPC || systemError == EDQUOT ? Kind::DiskFull : Kind::Other;
        f.systemError = systemError;
        break;
    default: f.kind = Kind::Other; break;
    }
    return f;
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The driver hands out the raw pointer in a QVariant typed "sqlite3*"; any other type gives
    // null, and keep then goes without the extended code.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(handle.constData());
    return nullptr;
}

// One connection on the calling thread for one call, closed at its end.
class Connection
{
public:
    Connection(const QString &file, bool readOnly, int busyMs)
        : m_name(QStringLiteral("kelpa-store-%1").arg(s_next.fetchAndAddRelaxed(1)))
    {
        m_db = QSqlDatabase::addDatabase(kDriver, m_name);
        m_db.setDatabaseName(file);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs);
        if (readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        m_db.setConnectOptions(options);
        // A failed open is kept; ok() then answers false, and callers check it before using the
        // connection.
        if (!m_db.open())
            keep(m_db.lastError());
    }
    ~Connection()
    {
        m_db.close();
        // The handle is let go before removeDatabase, so no QSqlDatabase still refers to the
        // connection as it is removed.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const { return m_failure.ok(); }
    const StoreFailure &failure() const { return m_failure; }
    QSqlQuery query() const
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        return q;
    }

    bool prepare(QSqlQuery &q, const char *sql)
    {
        // keep always returns false, so this fails whenever q.prepare does, with the error kept.
        return q.prepare(QString::fromLatin1(sql)) || keep(q.lastError());
    }
    bool exec(QSqlQuery &q, const char *sql, const QVariantList &values = {})
    {
        return prepare(q, sql) && execPrepared(q, values);
    }
    bool execPrepared(QSqlQuery &q, const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        return q.exec() || keep(q.lastError());
    }
    bool exec(const char *sql)
    {
        QSqlQuery q = query();
        const bool done = exec(q, sql);
        // The statement's results are let go at once rather than when q goes out of scope.
        q.finish();
        return done;
    }
    // A write takes the lock for writing at once, so the busy timeout covers all its waiting.
    bool begin() { return exec("BEGIN IMMEDIATE"); }
    bool commit()
    {
        if (exec("COMMIT"))
            return true;
        // A failed COMMIT may leave the transaction open; the rollback ends it.
        rollback();
        return false;
    }
    void rollback()
    {
        QSqlQuery q = query();
        // Its own error is not kept: the failure that led here stays the one reported.
        q.exec(QStringLiteral("ROLLBACK"));
    }

private:
    bool keep(const QSqlError &error)
    {
        int code = error.nativeErrorCode().toInt();
        int systemError = 0;
        if (sqlite3 *handle = handleOf(m_db)) {
            const int extended = sqlite3_extended_errcode(handle);
            // Qt's native code may be only the primary one; the handle's extended code replaces it
            // when Qt gave none or the two agree on the low byte. No code at all is taken as a
            // failure to open.
            if (code == 0 || (extended & 0xff) == (code & 0xff))
                code = extended;
            systemError = sqlite3_system_errno(handle);
        }
        m_failure = code != 0 ? classify(code, systemError) : failureOf(Kind::CannotOpen);
        return false;
    }

    static inline QAtomicInteger<quint64> s_next = 0;
    QString m_name;
    QSqlDatabase m_db;
    StoreFailure m_failure;
};

QDateTime utc(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// A play from the columns id, size, crc, started, seconds, ending, code.
Play playAt(const QSqlQuery &q)
{
    Play play;
    play.id = q.value(0).toLongLong();
    // The CRC is bound as a qint64 and read back through quint32, so all 32 bits survive SQLite's
    // signed integers.
    play.print = {q.value(1).toLongLong(), quint32(q.value(2).toLongLong())};
    play.started = utc(q.value(3).toLongLong());
    // A NULL leaves seconds unset: the play is running or its length was never told.
    if (!q.value(4).isNull())
        play.seconds = q.value(4).toLongLong();
    const int ending = q.value(5).toInt();
    // Any stored value other than Exited or Signalled, 0 included, reads as Unknown.
    play.end.kind = ending == int(PlayEnd::Kind::Exited)      ? PlayEnd::Kind::Exited
                    : ending == int(PlayEnd::Kind::Signalled) ? PlayEnd::Kind::Signalled
                                                              : PlayEnd::Kind::Unknown;
    play.end.code = q.value(6).toInt();
    return play;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    // The same device and inode: the same file, whatever its path.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Moves what is at `file` (seen as `seen`) aside, with the journal files SQLite may have left
// beside it, so a fresh store never takes them for its own. Nothing when another launcher
// moved it meanwhile.
std::optional<StoreFailure> setAside(const QString &file, const struct stat &seen)
{
    const QByteArray path = QFile::encodeName(file);
    struct stat now{};
    // Stat again: a path now gone or naming another file means another launcher moved it, and
    // nothing is done.
    if (::stat(path.constData(), &now) != 0 || !sameFile(now, seen))
        return std::nullopt;
    StoreFailure f = failureOf(Kind::NotADatabase);
    const QString base = file + QStringLiteral(".broken-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Tries base, then base-2 up to base-99; RENAME_NOREPLACE never overwrites a kept file, and
    // EEXIST moves on to the next name.
    for (int n = 1; n < 100; ++n) {
        const QString kept = n == 1 ? base : base + QStringLiteral("-%1").arg(n);
        if (::renameat2(AT_FDCWD, path.constData(), AT_FDCWD, QFile::encodeName(kept).constData(),
                        RENAME_NOREPLACE) == 0) {
            f.keptAs = kept;
            break;
        }
        if (errno == EEXIST)
            continue;
        // A file system without that rename: a kept file is never replaced all the same.
        if ((errno == EINVAL || errno == ENOSYS) && !QFileInfo::exists(kept)
            && ::rename(path.constData(), QFile::encodeName(kept).constData()) == 0) {
            f.keptAs = kept;
            break;
        }
        // Any other error ends the attempt with its errno and no keptAs.
        f.systemError = errno;
        return f;
    }
    if (f.keptAs.isEmpty()) {
        // All 99 names were taken: reported as EEXIST.
        f.systemError = EEXIST;
        return f;
    }
    // The journal files follow the main file's kept name; lstat lets a dangling link be moved too,
    // and a failed rename of one is passed over.
    for (const char *companion : {"-journal", "-wal", "-shm"}) {
        const QByteArray from = path + companion;
        struct stat info{};
        if (::lstat(from.constData(), &info) == 0)
            ::rename(from.constData(), QFile::encodeName(f.keptAs + QLatin1String(companion)).constData());
    }
    return f;
}

} // namespace

QString englishReason(const StoreFailure &failure)
{
    const QString system = failure.systemError ? QString::fromLatin1(::strerrordesc_np(failure.systemError))
                                               : QString();
    switch (failure.kind) {
    case Kind::None: return {};
    case Kind::NoDriver: return QStringLiteral("Qt's SQLite driver is not installed");
    case Kind::CannotOpen:
        return system.isEmpty() ? QStringLiteral("the file cannot be opened") : system;
    case Kind::NotADatabase:
        if (!failure.keptAs.isEmpty())
            return QStringLiteral("not a game store: kept as %1, a new store was made").arg(failure.keptAs);
        return system.isEmpty() ? QStringLiteral("the file is damaged or not a game store")
                                : QStringLiteral("not a game store, and it could not be set aside: %1").arg(system);
    case Kind::Locked: return QStringLiteral("another program kept the file busy");
    case Kind::ReadOnly:
        // A read-only file system is named by the system's words; otherwise the file itself is
        // read-only.
        return failure.systemError == EROFS ? system : QStringLiteral("the file is read-only");
    case Kind::DiskFull: return system;
    case Kind::NewerSchema:
        return QStringLiteral("made by a newer program (store version %1): only read").arg(failure.version);
    case Kind::Other: break;
    }
    // Other falls through to SQLite's wording of its code, followed by the system's when there is
    // one.
    const QString sqlite = QString::fromUtf8(sqlite3_errstr(failure.sqliteCode));
    return system.isEmpty() ? sqlite : sqlite + QStringLiteral(": ") + system;
}

GameStore::GameStore(const QString &file, std::chrono::milliseconds busyTimeout)
    : m_file(file)
    , m_busyMs(int(busyTimeout.count()))
{
}

StoreFailure GameStore::open()
{
    StoreFailure unusable;
    // The failure here is thrown away; what the first successful or last failed prepare found is
    // returned instead.
    ensureOpen(&unusable);
    QMutexLocker lock(&m_mutex);
    // Also when the store is usable, this may be a notice of a file set aside or the read-only
    // refusal.
    return m_opening;
}

bool GameStore::ensureOpen(StoreFailure *failure, bool *writable)
{
    // No file name means no store: false, with `failure` left as the caller made it.
    if (m_file.isEmpty())
        return false;
    QMutexLocker lock(&m_mutex);
    // prepare runs again on each call until it opens the store; after that only m_writable is
    // read.
    if (!m_open)
        m_opening = prepare();
    if (!m_open) {
        *failure = m_opening;
        return false;
    }
    if (writable)
        *writable = m_writable;
    return true;
}

// Under m_mutex. Sets m_open when the store can be used, if only read.
StoreFailure GameStore::prepare()
{
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        return failureOf(Kind::NoDriver);
    const QByteArray path = QFile::encodeName(m_file);
    StoreFailure notice;
    // Each round sets one thing aside; more rounds than that mean others are at work too.
    for (int round = 0; round < 4; ++round) {
        struct stat seen{};
        const bool exists = ::stat(path.constData(), &seen) == 0;
        // A stat error other than absence ends the open with its errno.
        if (!exists && errno != ENOENT)
            return failureOf(Kind::CannotOpen, errno);
        // A folder or other non-regular file in the store's place is moved aside, and the round
        // repeated.
        if (exists && !S_ISREG(seen.st_mode)) {
            if (const std::optional<StoreFailure> aside = setAside(m_file, seen)) {
                notice = *aside;
                // It could not be moved: that reason ends the open.
                if (notice.keptAs.isEmpty())
                    return notice;
            }
            continue;
        }
        if (!exists) {
            const QByteArray folder = QFile::encodeName(QFileInfo(m_file).absolutePath());
            std::error_code error;
            std::filesystem::create_directories(folder.constData(), error);
            // The folder is made first, so SQLite can make the file in it.
            if (error)
                return failureOf(Kind::CannotOpen, error.value());
            // SQLite would only say it cannot open the file; the system says why.
            if (::access(folder.constData(), W_OK | X_OK) != 0)
                return failureOf(Kind::CannotOpen, errno);
        }
        // No write bit is read-only even for root, as the other files of the launcher.
        StoreFailure readOnly;
        // A file with no write bit is read-only even for root, before the access check is asked.
        if (exists && !(seen.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
            readOnly = failureOf(Kind::ReadOnly);
        else if (exists && ::access(path.constData(), W_OK) != 0)
            readOnly = failureOf(Kind::ReadOnly, errno == EROFS ? EROFS : 0);

        // A read-only file gets a read-only connection, so SQLite never tries to write it.
        Connection c(m_file, !readOnly.ok(), m_busyMs);
        if (!c.ok())
            return c.failure();
        // Read and, when new, made under the write lock: two launchers starting at once make
        // it once, and neither sees it half made.
        QSqlQuery q = c.query();
        qint64 applicationId = 0;
        int version = 0;
        bool empty = true;
        // A writable file is read under BEGIN IMMEDIATE, a read-only one under a plain BEGIN. Each
        // comma expression stores its value and yields true, so the chain stops at the first
        // failing step.
        const bool read = (readOnly.ok() ? c.begin() : c.exec("BEGIN"))
                          && c.exec(q, "PRAGMA application_id") && q.next() && ((applicationId = q.value(0).toLongLong()), true)
                          && c.exec(q, "PRAGMA user_version") && q.next() && ((version = q.value(0).toInt()), true)
                          && c.exec(q, "SELECT count(*) FROM sqlite_master") && q.next()
                          && ((empty = q.value(0).toLongLong() == 0), true);
        q.finish();
        // NotADatabase is not fatal here: it reaches the check below and the file is set aside.
        if (!read && c.failure().kind != Kind::NotADatabase) {
            c.rollback();
            return c.failure().ok() ? failureOf(Kind::Other) : c.failure();
        }
        // Ours: the file carries the application id, or it is a blank SQLite file with id 0,
        // version 0 and no objects.
        const bool ours = read && (applicationId == kApplicationId || (applicationId == 0 && version == 0 && empty));
        if (!ours) {
            c.rollback();
            // With no stat of the file taken, there is nothing for setAside to compare, so it is
            // reported instead.
            if (!exists)
                return failureOf(Kind::NotADatabase);
            if (const std::optional<StoreFailure> aside = setAside(m_file, seen)) {
                notice = *aside;
                if (notice.keptAs.isEmpty())
                    return notice;
            }
            continue;
        }
        // A newer schema or a read-only file opens for reading only; m_refusal is then what every
        // write answers.
        if (version > SchemaVersion || !readOnly.ok()) {
            c.rollback();
            m_open = true;
            m_writable = false;
            m_version = version;
            if (version > SchemaVersion) {
                m_refusal = failureOf(Kind::NewerSchema);
                m_refusal.version = version;
            } else {
                m_refusal = readOnly;
            }
            return m_refusal;
        }
        // Version 0 here is the blank file: the schema is made inside the same write transaction
        // as the reads.
        if (version < 1) {
            for (const char *statement : kSchema) {
                if (!c.exec(statement)) {
                    c.rollback();
                    return c.failure();
                }
            }
        }
        if (!c.commit())
            return c.failure();
        m_open = true;
        m_writable = true;
        m_version = SchemaVersion;
        // Empty, or the notice of a file set aside in an earlier round.
        return notice;
    }
    // Four rounds without settling: others keep changing the file.
    return notice.ok() ? failureOf(Kind::CannotOpen) : notice;
}

StoreResult<qint64> GameStore::beginPlay(const GamePrint &print, const QDateTime &started)
{
    StoreResult<qint64> result;
    bool writable = false;
    if (!ensureOpen(&result.failure, &writable))
        return result;
    // A store open only for reading answers each write with its refusal.
    if (!writable) {
        result.failure = m_refusal;
        return result;
    }
    Connection c(m_file, false, m_busyMs);
    QSqlQuery q = c.query();
    if (c.ok()
        && c.exec(q, "INSERT INTO plays (size, crc, started) VALUES (?, ?, ?)",
                  {print.size, qint64(print.crc), started.toSecsSinceEpoch()}))
        result.value = q.lastInsertId().toLongLong();
    result.failure = c.failure();
    return result;
}

StoreFailure GameStore::change(const char *sql, const QVariantList &values, bool wanted)
{
    StoreFailure result;
    bool writable = false;
    // With `wanted` false (an id of 0 or less) nothing is written, but the store is still opened
    // and its open failure, if any, returned.
    if (!ensureOpen(&result, &writable) || !wanted)
        return result;
    if (!writable)
        return m_refusal;
    Connection c(m_file, false, m_busyMs);
    QSqlQuery q = c.query();
    if (c.ok())
        c.exec(q, sql, values);
    return c.failure();
}

StoreFailure GameStore::finishPlay(qint64 id, qint64 seconds, const PlayEnd &end)
{
    return change("UPDATE plays SET seconds = ?, ending = ?, code = ? WHERE id = ?",
                  {seconds, int(end.kind), end.code, id}, id > 0);
}

StoreFailure GameStore::removePlay(qint64 id)
{
    return change("DELETE FROM plays WHERE id = ?", {id}, id > 0);
}

// Runs a read of `sql` with `values` bound and hands each row to `row`; a store that could
// not be made reads as empty. A writable store is read through a writable connection: a
// launcher killed midway may have left its journal, and only such a connection rolls it back.
template <typename Row>
static StoreFailure readRows(const QString &file, int busyMs, bool writable, int version,
                             const StoreFailure &refusal, const char *sql, const QVariantList &values, Row row)
{
    // A store never made (a read-only blank file, version 0) has no tables: it reads as empty,
    // with no failure.
    if (version < 1)
        return {};
    // A read-only store is read through a read-only connection.
    Connection c(file, !writable, busyMs);
    QSqlQuery q = c.query();
    if (c.ok() && c.exec(q, sql, values)) {
        while (q.next())
            row(q);
        return {};
    }
    // A newer program's tables may no longer read as this program's.
    return version > GameStore::SchemaVersion && c.failure().kind == StoreFailure::Kind::Other ? refusal
                                                                                               : c.failure();
}

StoreResult<QHash<GamePrint, PlaySummary>> GameStore::playSummaries()
{
    StoreResult<QHash<GamePrint, PlaySummary>> result;
    bool writable = false;
    if (!ensureOpen(&result.failure, &writable))
        return result;
    // coalesce gives 0 for a game none of whose plays has a length; max(started) is its last
    // start.
    result.failure = readRows(m_file, m_busyMs, writable, m_version, m_refusal,
                              "SELECT size, crc, count(*), coalesce(sum(seconds), 0), max(started)"
                              " FROM plays GROUP BY size, crc",
                              {}, [&](const QSqlQuery &q) {
                                  result.value.insert({q.value(0).toLongLong(), quint32(q.value(1).toLongLong())},
                                                      {q.value(2).toLongLong(), q.value(3).toLongLong(),
                                                       utc(q.value(4).toLongLong())});
                              });
    return result;
}

StoreResult<QList<Play>> GameStore::plays(const GamePrint &print)
{
    StoreResult<QList<Play>> result;
    bool writable = false;
    if (!ensureOpen(&result.failure, &writable))
        return result;
    result.failure = readRows(m_file, m_busyMs, writable, m_version, m_refusal,
                              "SELECT id, size, crc, started, seconds, ending, code FROM plays"
                              " WHERE size = ? AND crc = ? ORDER BY started DESC, id DESC",
                              {print.size, qint64(print.crc)},
                              [&](const QSqlQuery &q) { result.value.append(playAt(q)); });
    return result;
}

StoreResult<QList<Play>> GameStore::allPlays()
{
    StoreResult<QList<Play>> result;
    bool writable = false;
    if (!ensureOpen(&result.failure, &writable))
        return result;
    result.failure = readRows(m_file, m_busyMs, writable, m_version, m_refusal,
                              "SELECT id, size, crc, started, seconds, ending, code FROM plays"
                              " ORDER BY started, id",
                              {}, [&](const QSqlQuery &q) { result.value.append(playAt(q)); });
    return result;
}

StoreFailure GameStore::forgetPlays(const GamePrint &print)
{
    // Every play of the print is removed; no id is needed, so this always runs.
    return change("DELETE FROM plays WHERE size = ? AND crc = ?", {print.size, qint64(print.crc)});
}

StoreResult<QMap<QString, QString>> GameStore::properties(const GamePrint &print)
{
    StoreResult<QMap<QString, QString>> result;
    bool writable = false;
    if (!ensureOpen(&result.failure, &writable))
        return result;
    result.failure = readRows(m_file, m_busyMs, writable, m_version, m_refusal,
                              "SELECT name, value FROM properties WHERE size = ? AND crc = ?",
                              {print.size, qint64(print.crc)}, [&](const QSqlQuery &q) {
                                  result.value.insert(q.value(0).toString(), q.value(1).toString());
                              });
    return result;
}

StoreResult<QHash<GamePrint, QMap<QString, QString>>> GameStore::allProperties()
{
    StoreResult<QHash<GamePrint, QMap<QString, QString>>> result;
    bool writable = false;
    if (!ensureOpen(&result.failure, &writable))
        return result;
    result.failure = readRows(m_file, m_busyMs, writable, m_version, m_refusal,
                              "SELECT size, crc, name, value FROM properties", {}, [&](const QSqlQuery &q) {
                                  const GamePrint print{q.value(0).toLongLong(), quint32(q.value(1).toLongLong())};
                                  // operator[] makes a game's map on its first row.
                                  result.value[print].insert(q.value(2).toString(), q.value(3).toString());
                              });
    return result;
}

StoreFailure GameStore::setProperties(const GamePrint &print, const QMap<QString, QString> &properties)
{
    StoreFailure result;
    bool writable = false;
    if (!ensureOpen(&result, &writable))
        return result;
    if (!writable)
        return m_refusal;
    Connection c(m_file, false, m_busyMs);
    if (!c.ok() || !c.begin())
        return c.failure();
    QSqlQuery q = c.query();
    // A game's properties are replaced as a whole in one transaction: the old rows deleted, the
    // new ones inserted through one prepared statement. An empty map only clears them.
    bool done = c.exec(q, "DELETE FROM properties WHERE size = ? AND crc = ?", {print.size, qint64(print.crc)});
    if (done && !properties.isEmpty()) {
        done = c.prepare(q, "INSERT INTO properties (size, crc, name, value) VALUES (?, ?, ?, ?)");
        for (auto it = properties.cbegin(); done && it != properties.cend(); ++it)
            done = c.execPrepared(q, {print.size, qint64(print.crc), it.key(), it.value()});
    }
    q.finish();
    if (!done) {
        c.rollback();
        return c.failure();
    }
    // commit rolls back on its own failure, so the kept failure is all that is left to return.
    c.commit();
    return c.failure();
}
