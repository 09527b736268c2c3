/*
 * Catches the screenshot z26 saved during one game. gameStarting notes the screenshot names
 * already in the z26 folder as a Run in m_runs; gameEnded takes that Run out and keepNewest finds
 * the newest file not in it, turns it into a PNG named after the game in the snapshot folder, and
 * emits snapshotKept. Nothing is kept when the start recorded no Run.
 */
#include "launcher/ScreenshotCatch.h"

#include "pictures/PictureLog.h"
#include "platform/WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>


ScreenshotCatch::ScreenshotCatch(const QString &snapshotsFolder, QObject *parent)
    : QObject(parent)
    , m_snapshots(snapshotsFolder)
{
}

QSet<QString> ScreenshotCatch::screenshotsIn(const QString &folder)
{
    // Only z26_ with digits and .bmp, in any case; hidden files are listed too.
    static const QRegularExpression name(QStringLiteral("^z26_\\d+\\.bmp$"), QRegularExpression::CaseInsensitiveOption);
    QSet<QString> found;
    for (const QString &file : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (name.match(file).hasMatch())
            found.insert(file);
    }
    return found;
}

void ScreenshotCatch::gameStarting(const QString &entry, const QString &z26Folder, const Z26Release &release)
{
    // A run of the same entry that never ended is dropped, so this start's list of earlier
    // screenshots is the one used.
    m_runs.removeIf([&entry](const Run &run) { return run.entry == entry; });
    // Only 2.x and 3.x save screenshots where they run.
    const bool saves = release.family >= Z26Release::V204 && release.family <= Z26Release::V300;
    // No run is kept for other releases, an empty entry or no snapshot folder; gameEnded then
    // finds nothing.
    if (!saves || entry.isEmpty() || m_snapshots.isEmpty())
        return;
    m_runs.append(Run{entry, z26Folder, screenshotsIn(z26Folder)});
}

void ScreenshotCatch::gameEnded(const QString &entry)
{
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        if (m_runs.at(i).entry == entry) {
            // The run leaves the list before it is handled, so a second end of the same entry does
            // nothing.
            keepNewest(m_runs.takeAt(i));
            return;
        }
    }
}

namespace {

// The number of z26_NNNN.bmp; past 9999 it takes a fifth digit, so names do not sort by it.
qint64 screenshotNumber(const QString &name)
{
    // Skips "z26_" and ".bmp", four characters each: "z26_0012.bmp" gives "0012", which is 12.
    return QStringView(name).mid(4, name.size() - 8).toLongLong();
}

} // namespace

void ScreenshotCatch::keepNewest(const Run &run)
{
    QFileInfo newest;
    for (const QString &name : screenshotsIn(run.folder)) {
        if (run.before.contains(name))
            continue;
        const QFileInfo file(run.folder + QLatin1Char('/') + name);
        // Within one time stamp (a FAT folder's clock ticks every 2 s) the higher number is
        // the later one: z26 counts up within a run.
        if (!newest.exists() || file.lastModified() > newest.lastModified()
            || (file.lastModified() == newest.lastModified()
                && screenshotNumber(name) > screenshotNumber(newest.fileName())))
            newest = file;
    }
    // No screenshot new since the start: nothing kept, no signal.
    if (!newest.exists())
        return;
    QImageReader reader(newest.filePath());
    const QImage image = reader.read();
    // A file that does not read as an image is logged and left; no signal.
    if (image.isNull()) {
        qCWarning(lcPictures).noquote() << "Screenshot not kept:" << newest.filePath() << "-" << reader.errorString();
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // completeBaseName drops only the last suffix: "roms/Pitfall.a26" gives "Pitfall.png".
    const QString target = m_snapshots + QLatin1Char('/') + QFileInfo(run.entry).completeBaseName() + QStringLiteral(".png");
    QDir().mkpath(m_snapshots);
    const WholeFile::Result written = WholeFile::write(target, png);
    // A failed write is logged with its reason and sends no signal.
    if (!written.ok()) {
        qCWarning(lcPictures).noquote() << "Screenshot not kept:" << target << "-" << WholeFile::reason(written);
        return;
    }
    qCInfo(lcPictures).noquote() << "Snapshot of" << run.entry << "kept from" << newest.filePath() << "in" << target;
    Q_EMIT snapshotKept(run.entry, target);
}
