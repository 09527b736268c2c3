/*
 * Tests ProgramWatch, which starts an outside program (here /bin/sh) and signals ended when it
 * ends and endedEarly when it ends unsuccessfully within the grace period. Each test runs the Qt
 * event loop with QTest::qWaitFor until ended arrives, then checks the EarlyEnd record: pid, exit
 * status or signal, and the kept output. Both ways of watching are covered, by process descriptor
 * and by polling. The tests also inspect what the child inherits (folder, standard input, signals,
 * session) and check that the kelpa2600-z26-* output files in the temporary folder are removed,
 * including when the watcher goes away while a program still runs.
 */
#include "platform/ProgramWatch.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <pthread.h>
#include <optional>

namespace {

// early keeps the last EarlyEnd reported, earlyCount shows a second report of the same end, and
// ended is set by the plain ended signal.
struct Watched
{
    std::optional<ProgramWatch::EarlyEnd> early;
    int earlyCount = 0;
    bool ended = false;
};

// Starts /bin/sh -c `script` under `watch`, recording what it reports.
qint64 startShell(ProgramWatch &watch, Watched &seen, const QString &script,
                  const QString &folder = QString())
{
    // The lambdas hold seen by reference, so seen is filled from the event loop while the test
    // waits in qWaitFor.
    QObject::connect(&watch, &ProgramWatch::endedEarly, [&seen](const ProgramWatch::EarlyEnd &e) {
        seen.early = e;
        ++seen.earlyCount;
    });
    QObject::connect(&watch, &ProgramWatch::ended, [&seen](qint64) { seen.ended = true; });
    // start returns the child's pid, or 0 when the program cannot be started.
    return watch.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, folder);
}

// 'Z' while the process is a zombie; empty once it is gone.
QByteArray processState(qint64 pid)
{
    // A missing /proc entry means the process has been reaped, which gives the empty result.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    // The state letter sits two bytes after the last ')': the command name in parentheses may
    // itself hold ')', and one space follows it.
    const int close = text.lastIndexOf(')');
    return close < 0 ? QByteArray() : text.mid(close + 2, 1);
}

// A temporary folder of the test's own for the output files, so other tests running at the
// same time cannot add theirs.
class OwnTempFolder
{
    // m_dir is declared first, so its folder exists before TMPDIR points at it, and it is removed
    // only after m_tmp is gone; QDir::tempPath reads TMPDIR on Unix.
    QTemporaryDir m_dir;
    const ScopedEnvironment m_tmp{"TMPDIR", QFile::encodeName(m_dir.path())};
};

QStringList outputFiles()
{
    // Output files are found only by this name pattern in the current temporary folder.
    return QDir(QDir::tempPath()).entryList({QStringLiteral("kelpa2600-z26-*")}, QDir::Files);
}

} // namespace

TEST(ProgramWatch, ReportsOnlyAnUnsuccessfulEndWithinTheGracePeriod)
{
    OwnTempFolder temp;
    // An exit 0 is never reported, even with output. Standard error is kept along with standard
    // output and empty lines are dropped. A death by signal gives bySignal with the signal number
    // as status. Of nine lines only the last six (4 to 9) are kept. An exit 1 after 0.6 s falls
    // outside the 300 ms grace period and is not reported.
    const struct
    {
        const char *script;
        bool reported;
        bool bySignal;
        int status;
        const char *output;
    } cases[] = {
        {"exit 0", false, false, 0, ""},
        {"echo 'Ignoring nothing'; exit 0", false, false, 0, ""},
        {"echo line1; echo; echo 'Bad switch seen: -J1' >&2; exit 1", true, false, 1,
         "line1\nBad switch seen: -J1"},
        {"exit 3", true, false, 3, ""},
        {"kill -SEGV $$", true, true, SIGSEGV, ""},
        {"for i in 1 2 3 4 5 6 7 8 9; do echo $i; done; exit 2", true, false, 2, "4\n5\n6\n7\n8\n9"},
        {"sleep 0.6; exit 1", false, false, 1, ""}, // after the grace period
    };
    // With process descriptors, and by polling as on kernels without them.
    for (const bool polling : {false, true})
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        SCOPED_TRACE(polling ? "polling" : "process descriptor");
        ProgramWatch watch;
        watch.setGracePeriod(300);
        watch.setPolling(polling);
        Watched seen;
        const qint64 pid = startShell(watch, seen, QLatin1String(c.script));
        ASSERT_NE(pid, 0);
        // Waiting for ended, not endedEarly, also covers the cases that must not be reported.
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.ended; }, 5000));
        EXPECT_EQ(seen.earlyCount, c.reported ? 1 : 0);
        if (c.reported && seen.early) {
            EXPECT_EQ(seen.early->pid, pid);
            EXPECT_EQ(seen.early->bySignal, c.bySignal);
            EXPECT_EQ(seen.early->status, c.status);
            EXPECT_EQ(seen.early->output, QLatin1String(c.output));
        }
        EXPECT_EQ(watch.runningCount(), 0);
        // The child must have been reaped, so no /proc entry may remain for its pid.
        EXPECT_TRUE(processState(pid).isEmpty()) << "left as a zombie";
    }
    // Checked once after both loops: no output file may be left by any of the fourteen runs.
    EXPECT_TRUE(outputFiles().isEmpty()) << outputFiles().join(' ').toStdString();
}

TEST(ProgramWatch, RunsInTheGivenFolderWithNothingOnStandardInput)
{
    QTemporaryDir folder;
    ProgramWatch watch;
    Watched seen;
    // pwd shows the working folder, and cat must see end of input at once; otherwise "done" would
    // never be written and the wait would time out.
    startShell(watch, seen, QStringLiteral("pwd > seen; cat >> seen; echo done >> seen"), folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.ended; }, 5000));
    QFile file(folder.filePath(QStringLiteral("seen")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QDir(folder.path()).canonicalPath().toUtf8() + "\ndone\n");
    EXPECT_EQ(seen.earlyCount, 0);
}

TEST(ProgramWatch, TheProgramHasASessionOfItsOwnAndDefaultSignals)
{
    // What the launcher ignores or blocks must not reach z26: a game that ignored SIGTERM
    // could not be closed, and a session of ours would take it down with our terminal.
    struct sigaction ignore = {}, savedInt = {};
    // Ignoring SIGINT and blocking SIGUSR1 in the test process first: both the ignored disposition
    // and the mask survive fork and exec, so the child sees them unless the watcher resets them.
    // Both are put back right after start.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGINT, &ignore, &savedInt), 0);
    sigset_t blocked, savedMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &savedMask), 0);

    QTemporaryDir folder;
    ProgramWatch watch;
    Watched seen;
    const qint64 pid = startShell(watch, seen,
                                  // Read with the shell's builtins: while it forks a command,
                                  // dash blocks every signal in itself for a moment.
                                  QStringLiteral("while read -r line; do case $line in SigIgn:*|SigBlk:*)"
                                                 " echo \"$line\";; esac; done < /proc/$$/status > seen;"
                                                 " ps -o sid= -p $$ >> seen"),
                                  folder.path());
    ::sigaction(SIGINT, &savedInt, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.ended; }, 5000));
    QFile file(folder.filePath(QStringLiteral("seen")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Three lines are expected: SigIgn, SigBlk and the session id printed by ps.
    ASSERT_GE(lines.size(), 3) << lines.join('\n').toStdString();
    // Signals 1-31 only: the C library keeps two real-time ones of its own.
    const auto classic = [&](const char *name) {
        for (const QByteArray &line : lines)
            if (line.startsWith(name))
                return line.mid(qsizetype(std::strlen(name))).trimmed().toULongLong(nullptr, 16) & 0x7fffffffULL;
        return ~0ULL;
    };
    EXPECT_EQ(classic("SigIgn:"), 0u);
    EXPECT_EQ(classic("SigBlk:"), 0u);
    // The session id equals the shell's pid, so the child leads a session of its own.
    EXPECT_EQ(lines[2].trimmed(), QByteArray::number(pid));
}

TEST(ProgramWatch, SeveralProgramsAreWatchedEachOnItsOwn)
{
    ProgramWatch watch;
    QList<ProgramWatch::EarlyEnd> early;
    int ended = 0;
    QObject::connect(&watch, &ProgramWatch::endedEarly, [&](const ProgramWatch::EarlyEnd &e) { early.append(e); });
    QObject::connect(&watch, &ProgramWatch::ended, [&](qint64) { ++ended; });
    const qint64 first = watch.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.2; exit 4")}, {});
    // One watched by polling among them: the poll ends with it, the others go on.
    watch.setPolling(true);
    const qint64 second = watch.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")}, {});
    // Polling is turned off again before the third start, so only the second program is polled.
    watch.setPolling(false);
    const qint64 third = watch.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 5")}, {});
    ASSERT_TRUE(first && second && third);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended == 3; }, 5000));
    // The second exits 0 and is not reported. The first sleeps 0.2 s, so the third's early end
    // comes first and the first's second.
    ASSERT_EQ(early.size(), 2);
    EXPECT_EQ(early[0].pid, third);
    EXPECT_EQ(early[0].status, 5);
    EXPECT_EQ(early[1].pid, first);
    EXPECT_EQ(early[1].status, 4);
}

TEST(ProgramWatch, GoingAwayLeavesProgramsRunningAndRemovesTheirOutputFiles)
{
    OwnTempFolder temp;
    qint64 pid = 0;
    {
        // The watcher lives only in this block and is destroyed while its program loops forever.
        ProgramWatch watch;
        pid = watch.start(QStringLiteral("/bin/sh"),
                          {QStringLiteral("-c"), QStringLiteral("while :; do echo still here; sleep 0.05; done")}, {});
        ASSERT_NE(pid, 0);
        // Waits until the output file exists, so its removal on destruction can be seen.
        ASSERT_TRUE(QTest::qWaitFor([] { return !outputFiles().isEmpty(); }, 2000));
    }
    QTest::qWait(200); // it keeps printing into the removed file, unharmed
    const QByteArray state = processState(pid);
    // The process must still be alive and not a zombie. It is killed afterwards only to clean up.
    EXPECT_FALSE(state.isEmpty() || state == "Z") << state.constData();
    EXPECT_TRUE(outputFiles().isEmpty());
    ::kill(pid_t(pid), SIGKILL);
}

TEST(ProgramWatch, AProgramThatCannotStartIsReported)
{
    OwnTempFolder temp;
    QTemporaryDir folder;
    const QString notExecutable = folder.filePath(QStringLiteral("z26"));
    QFile file(notExecutable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // A path that does not exist and a file without the execute bit must both give pid 0 and an
    // error text, leave nothing counted as running and create no output file.
    for (const QString &program : {folder.filePath(QStringLiteral("missing")), notExecutable}) {
        SCOPED_TRACE(program.toStdString());
        ProgramWatch watch;
        QString error;
        EXPECT_EQ(watch.start(program, {}, folder.path(), &error), 0);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(watch.runningCount(), 0);
    }
    EXPECT_TRUE(outputFiles().isEmpty());
}
