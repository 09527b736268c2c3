/*
 * Tests recogniseZ26, which reads an executable's bytes and picks a release family and name from
 * version texts or family-typical strings, and Z26ReleaseCache, which reads again only when the
 * file changes. Texts are embedded between filler bytes in a temporary file, including texts that
 * straddle the reader's block boundary. Unreadable paths must give a default Z26Release, and the
 * real built programs must be recognised by family and number.
 */
#include "z26/Z26Release.h"
#include "support/TestBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Bytes of an executable's kind, without dots (so no version number hides in them by chance).
QByteArray filler(qsizetype size, quint32 seed)
{
    return testbytes::noise(size, seed, '.', '\0');
}

QString writeExecutable(const QTemporaryDir &dir, const QByteArray &bytes)
{
    // Every call writes to the same file name, so each write replaces the previous executable,
    // which the cache test relies on.
    const QString path = dir.filePath(QStringLiteral("z26"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

} // namespace

TEST(Z26Release, IsReadFromTheExecutablesBytes)
{
    const QByteArray before = filler(3000, 1), after = filler(5000, 2);
    // A precise version text gives a number such as "2.16"; a text that only shows the family
    // gives a range name such as "4.02-4.07"; numbers outside the known releases give "unknown".
    // Texts built with an explicit length keep their embedded NUL bytes.
    const struct
    {
        const char *what;
        QByteArray text;
        Z26Release::Family family;
        const char *name;
    } cases[] = {
        {"2.05 About text", "z26 version 2.05 (c) 1997", Z26Release::V204, "2.05"},
        {"2.13 About text", "Version 2.13-beta", Z26Release::V212, "2.13"},
        {"2.16 among a family text", QByteArray("Bad switch seen: -\0\0002.16.00 -- ", 30), Z26Release::V214, "2.16"},
        {"3.02.01", "\0013.02.01 ", Z26Release::V300, "3.02"},
        {"4.07", QByteArray("\0\0004.07 ", 8), Z26Release::V402, "4.07"},
        {"4.01", "x4.01 ", Z26Release::V400, "4.01"},
        {"only 'Ignoring parameter'", "Ignoring parameter: -%s", Z26Release::V402, "4.02-4.07"},
        {"'-W%d ' without 'Ignoring'", "-W%d -e%d ", Z26Release::V400, "4.00-4.01"},
        {"'-e%d '", "Bad switch seen: -%c\n-e%d ", Z26Release::V300, "3.00-3.02"},
        {"only 'Bad switch seen'", "Bad switch seen: -", Z26Release::V214, "2.14-2.16"},
        {"only 'Bad command line switch'", "Bad command line switch seen: -", Z26Release::V207, "2.07-2.11"},
        {"only libSDL2", "libSDL2-2.0.so.0", Z26Release::V402, "4.02-4.07"},
        {"no release numbers", "GLIBC_2.34 12.16.00 4.09 5.01 2.03 version 3.01 2.17.00 ", Z26Release::Unknown, "unknown"},
        {"nothing", "", Z26Release::Unknown, "unknown"},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The text sits after 3000 filler bytes and before 5000, so it is found in the middle of
        // the file, not at either end.
        const Z26Release release = recogniseZ26(writeExecutable(dir, before + c.text + after));
        EXPECT_EQ(release.family, c.family);
        EXPECT_EQ(release.name(), QLatin1String(c.name));
    }
}

TEST(Z26Release, ATextAcrossTwoReadBlocksIsFound)
{
    QTemporaryDir dir;
    // "2.16.00 " is eight bytes, so splits of one to seven cut it at every inner position across
    // the block boundary.
    for (qsizetype split = 1; split < 8; ++split) {
        SCOPED_TRACE(split);
        const QByteArray bytes = filler(kZ26ReadBlock - split, 3) + "2.16.00 " + filler(kZ26ReadBlock, 4);
        EXPECT_EQ(recogniseZ26(writeExecutable(dir, bytes)).name(), QStringLiteral("2.16"));
    }
    // The 21-byte family text starts ten bytes before the boundary and so is also split between
    // two blocks.
    const QByteArray family = filler(kZ26ReadBlock - 10, 5) + "Ignoring parameter: -" + filler(100, 6);
    EXPECT_EQ(recogniseZ26(writeExecutable(dir, family)).family, Z26Release::V402);
}

TEST(Z26Release, WhatCannotBeReadIsUnknown)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("folder")));
    const QString empty = writeExecutable(dir, QByteArray());
    // An empty file, a directory, a missing path and an empty path must all equal a
    // default-constructed Z26Release.
    for (const QString &path : {empty, dir.filePath(QStringLiteral("folder")),
                                dir.filePath(QStringLiteral("missing")), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(recogniseZ26(path), Z26Release());
    }
}

TEST(Z26Release, TheCacheReadsAgainOnlyWhenTheFileChanged)
{
    QTemporaryDir dir;
    const QString path = writeExecutable(dir, filler(1000, 7) + "4.07 ");
    Z26ReleaseCache cache;
    bool reread = false;
    // The first query has nothing cached, so it reads the file and sets reread.
    EXPECT_EQ(cache.releaseOf(path, &reread).name(), QStringLiteral("4.07"));
    EXPECT_TRUE(reread);
    EXPECT_EQ(cache.releaseOf(path, &reread).name(), QStringLiteral("4.07"));
    EXPECT_FALSE(reread);

    // Nine trailing bytes instead of five, so the size alone shows the change.
    writeExecutable(dir, filler(1000, 7) + "2.16.00 x"); // another size
    EXPECT_EQ(cache.releaseOf(path, &reread).name(), QStringLiteral("2.16"));
    EXPECT_TRUE(reread);

    // The same size, only the time tells: a 3.02 over the 2.16.
    writeExecutable(dir, filler(1000, 7) + "3.02.01 x");
    {
        // The inner scope closes the file after its time is moved an hour back, before the cache
        // looks at it again.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(cache.releaseOf(path, &reread).name(), QStringLiteral("3.02"));
    EXPECT_TRUE(reread);
    QFile::remove(path);
    // A removed file counts as a change and reads as Unknown.
    EXPECT_EQ(cache.releaseOf(path, &reread).family, Z26Release::Unknown);
    EXPECT_TRUE(reread);
}

// The three releases built from their author's sources (see cmake/RealZ26.cmake): what the
// launcher must recognise is real programs, not texts in the form the reader expects.
TEST(Z26Release, TheRealProgramsAreRecognised)
{
    const struct
    {
        const char *release;
        Z26Release::Family family;
    } cases[] = {
        {"2.16", Z26Release::V214},
        {"3.02", Z26Release::V300},
        {"4.07", Z26Release::V402},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.release);
        // KELPA_REAL_Z26_DIR comes from the build; each release's program is expected at
        // <dir>/<release>/z26.
        const QString program = QStringLiteral(KELPA_REAL_Z26_DIR "/%1/z26").arg(QLatin1String(c.release));
        // ASSERT ends the whole test at the first missing program instead of reporting a
        // misleading recognition failure.
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
        const Z26Release release = recogniseZ26(program);
        EXPECT_EQ(release.family, c.family);
        EXPECT_EQ(release.name(), QLatin1String(c.release));
    }
}
