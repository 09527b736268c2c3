// z26's screenshots kept as the game's snapshot: a stand-in z26 saves z26_NNNN.bmp in its
// folder while it runs, as 2.x and 3.x do on '='; the launcher keeps the newest new one.

#include "launch/GameLaunch.h"
#include "launcher/ScreenshotCatch.h"
#include "launcher/frmPri.h"
#include "support/ScopedEnvironment.h"
#include "support/TestProgramFolder.h"
#include "unzip/UnzipTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace shotstest {

// A z26 that saves each picture of shots/ as its next screenshot, then quits.
void writeSavingZ26(const QString &folder, const QByteArray &versionText)
{
    QDir().mkpath(folder + QStringLiteral("/shots"));
    QFile script(folder + QStringLiteral("/z26"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n# " + versionText + "\n"
                 "for shot in shots/*.bmp; do\n"
                 "  [ -e \"$shot\" ] || continue\n"
                 "  n=0\n"
                 "  while [ -e \"$(printf 'z26_%04d.bmp' $n)\" ]; do n=$((n+1)); done\n"
                 "  cp \"$shot\" \"$(printf 'z26_%04d.bmp' $n)\"\n"
                 "done\n"
                 "exit 0\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void saveBmp(const QString &path, QColor colour)
{
    QImage image(160, 100, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "BMP"));
}

} // namespace shotstest

using namespace shotstest;

TEST(ScreenshotCatch, NewestNewScreenshotBecomesTheGamesSnapshot)
{
    const QByteArray v216 = "Version 2.16.00 -- http://www.whimsey.com/z26";
    const QByteArray v302 = "Version 3.02.01 -- http://www.whimsey.com/z26";
    const QByteArray v407 = "4.07 -- http://www.whimsey.com/z26";
    struct Case
    {
        const char *what;
        QByteArray release;
        QList<QColor> before; // z26_NNNN.bmp there before the start
        QList<QColor> saved;  // saved while it runs, in order
        QColor kept;          // invalid: nothing kept
    };
    const Case cases[] = {
        {"one screenshot", v216, {}, {Qt::blue}, Qt::blue},
        {"3.x alike", v302, {}, {Qt::blue}, Qt::blue},
        {"one there before the start is not taken", v216, {Qt::red}, {Qt::blue}, Qt::blue},
        {"nothing new, nothing kept", v216, {Qt::red}, {}, QColor()},
        {"two in one run: the newest", v216, {}, {Qt::red, Qt::green}, Qt::green},
        {"4.x saves none", v407, {}, {Qt::blue}, QColor()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestProgramFolder folder;
        ScopedEnvironment environment("HOME", QFile::encodeName(folder.file(QStringLiteral("home"))));
        const QString z26 = folder.file(QStringLiteral("z26"));
        writeSavingZ26(z26, c.release);
        for (int i = 0; i < c.before.size(); ++i)
            saveBmp(z26 + QStringLiteral("/z26_%1.bmp").arg(i, 4, 10, QLatin1Char('0')), c.before.at(i));
        for (int i = 0; i < c.saved.size(); ++i)
            saveBmp(z26 + QStringLiteral("/shots/%1.bmp").arg(i), c.saved.at(i));
        folder.write(QStringLiteral("roms/RIVERRAI.BIN"), unziptest::romBytes(4096, 5));
        folder.writeSettings("[General]\nLanguage=English\nRomDir=roms\nZ26Dir=z26\nShowDetails=1\n");

        auto window = folder.openMainWindow();
        window->show();
        auto *list = child<QListWidget>(window.get(), "lstGames");
        list->setCurrentRow(0);
        QSignalSpy ended(child<GameLaunch>(window.get(), "gameLaunch"), &GameLaunch::emulatorEnded);
        window->Play();
        ASSERT_TRUE(ended.wait(20000));
        EXPECT_EQ(ended.first().at(0).toString(), QStringLiteral("RIVERRAI.BIN"));

        const QString snapshot = folder.file(QStringLiteral("snaps/RIVERRAI.png"));
        if (!c.kept.isValid()) {
            EXPECT_FALSE(QFileInfo::exists(snapshot));
            continue;
        }
        const QImage kept(snapshot);
        ASSERT_FALSE(kept.isNull());
        EXPECT_EQ(kept.size(), QSize(160, 100));
        EXPECT_EQ(kept.pixelColor(10, 10), c.kept);
        // z26's own files stay.
        EXPECT_EQ(ScreenshotCatch::screenshotsIn(z26).size(), c.before.size() + c.saved.size());
        // The pane shows it at once.
        auto *picture = child<QLabel>(window.get(), "picGame");
        EXPECT_TRUE(QTest::qWaitFor([&] { return picture->accessibleName() == QStringLiteral("Snapshot of RIVERRAI"); },
                                    20000))
            << picture->accessibleName().toStdString();
    }
}

// A FAT folder's clock ticks every two seconds: screenshots of one run can share a time stamp,
// and then the higher number, not the name that sorts last, is the newest.
TEST(ScreenshotCatch, WithinOneTimeStampTheHigherNumberWins)
{
    // Each run's screenshots in the order z26 saved them.
    const QStringList runs[] = {
        {"z26_0001.bmp", "z26_0002.bmp", "z26_0003.bmp"},
        {"z26_9998.bmp", "z26_9999.bmp", "z26_10000.bmp"},
    };
    const Z26Release v216{Z26Release::V214, 2, 16};
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    for (const QStringList &saved : runs) {
        SCOPED_TRACE(saved.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir dir;
        const QString snaps = dir.filePath(QStringLiteral("snaps"));
        ScreenshotCatch shots(snaps);
        shots.gameStarting(QStringLiteral("RIVERRAI.BIN"), dir.path(), v216);
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() / 2 * 2 - 60);
        for (int i = 0; i < saved.size(); ++i) {
            saveBmp(dir.filePath(saved.at(i)), colours.at(i));
            QFile file(dir.filePath(saved.at(i)));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        shots.gameEnded(QStringLiteral("RIVERRAI.BIN"));
        const QImage kept(snaps + QStringLiteral("/RIVERRAI.png"));
        ASSERT_FALSE(kept.isNull());
        EXPECT_EQ(kept.pixelColor(10, 10), colours.last());
    }
}
