// A game's picture read off the window's thread: bad files passed over for the next, the
// picture kept in proportion, the newest request winning, and the cache kept small.

#include "games/GamesTestSupport.h"
#include "launcher/GamePictures.h"
#include "pictures/PictureNames.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

namespace picturestest {

QString makePicture(const QString &path, QSize size, QColor colour = Qt::darkCyan)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(image.save(path));
    return path;
}

QString writePictureFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A real PNG whose header claims `width` x `height` pixels, its checksum made right.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
    // Signature (8), length (4), "IHDR" at 12, width at 16, height at 20, CRC after 13 bytes of data.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    qToBigEndian(gamestest::crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

// Counts the warnings of the pictures' log while it lives.
struct LogCount
{
    static inline int warnings = 0;
    static inline QtMessageHandler previous = nullptr;
    LogCount()
    {
        warnings = 0;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (type == QtWarningMsg && QLatin1String(context.category) == QLatin1String("kelpa.pictures"))
                ++warnings;
            else if (previous)
                previous(type, context, text);
        });
    }
    ~LogCount() { qInstallMessageHandler(previous); }
};

} // namespace picturestest

using namespace picturestest;

TEST(GamePictures, BadPicturesArePassedOverForTheNext)
{
    QTemporaryDir dir;
    const QString good = makePicture(dir.filePath("good.png"), QSize(40, 20));
    QByteArray broken;
    {
        QFile file(good);
        file.open(QIODevice::ReadOnly);
        broken = file.readAll();
    }
    broken.truncate(broken.size() / 2);
    broken.append(QByteArray(64, '\x5a'));
    ASSERT_EQ(::symlink("loop-b.png", QFile::encodeName(dir.filePath("loop-a.png")).constData()), 0);
    ASSERT_EQ(::symlink("loop-a.png", QFile::encodeName(dir.filePath("loop-b.png")).constData()), 0);
    struct Case
    {
        const char *what;
        QString path;
    };
    const Case cases[] = {
        {"broken", writePictureFile(dir.filePath("broken.png"), broken)},
        {"not a picture", writePictureFile(dir.filePath("text.png"), "River Raid\n")},
        {"empty", writePictureFile(dir.filePath("empty.png"), {})},
        {"header claims 30000x30000", writePictureFile(dir.filePath("bomb.png"), pngClaiming(30000, 30000))},
        {"header claims a thin giant", writePictureFile(dir.filePath("thin.png"), pngClaiming(1, 200000))},
        // Whole and small in bytes, so only the side limit refuses it.
        {"a real picture one pixel over the side limit",
         makePicture(dir.filePath("wide.png"), QSize(8193, 8))},
        {"symbolic link loop", dir.filePath("loop-a.png")},
        {"missing since listed", dir.filePath("gone.png")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LogCount log;
        const GamePicture picture = GamePictures::load(
            {{c.path, PictureKind::BoxArt}, {good, PictureKind::Snapshot}}, QSize(80, 80));
        EXPECT_EQ(picture.path, good);
        EXPECT_EQ(picture.kind, PictureKind::Snapshot);
        EXPECT_FALSE(picture.image.isNull());
        EXPECT_EQ(LogCount::warnings, 1) << "one line for the file passed over";
    }
    // Nothing usable at all: no picture, and no crash.
    LogCount log;
    const GamePicture none = GamePictures::load({{cases[0].path, PictureKind::BoxArt}, {cases[3].path, PictureKind::BoxArt}},
                                                QSize(80, 80));
    EXPECT_TRUE(none.image.isNull());
    EXPECT_EQ(LogCount::warnings, 2);
}

TEST(GamePictures, ScaledInProportionToFitItsBox)
{
    QTemporaryDir dir;
    const struct
    {
        QSize picture;
        QSize box;
        QSize shown;
    } cases[] = {
        {{400, 200}, {100, 100}, {100, 50}},
        {{160, 210}, {320, 200}, {152, 200}}, // a tall snapshot grows to the box's height
        {{100, 100}, {100, 100}, {100, 100}},
    };
    for (const auto &c : cases) {
        const QString path = makePicture(dir.filePath(QStringLiteral("p%1x%2.png").arg(c.picture.width()).arg(c.picture.height())), c.picture);
        const GamePicture picture = GamePictures::load({{path, PictureKind::BoxArt}}, c.box);
        EXPECT_EQ(picture.image.size(), c.shown);
    }
}

TEST(GamePictures, NewestRequestWinsAndTheCacheStaysSmall)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("box"));
    for (int i = 0; i < 40; ++i)
        makePicture(folder + QStringLiteral("/game%1.png").arg(i), QSize(1200, 1200), QColor::fromHsv(i * 9, 200, 200));
    GamePictures pictures;
    pictures.setFolders({{folder, PictureKind::BoxArt}});
    QSignalSpy ready(&pictures, &GamePictures::ready);

    // Asked for one game after another, faster than they are read: the last alone comes back.
    for (int i = 0; i < 10; ++i)
        pictures.request(QStringLiteral("game%1.bin").arg(i), QString(), QSize(1000, 1000));
    ASSERT_TRUE(ready.wait(10000));
    for (const QList<QVariant> &signal : ready)
        EXPECT_EQ(signal.at(0).toString(), QStringLiteral("game9.bin"));
    ready.clear();

    // Kept: it comes back at once, before the event loop turns.
    pictures.request(QStringLiteral("game9.bin"), QString(), QSize(1000, 1000));
    ASSERT_EQ(ready.size(), 1);
    EXPECT_FALSE(ready.first().at(1).value<GamePicture>().image.isNull());

    // Each of the forty pictures is 4 MB decoded; the cache keeps under its limit.
    for (int i = 0; i < 40; ++i) {
        ready.clear();
        pictures.request(QStringLiteral("game%1.bin").arg(i), QString(), QSize(1000, 1000));
        if (ready.isEmpty())
            ASSERT_TRUE(ready.wait(10000));
        EXPECT_LE(pictures.cachedBytes(), GamePictures::kCacheBytes);
    }
    EXPECT_GT(pictures.cachedBytes(), 0);

    // A game without a picture says so.
    ready.clear();
    pictures.request(QStringLiteral("nothing.bin"), QString(), QSize(100, 100));
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_TRUE(ready.first().at(1).value<GamePicture>().image.isNull());
}
