#include "platform/Profile.h"
#include "platform/ProgramWatch.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Last changed `seconds` ago.
void ageBy(const QString &path, int seconds)
{
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

void makeLeftoverFile(const QString &path, int ageSeconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[A]\nKey=half");
    file.close();
    ageBy(path, ageSeconds);
}

QStringList leftoverNames(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                               | QDir::System);
    names.sort();
    return names;
}

} // namespace

// Only names a save makes, old enough that no save is under way; the rest stays.
TEST(Leftovers, SettingsSaveTemporariesGoAndNothingElse)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("kelpa2600.ini");
    makeLeftoverFile(settings, 3600);
    const struct
    {
        const char *name;
        int age;
        bool stays;
    } files[] = {
        {"kelpa2600.ini.AbCdEf", 3600, false},
        {"kelpa2600.ini.q1W2e3", 61, false},
        {"kelpa2600.ini.AbCdEg", 5, true},    // a save under way
        {"kelpa2600.ini.bak", 3600, true},
        {"kelpa2600.ini.AbCdE", 3600, true},
        {"kelpa2600.ini.AbCdEfg", 3600, true},
        {"kelpa2600.ini.Ab-dEf", 3600, true},
        {"other.ini.AbCdEf", 3600, true},
        {"xkelpa2600.ini.AbCdEf", 3600, true},
        {"kelpa2600xini.AbCdEf", 3600, true},
    };
    QStringList expected{"kelpa2600.ini"};
    for (const auto &f : files) {
        makeLeftoverFile(dir.filePath(f.name), f.age);
        if (f.stays)
            expected.append(f.name);
    }
    // A folder and a link of the same pattern are no temporary file; the link's target stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir("kelpa2600.ini.Folder"));
    ageBy(dir.filePath("kelpa2600.ini.Folder"), 3600);
    makeLeftoverFile(dir.filePath("target"), 3600);
    ASSERT_EQ(::symlink("target", QFile::encodeName(dir.filePath("kelpa2600.ini.Linkss")).constData()), 0);
    ageBy(dir.filePath("kelpa2600.ini.Linkss"), 3600);
    expected << "kelpa2600.ini.Folder" << "target" << "kelpa2600.ini.Linkss";
    expected.sort();

    Profile::removeLeftovers(settings);
    EXPECT_EQ(leftoverNames(dir.path()), expected);
}

// The pattern is the one Qt gives a named temporary file beside the settings (a save where
// the file system has no unnamed ones, the first start's draft): such a file left behind goes.
TEST(Leftovers, QtTemporaryNameMatches)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("kelpa2600.ini");
    makeLeftoverFile(settings, 3600);
    QString left;
    {
        QTemporaryFile draft(settings + QStringLiteral(".XXXXXX"));
        draft.setAutoRemove(false);
        ASSERT_TRUE(draft.open());
        left = draft.fileName();
    }
    ageBy(left, 120);
    ASSERT_EQ(leftoverNames(dir.path()).size(), 2);

    Profile::removeLeftovers(settings);
    EXPECT_EQ(leftoverNames(dir.path()), QStringList{"kelpa2600.ini"});
}

// z26's output files of a launcher that was killed; a watch's file still in use is young.
TEST(Leftovers, EmulatorOutputFilesOfAKilledLauncherGo)
{
    QTemporaryDir dir;
    const ScopedEnvironment tmp("TMPDIR", QFile::encodeName(dir.path()));
    makeLeftoverFile(dir.filePath("kelpa2600-z26-a1B2c3"), 3600);
    makeLeftoverFile(dir.filePath("kelpa2600-z26-young1"), 5);
    makeLeftoverFile(dir.filePath("kelpa2600-z26-notes.txt"), 3600);
    makeLeftoverFile(dir.filePath("kelpa2600.ini.AbCdEf"), 3600);

    // A watch's own file, made by a real start, is kept while it is young.
    ProgramWatch watch;
    const qint64 pid = watch.start("/bin/sh", {"-c", "sleep 2"}, QString());
    ASSERT_NE(pid, 0);
    QStringList before = leftoverNames(dir.path());
    ASSERT_EQ(before.size(), 5);

    ProgramWatch::removeLeftovers();
    before.removeAll("kelpa2600-z26-a1B2c3");
    EXPECT_EQ(leftoverNames(dir.path()), before);
}
