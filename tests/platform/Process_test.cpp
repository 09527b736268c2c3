/*
 * Runs Process::startDetached and WatchedProcess against small shell programs and checks what
 * reaches them and what comes back. Detached starts are checked through a script that writes its
 * arguments to a file, which the test polls for. Watched starts report an Outcome to a callback,
 * and the test waits for that callback with QTest::qWaitFor, which keeps the event loop running so
 * the report can arrive.
 */
#include "platform/Process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A stand-in program that writes each argument on a line of its own to `out`.
QString writeRecorder(const QTemporaryDir &dir, const QString &out)
{
    const QString path = dir.filePath(QStringLiteral("recorder"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The script writes to a ".part" file and renames it at the end, so waitForFile never sees a
    // half-written file. The rename happens within one folder.
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out.toUtf8()
            + ".part\"\nmv \"" + out.toUtf8() + ".part\" \"" + out.toUtf8() + "\"\n");
    f.close();
    // Owner-only read, write and execute bits are enough for the test's own user to run the
    // script.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

QByteArray waitForFile(const QString &path)
{
    // Polls every 10 ms for up to 5 s while QTest::qWait keeps events moving; on timeout or an
    // unreadable file it returns an empty array, so the comparison fails instead of hanging.
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QTest::qWait(10);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Process, DetachedStartPassesEveryArgumentUntouched)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    // The name holds quotes, $(…), backticks and a semicolon; if any shell parsed the argument,
    // "touch x" would create x, which the checks below look for in both likely working folders.
    const QString hostile = dir.filePath(QStringLiteral("a\"b $(touch x) `touch y`; rm -rf z.bin"));
    ASSERT_TRUE(Process::startDetached(writeRecorder(dir, out), {hostile, QStringLiteral("-v3")}));
    EXPECT_EQ(waitForFile(out), hostile.toUtf8() + "\n-v3\n");
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
}

TEST(Process, DetachedStartReportsAProgramThatCannotStart)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(Process::startDetached(dir.filePath(QStringLiteral("missing")), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Process, WatchedProcessReportsTheEndWithCodeAndOutput)
{
    // The first case shows stdout and stderr collected into one output, in the order written. The
    // third case's cat reads standard input and only gets past it because input is at end of file.
    const struct { const char *script; bool started; int code; const char *output; } cases[] = {
        {"echo to-out; echo to-err >&2; exit 0", true, 0, "to-out\nto-err\n"},
        {"exit 2", true, 2, ""},
        {"cat; echo stdin-closed", true, 0, "stdin-closed\n"}, // never waits on input
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        WatchedProcess process;
        bool done = false;
        WatchedProcess::Outcome seen;
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QLatin1String(c.script)},
                      [&](const WatchedProcess::Outcome &o) { seen = o, done = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
        EXPECT_EQ(seen.started, c.started);
        EXPECT_EQ(seen.exitCode, c.code);
        EXPECT_EQ(seen.output, QLatin1String(c.output));
        EXPECT_EQ(seen.succeeded(), c.code == 0);
    }
}

TEST(Process, WatchedProcessReportsAMissingProgram)
{
    WatchedProcess process;
    bool done = false;
    WatchedProcess::Outcome seen;
    // No such program exists, so the outcome must say it never started and carry an error text.
    process.start(QStringLiteral("/nonexistent/7zz"), {},
                  [&](const WatchedProcess::Outcome &o) { seen = o, done = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_FALSE(seen.started);
    EXPECT_FALSE(seen.succeeded());
    EXPECT_FALSE(seen.error.isEmpty());
}

TEST(Process, StoppedWatchedProcessEndsAndNeverReports)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("still-running"));
    WatchedProcess process;
    bool reported = false;
    // With sh -c, the first argument after the script becomes $0, so the marker path reaches touch
    // unquoted-safe; an unstopped script would create it after one second.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("sleep 1; touch \"$0\""), marker},
                  [&](const WatchedProcess::Outcome &) { reported = true; });
    // Waiting until the process runs makes stop act on a live process rather than one still
    // starting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return process.isRunning(); }, 5000));
    process.stop();
    EXPECT_FALSE(process.isRunning());
    // 1300 ms outlasts the script's one-second sleep, so a surviving process would have touched
    // the marker or reported by now.
    QTest::qWait(1300);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(QFile::exists(marker));
}
