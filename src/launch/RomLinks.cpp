/*
 * Gives each launch a private folder with a link (or copy) of the ROM in it, and removes those
 * folders when they are no longer needed. hand() makes the folder with makeFolder and holds it in
 * m_pending; started() moves it into m_byProcess under z26's process id, ended() removes it, and
 * discard() removes a pending one whose z26 never started. The destructor removes both kinds.
 * Building the object sweeps the places for folders left by launchers that no longer run;
 * setPlaces does not sweep.
 */
#include "launch/RomLinks.h"

#include "platform/Files.h"
#include "z26/PathHints.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// A place gets another try only when mkdtemp's random letters spell a hint; after 16 such names
// the next place is tried.
constexpr int kTriesPerPlace = 16;
// What a folder's path may take of z26's 255 bytes, so that a game's name keeps some room.
constexpr int kFolderBytes = kZ26PathBytes - 64;

// With process id 4321 this gives "kelpa2600-4321-"; mkdtemp adds six letters, which is the shape
// removeLeftovers matches.
QString prefix()
{
    return QStringLiteral("kelpa2600-%1-").arg(QCoreApplication::applicationPid());
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool processGone(qint64 pid)
{
    // Signal 0 sends nothing and only checks the process. ESRCH alone counts as gone: EPERM (a
    // living process of another user) keeps its folder, and an id of 0 or below is never gone.
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

RomLinks::RomLinks(const QStringList &places)
    : m_places(places)
{
    removeLeftovers(m_places);
}

RomLinks::~RomLinks()
{
    // Pending first, then every folder still held for a started z26.
    discard();
    for (const QString &folder : std::as_const(m_byProcess))
        Files::removeTree(folder);
}

QStringList RomLinks::defaultPlaces()
{
    QStringList places;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The order sets preference. An unset XDG_RUNTIME_DIR is empty and skipped, relative paths are
    // skipped, and a place already listed after cleaning is not added twice.
    for (const QString &place : {runtime, QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp")}) {
        const QString clean = QDir::cleanPath(place);
        if (!place.isEmpty() && QDir::isAbsolutePath(clean) && !places.contains(clean))
            places << clean;
    }
    return places;
}

void RomLinks::removeLeftovers(const QStringList &places)
{
    // The process id is captured for processGone, and exactly six letters or digits match
    // mkdtemp's XXXXXX.
    static const QRegularExpression name(QStringLiteral("^kelpa2600-(\\d+)-[A-Za-z0-9]{6}$"));
    for (const QString &place : places) {
        const QByteArray path = QFile::encodeName(place);
        DIR *dir = ::opendir(path.constData());
        if (!dir)
            continue;
        QStringList gone;
        while (const dirent *entry = ::readdir(dir)) {
            const QRegularExpressionMatch match = name.match(QFile::decodeName(entry->d_name));
            if (!match.hasMatch() || !processGone(match.captured(1).toLongLong()))
                continue;
            // A shared folder (/tmp) holds other users' folders of the same name.
            struct stat info{};
            // AT_SYMLINK_NOFOLLOW judges a link of that name by itself, not by its target, so only
            // a real folder owned by this user is removed.
            if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode)
                && info.st_uid == ::getuid())
                gone << place + QLatin1Char('/') + QFile::decodeName(entry->d_name);
        }
        ::closedir(dir);
        // Removal waits until the listing is closed, so the folder is not changed while readdir
        // walks it.
        for (const QString &folder : std::as_const(gone))
            Files::removeTree(folder);
    }
}

QString RomLinks::makeFolder(Failure *failure) const
{
    QStringList unclean;
    for (const QString &place : m_places) {
        const QString base = place + QLatin1Char('/') + prefix();
        // The 6 counts the XXXXXX still to come; a place too long or carrying a hint is listed for
        // the NoCleanPlace report.
        if (carriesPathHints(base) || base.toUtf8().size() + 6 > kFolderBytes) {
            unclean << place;
            continue;
        }
        for (int attempt = 0; attempt < kTriesPerPlace; ++attempt) {
            QByteArray name = QFile::encodeName(base + QStringLiteral("XXXXXX"));
            // A failed mkdtemp records why and gives up this place only; the next place is still
            // tried.
            if (!::mkdtemp(name.data())) {
                *failure = {Failure::NotMade, place, systemError(errno)};
                break;
            }
            const QString folder = QFile::decodeName(name);
            if (!carriesPathHints(folder))
                return folder;
            ::rmdir(name.constData());
        }
    }
    // A NotMade from mkdtemp wins over NoCleanPlace. When every place was usable but each of its
    // tries spelled a hint, the list of places is empty.
    if (failure->detail.isEmpty())
        *failure = {Failure::NoCleanPlace, unclean.join(QStringLiteral(", ")), {}};
    return QString();
}

QString RomLinks::hand(const QString &rom, Z26Release::Family family, Failure *failure)
{
    // Any folder from an earlier hand() that was never started goes first, and the failure is
    // reset.
    discard();
    *failure = Failure{};
    // No game (a launch with no entry): z26 gets the folder as it always has, and finds nothing.
    const QString romName = QFileInfo(rom).fileName();
    if (romName.isEmpty())
        return rom;
    const QString folder = makeFolder(failure);
    if (folder.isEmpty())
        return QString();
    // Held as pending before the link is made, so discard() removes it when both link and copy
    // fail.
    m_pending = folder;

    // z26FileName is given the bytes the folder and its slash take: a folder of 30 bytes passes
    // 31.
    const QString name = z26FileName(romName, family, int(folder.toUtf8().size()) + 1);
    const QString handed = folder + QLatin1Char('/') + name;
    if (::symlink(QFile::encodeName(rom).constData(), QFile::encodeName(handed).constData()) == 0)
        return handed;
    // The link's reason is kept before QFile::copy, which can change errno; a copy is the way out
    // where no link can be made.
    const QString linkError = systemError(errno);
    QFile copy(rom);
    if (copy.copy(handed))
        return handed;
    *failure = {Failure::NotMade, QFileInfo(folder).path(), linkError + QStringLiteral("; ") + copy.errorString()};
    discard();
    return QString();
}

void RomLinks::started(qint64 pid)
{
    // std::exchange empties m_pending, so a later discard() cannot remove the folder a running z26
    // reads.
    if (!m_pending.isEmpty())
        m_byProcess.insert(pid, std::exchange(m_pending, QString()));
}

void RomLinks::ended(qint64 pid)
{
    // take() also drops the entry; an unknown process id gives an empty string and nothing is
    // removed.
    const QString folder = m_byProcess.take(pid);
    if (!folder.isEmpty())
        Files::removeTree(folder);
}

void RomLinks::discard()
{
    if (!m_pending.isEmpty())
        Files::removeTree(std::exchange(m_pending, QString()));
}
