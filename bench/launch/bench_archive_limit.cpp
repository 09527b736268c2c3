// A zip that is no game (a zip bomb): time from start() to the launch's failure and the bytes
// left in the extraction folder. Usage: bench_archive_limit archive.zip
// Make the archive with: truncate -s 3000M Game.bin && zip -9 bomb.zip Game.bin

#include "launch/GameLaunch.h"
#include "NoQuestions.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

qint64 bytesBelow(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_archive_limit archive.zip\n");
        return 2;
    }
    const QFileInfo archive(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dir;
    const QString z26Dir = dir.filePath("z26");
    QDir().mkpath(z26Dir);
    QFile z26(z26Dir + "/z26");
    z26.open(QIODevice::WriteOnly);
    z26.write("#!/bin/sh\n");
    z26.close();
    z26.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    NoQuestions questions;
    GameLaunch launch(LaunchPlaces{dir.path(), dir.filePath("_tmp"), QStringLiteral(KELPA_UNZIP32_PATH)},
                      questions);
    QElapsedTimer clock;
    qint64 toMessage = -1;
    QObject::connect(&launch, &GameLaunch::failed, [&](const LaunchFailure &failure) {
        toMessage = clock.elapsed();
        std::printf("failure %d: %s\n", int(failure.reason), qPrintable(failure.file));
    });
    clock.start();
    launch.start(LaunchRequest{archive.fileName(), archive.absolutePath(), z26Dir, {}});
    const qint64 returned = clock.elapsed();
    // The zip is read on a worker; the message comes through the event loop.
    while (launch.isBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("time to message: %lld ms (start() returned after %lld ms)\n", toMessage, returned);
    std::printf("bytes left in the extraction folder: %lld\n", bytesBelow(dir.filePath("_tmp")));
    return 0;
}
