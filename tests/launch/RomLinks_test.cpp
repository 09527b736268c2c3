// The ROM as z26 is handed it: a link in a private folder of the launcher's own, made in the
// first place whose path z26 would not misread, gone with its z26, with the launcher, or, left
// by a launcher that was killed, at the next start.

#include "launch/RomLinks.h"
#include "z26/PathHints.h"
#include "unzip/UnzipTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace romlinkstest {

// The start of every folder name hand() makes in this process; at the next start, a folder named
// like this with the id of a process that is gone is removed.
QString ownPrefix()
{
    return QStringLiteral("kelpa2600-%1-").arg(QCoreApplication::applicationPid());
}

// A process id no process has now.
qint64 goneProcess()
{
    // Counts down from a high id and returns the first one kill() reports as missing; returns -1,
    // which the test rejects, if every id down to 1001 answers.
    for (qint64 pid = 4000000; pid > 1000; --pid) {
        // Signal 0 sends nothing and only asks; EPERM would mean a process exists but is someone
        // else's, so only ESRCH proves the id is free.
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return pid;
    }
    return -1;
}


TEST(RomLinks, TheRomIsHandedAsALinkInAPrivateFolder)
{
    QTemporaryDir games, place;
    const QString rom = games.filePath(QStringLiteral("NTSC & PAL/j.arnold/Kaboom! [p2] (PAL).bin"));
    unziptest::writeFile(rom, "rom");
    RomLinks links({place.path()});
    RomLinks::Failure why;
    // For 4.02 the link's name is rewritten so z26 finds no hints in it, "[p2]" becoming "(p2)"
    // and "(PAL)" becoming "(Pal)", while the link still points at the ROM in its hinted folders.
    const QString handed = links.hand(rom, Z26Release::V402, &why);
    ASSERT_FALSE(handed.isEmpty()) << why.detail.toStdString();
    const QFileInfo link(handed);
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), rom);
    EXPECT_EQ(link.fileName(), QStringLiteral("Kaboom! (p2) (Pal).bin"));
    EXPECT_TRUE(link.path().startsWith(place.path() + QLatin1Char('/') + ownPrefix())) << handed.toStdString();
    EXPECT_FALSE(carriesPathHints(handed));
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(link.path()).constData(), &info), 0);
    // Only the owner may read, write or enter the folder that holds the link.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Each launch its own folder; the one not started goes with the next hand().
    const QString second = links.hand(rom, Z26Release::V214, &why);
    EXPECT_FALSE(QFileInfo::exists(link.path()));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Kaboom! [p2] (PAL).bin")); // 2.x reads no hint
    // started() ties the folder handed last to that process id, and ended() removes only that
    // process's folder: second goes with 4242, third, tied to 4343, stays, and the ROM itself is
    // never touched.
    links.started(4242);
    const QString third = links.hand(rom, Z26Release::V214, &why);
    links.started(4343);
    EXPECT_TRUE(QFileInfo::exists(second));
    links.ended(4242);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(second).path()));
    EXPECT_TRUE(QFileInfo::exists(third));
    EXPECT_TRUE(QFileInfo::exists(rom));
    // A launch with no entry, which starts no game, hands the folder as it stands.
    EXPECT_EQ(links.hand(games.path() + QLatin1Char('/'), Z26Release::V402, &why), games.path() + QLatin1Char('/'));
}

TEST(RomLinks, EveryFolderGoesWithTheLauncher)
{
    QTemporaryDir games, place;
    const QString rom = games.filePath(QStringLiteral("Game.bin"));
    unziptest::writeFile(rom, "rom");
    QString started, pending;
    {
        // Destroying RomLinks removes both the folder tied to a running process and the one still
        // waiting, leaving the place empty.
        RomLinks links({place.path()});
        RomLinks::Failure why;
        started = links.hand(rom, Z26Release::V402, &why);
        links.started(4242);
        pending = links.hand(rom, Z26Release::V402, &why);
    }
    EXPECT_TRUE(QDir(place.path()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(rom));
}

TEST(RomLinks, APlaceWhosePathZ26WouldMisreadIsPassedOver)
{
    QTemporaryDir games, root;
    const QString rom = games.filePath(QStringLiteral("Game.bin"));
    unziptest::writeFile(rom, "rom");
    const QString pal = root.filePath(QStringLiteral("PAL"));
    const QString starpath = root.filePath(QStringLiteral("j.arnold"));
    const QString clean = root.filePath(QStringLiteral("clean"));
    const QString tooLong = root.filePath(QString(240, u'x'));
    for (const QString &folder : {pal, starpath, clean})
        QDir().mkpath(folder);
    RomLinks::Failure why;

    // Places are tried in order: the folders named like hints and the 240-character path, which is
    // never created, are passed over until the clean one.
    RomLinks links({pal, starpath, tooLong, clean});
    const QString handed = links.hand(rom, Z26Release::V402, &why);
    EXPECT_TRUE(handed.startsWith(clean + QLatin1Char('/'))) << handed.toStdString();

    RomLinks none({pal, starpath});
    EXPECT_TRUE(none.hand(rom, Z26Release::V402, &why).isEmpty());
    // When every place is passed over, the failure names them all, joined by ", ".
    EXPECT_EQ(why.kind, RomLinks::Failure::NoCleanPlace);
    EXPECT_EQ(why.folder, pal + QStringLiteral(", ") + starpath);

    const QString missing = root.filePath(QStringLiteral("missing"));
    RomLinks nowhere({missing});
    EXPECT_TRUE(nowhere.hand(rom, Z26Release::V402, &why).isEmpty());
    // A place that does not exist gives NotMade instead, with the system's text for ENOENT.
    EXPECT_EQ(why.kind, RomLinks::Failure::NotMade);
    EXPECT_EQ(why.folder, missing);
    EXPECT_EQ(why.detail, QString::fromLocal8Bit(std::strerror(ENOENT)));
}

TEST(RomLinks, WhatAKilledLauncherLeftGoesAtTheNextStart)
{
    QTemporaryDir place;
    const qint64 gone = goneProcess();
    ASSERT_GT(gone, 0);
    const QString left = place.filePath(QStringLiteral("kelpa2600-%1-aBc123").arg(gone));
    const QString running = place.filePath(ownPrefix() + QStringLiteral("aBc123"));
    const QString notOurs = place.filePath(QStringLiteral("kelpa2600-x-aBc123"));
    const QString aFile = place.filePath(QStringLiteral("kelpa2600-%1-fIle12").arg(gone));
    for (const QString &folder : {left, running, notOurs})
        QDir().mkpath(folder);
    unziptest::writeFile(left + QStringLiteral("/Game.bin"), "rom");
    unziptest::writeFile(aFile, "not a folder");
    // The constructor clears the place: a folder named with a gone process id goes even with a
    // file in it, while this process's own folder, one with no number and a plain file are kept.
    RomLinks links({place.path()});
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(running));
    EXPECT_TRUE(QFileInfo::exists(notOurs));
    EXPECT_TRUE(QFileInfo::exists(aFile));
}

} // namespace romlinkstest
