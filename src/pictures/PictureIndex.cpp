/*
 * Keeps a per-folder cache, under one mutex, that maps folded base names to picture file names
 * ordered by the rank of their ending. find() stats the folder and reads the directory again,
 * counting the read, when the entry is missing, unsettled or stamped with another time. An entry
 * read within kSettleNs of the folder's change stays unsettled.
 */
#include "pictures/PictureIndex.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include "pictures/PictureLog.h"
#include "pictures/PictureNames.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPictures, "kelpa.pictures")

const QStringList &PictureIndex::endings()
{
    static const QStringList list{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                  QStringLiteral("bmp")};
    return list;
}

namespace {

// Coarser than any file system's clock.
constexpr qint64 kSettleNs = 200 * 1000 * 1000;

// The folder's modification time in nanoseconds; -1 when it is no folder.
qint64 folderTime(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return -1;
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

qint64 nowNs()
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

PictureIndex::Folder PictureIndex::read(const QString &path)
{
    Folder folder;
    QHash<QString, QList<QPair<int, QString>>> found;
    // Names only: the entries are not followed, so a link loop costs nothing here.
    QDirIterator it(path, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString name = it.nextFileInfo().fileName();
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // Skips names without a dot and names that start with one, such as ".png", whose base
        // would be empty.
        if (dot <= 0)
            continue;
        // The ending's index in endings() is its rank, so png sorts before jpg, and -1 means the
        // file is not a picture.
        const int rank = int(endings().indexOf(PictureNames::folded(name.mid(dot + 1))));
        if (rank < 0)
            continue;
        found[PictureNames::folded(name.left(dot))].append({rank, name});
    }
    for (auto i = found.begin(); i != found.end(); ++i) {
        // Pairs sort by rank and, when ranks are equal, by file name.
        std::sort(i->begin(), i->end());
        QStringList names;
        for (const auto &[rank, name] : std::as_const(*i))
            names << name;
        folder.files.insert(i.key(), names);
    }
    return folder;
}

QStringList PictureIndex::find(const QString &folder, const QString &foldedName)
{
    if (folder.isEmpty())
        return {};
    const qint64 modified = folderTime(folder);
    QMutexLocker lock(&m_mutex);
    auto it = m_folders.find(folder);
    // The folder is read again when it was never looked up, was read too soon after a change, or
    // has another time, including going from missing (-1) to present.
    if (it == m_folders.end() || !it->settled || it->modified != modified) {
        const qint64 readAt = nowNs();
        Folder fresh;
        if (modified >= 0) {
            // This is logged only when the time differs from the cached one, so an unsettled
            // folder that is read repeatedly does not repeat the message.
            if (::access(QFile::encodeName(folder).constData(), R_OK | X_OK) != 0
                && (it == m_folders.end() || it->modified != modified))
                qCInfo(lcPictures).noquote() << "Picture folder not readable:" << folder;
            fresh = read(folder);
        }
        fresh.modified = modified;
        // For example, a change at 1.0 s read at 1.1 s is 100 ms apart, not over 200 ms, so the
        // next lookup reads again. A missing folder counts as settled.
        fresh.settled = modified < 0 || readAt - modified > kSettleNs;
        ++m_reads;
        it = m_folders.insert(folder, fresh);
    }
    QStringList paths;
    for (const QString &name : it->files.value(foldedName))
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

void PictureIndex::forgetAll()
{
    QMutexLocker lock(&m_mutex);
    m_folders.clear();
}

int PictureIndex::readCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_reads;
}
