// ROM files whose names carry shell syntax, quotes, line breaks or bytes that are not UTF-8:
// each is listed as one entry, and nothing in a name is ever run.

#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Raw names, written with open() so bytes that are not UTF-8 reach the file system as they are.
const QByteArray kNames[] = {
    "two  spaces .bin",
    "it's \"quoted\".bin",
    "$(touch pwned).bin",
    "`touch pwned`.a26",
    "new\nline.zip",
    "semi;colon&amp|pipe>out.7z",
    "-v3 -starts-like-an-option.bin",
    "caf\xE9 latin1.bin",
    "bad\xFF\xFE utf8.a26",
};

bool createRaw(const QString &folder, const QByteArray &name)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "rom", 3) == 3;
    return ::close(fd) == 0 && written;
}

} // namespace

TEST(HostileRomNames, EveryNameIsListedAsOneEntryAndNothingRuns)
{
    QTemporaryDir roms;
    for (const QByteArray &name : kNames)
        ASSERT_TRUE(createRaw(roms.path(), name)) << name.toStdString();

    TestProgramFolder folder;
    folder.writeSettings("[General]\nRomDir=" + QFile::encodeName(roms.path()) + "\n");
    auto window = folder.openMainWindow();
    auto *list = child<QListWidget>(window.get(), "lstGames");
    ASSERT_TRUE(list);

    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown << list->item(row)->text();
    ASSERT_EQ(shown.size(), qsizetype(std::size(kNames))) << shown.join(QLatin1Char('|')).toStdString();
    // A valid UTF-8 name is shown exactly and, joined to the ROM folder as the launch joins
    // it, names its file. Qt cannot hold a name that is not UTF-8: it is listed with U+FFFD in
    // place of the bad bytes, so it names no file and its launch must report that.
    for (const QByteArray &name : kNames) {
        if (QString::fromUtf8(name).toUtf8() != name)
            continue;
        const QString text = QString::fromUtf8(name);
        EXPECT_TRUE(shown.contains(text)) << name.toStdString();
        EXPECT_TRUE(QFile::exists(roms.path() + QLatin1Char('/') + text)) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(roms.filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));

    // QTemporaryDir cannot remove names it cannot spell either.
    for (const QByteArray &name : kNames)
        ::unlink((QFile::encodeName(roms.path()) + '/' + name).constData());
}
