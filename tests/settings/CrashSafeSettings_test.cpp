// A settings write cut short by a sudden stop must leave the file whole: a child process writes
// the settings file through the real store over and over and is killed with SIGKILL at random
// moments; after every kill the file must be exactly the file after some number of complete
// writes, byte for byte. And two processes saving the file at the same moment must not lose
// each other's keys, nor a save that waits for the lock lose what the lock's holder wrote.

#include "helpers/SettingsWriterPlan.h"
#include "settings/modRegistry.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kKeys = 12;

// The settings file after `writes` writes of the plan: the plan's keys among keys it never
// touches, with `fillerBytes` of untouched keys between the sections.
QByteArray settingsAfter(long writes, int fillerBytes)
{
    using namespace SettingsWriterPlan;
    QByteArray text = "; Kelpa 2600 settings\r\n";
    QString section;
    int fillerLine = 0;
    auto filler = [&](int bytes) {
        text += "[Filler" + QByteArray::number(fillerLine) + "]\r\n";
        for (qsizetype start = text.size(); text.size() - start < bytes; ++fillerLine)
            text += "Other" + QByteArray::number(fillerLine) + " = \"kept as it is\"\r\n";
    };
    for (int key = 0; key < kKeys; ++key) {
        if (sectionOf(key, kKeys) != section) {
            if (!section.isEmpty())
                filler(fillerBytes / 2);
            section = sectionOf(key, kKeys);
            text += '[' + section.toUtf8() + "]\r\nUntouched=" + section.toUtf8() + "\r\n";
        }
        text += keyName(key).toUtf8() + '=' + valueText(valueAfter(writes, key, kKeys)).toUtf8() + "\r\n";
    }
    return text;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The number of complete writes the file shows: the largest value of a plan key, found in
// the bytes (the file is compared with the expected one byte for byte afterwards).
long writesShown(const QByteArray &bytes)
{
    long shown = 0;
    for (int key = 0; key < kKeys; ++key) {
        const QByteArray line = "\r\n" + SettingsWriterPlan::keyName(key).toUtf8() + '=';
        const qsizetype at = bytes.indexOf(line);
        if (at >= 0)
            shown = qMax(shown, bytes.mid(at + line.size(), 8).toLong());
    }
    return shown;
}

// Read through the settings store, as the launcher reads it.
QString storedValue(const QString &path, int key)
{
    QVariant value;
    modRegistry::ReadValue(path, SettingsWriterPlan::sectionOf(key, kKeys), SettingsWriterPlan::keyName(key),
                           QStringLiteral("S"), QStringLiteral("missing"), value);
    return value.toString();
}

// How long one write of the file takes here (the same code, on this machine, in this build),
// so the kills land across whole writes however fast or slow the machine is.
int writeMilliseconds(const QString &folder, const QByteArray &contents)
{
    const QString path = folder + QStringLiteral("/timing.ini");
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    QElapsedTimer timer;
    timer.start();
    for (int n = 1; n <= 3; ++n)
        modRegistry::WriteValue(path, QStringLiteral("Video"), QStringLiteral("Key0"), QStringLiteral("S"),
                                SettingsWriterPlan::valueText(n));
    QFile::remove(path);
    return int(timer.elapsed() / 3) + 1;
}

struct KillCase
{
    const char *what;
    int fillerBytes;
    int rounds;
};

} // namespace

TEST(CrashSafeSettings, KilledWriterLeavesACompleteFileWithOldOrNewValues)
{
    const KillCase cases[] = {
        {"small file", 0, 9},
        {"1 MB file", 1 << 20, 4},
    };
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);

    for (const KillCase &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kelpa2600.ini"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(settingsAfter(0, c.fillerBytes));
        }

        const int maxDelayMs = 2 * writeMilliseconds(dir.path(), settingsAfter(0, c.fillerBytes));
        long writes = 0;
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round << " after " << writes << " writes");
            QProcess child;
            child.start(QStringLiteral(KELPA_SETTINGS_WRITER),
                        {QStringLiteral("loop"), path, QString::number(writes + 1), QString::number(kKeys)});
            ASSERT_TRUE(child.waitForReadyRead(10000)) << "the writer did not start";
            // Let 0, 1 or 2 writes finish, then kill within the next two writes' time.
            for (int finished = -1; finished < round % 3;) {
                while (!child.canReadLine())
                    ASSERT_TRUE(child.waitForReadyRead(10000)) << "the writer stalled";
                child.readLine();
                ++finished;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(random.bounded(maxDelayMs + 1)));
            child.kill();
            ASSERT_TRUE(child.waitForFinished(10000));
            ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the writer ended by itself";

            const QByteArray bytes = contents(path);
            const long shown = writesShown(bytes);
            ASSERT_GE(shown, writes);
            ASSERT_TRUE(bytes == settingsAfter(shown, c.fillerBytes))
                << "the file is not the file after " << shown << " complete writes";
            const int lastKey = int((qMax(shown, 1L) - 1) % kKeys);
            ASSERT_EQ(storedValue(path, lastKey),
                      SettingsWriterPlan::valueText(SettingsWriterPlan::valueAfter(shown, lastKey, kKeys)));
            writes = shown;
        }
        EXPECT_GE(writes, c.rounds / 3 * 3) << "fewer writes than the rounds waited for";
    }
}

// Two processes saving the same file at the same moment, each its own keys, many times: every
// save reads the file under the lock the other's save holds, so neither loses the other's
// keys. Each writer checks before each save that its keys still hold its last round; at the
// end every key holds its writer's last round and the keys neither touches are as they were.
TEST(CrashSafeSettings, TwoProcessesSavingAtOnceLoseNoKey)
{
    constexpr long kRounds = 100;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kelpa2600.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("; Kelpa 2600 settings\r\n[General]\r\nRomDir=/roms\r\nA0=old\r\n[Video]\r\nMode=1\r\n");
    }
    const QStringList keys[2] = {{"A0", "A1", "A2", "A3", "A4", "A5"}, {"B0", "B1", "B2", "B3", "B4", "B5"}};

    QProcess writers[2];
    for (int i = 0; i < 2; ++i) {
        writers[i].start(QStringLiteral(KELPA_SETTINGS_WRITER),
                         QStringList{QStringLiteral("rounds"), path, QStringLiteral("General"),
                                     QString::number(kRounds)}
                             + keys[i]);
        while (!writers[i].canReadLine())
            ASSERT_TRUE(writers[i].waitForReadyRead(10000)) << "the writer did not start";
        ASSERT_EQ(writers[i].readLine(), "ready\n");
    }
    // Sent now, not when each is waited for, so the two run at once.
    for (QProcess &writer : writers) {
        writer.write("go\n");
        ASSERT_TRUE(writer.waitForBytesWritten(10000));
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "writer " << i);
        ASSERT_TRUE(writers[i].waitForFinished(300000));
        EXPECT_EQ(writers[i].exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writers[i].exitCode(), 0);
        EXPECT_EQ(writers[i].readAllStandardError().toStdString(), "");
        for (const QString &key : keys[i]) {
            QVariant value;
            modRegistry::ReadValue(path, QStringLiteral("General"), key, QStringLiteral("S"), QString(), value);
            EXPECT_EQ(value.toString(), SettingsWriterPlan::valueText(kRounds)) << key.toStdString();
        }
    }
    QVariant romDir, mode;
    modRegistry::ReadValue(path, QStringLiteral("General"), QStringLiteral("RomDir"), QStringLiteral("S"), {}, romDir);
    modRegistry::ReadValue(path, QStringLiteral("Video"), QStringLiteral("Mode"), QStringLiteral("S"), {}, mode);
    EXPECT_EQ(romDir.toString(), "/roms");
    EXPECT_EQ(mode.toString(), "1");
}

namespace {

// Whether process `pid` waits for a flock on the file `inode`: /proc/locks marks a waiter "->".
bool waitsForLock(qint64 pid, ino_t inode)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray owner = ' ' + QByteArray::number(pid) + ' ';
    const QByteArray file = ':' + QByteArray::number(quint64(inode)) + ' ';
    for (const QByteArray &line : locks.readAll().split('\n')) {
        if (line.contains("-> FLOCK") && line.contains(owner) && line.contains(file))
            return true;
    }
    return false;
}

} // namespace

// A save that starts while another holds the lock reads the file only once it has the lock:
// what the holder wrote meanwhile, in place or by renaming a new file over it, is kept.
TEST(CrashSafeSettings, ASaveWaitingForTheLockKeepsWhatTheHolderWrote)
{
    const QByteArray before = "[General]\r\nRomDir=/roms\r\n";
    const QByteArray theirs = "[General]\r\nRomDir=/roms\r\nTheirs=1\r\n";
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "a new file renamed over it" : "changed in place");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kelpa2600.ini"));
        auto writeFile = [](const QString &name, const QByteArray &bytes) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(bytes), bytes.size());
        };
        writeFile(path, before);

        const int held = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        struct stat info{};
        ASSERT_EQ(::fstat(held, &info), 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);

        QProcess writer;
        writer.start(QStringLiteral(KELPA_SETTINGS_WRITER),
                     {QStringLiteral("batch"), path, QStringLiteral("General"), QStringLiteral("Mine=1")});
        ASSERT_TRUE(writer.waitForStarted(10000));
        const QDeadlineTimer deadline(60000);
        while (!waitsForLock(writer.processId(), info.st_ino)) {
            if (writer.state() == QProcess::NotRunning || deadline.hasExpired()) {
                ::close(held);
                FAIL() << "the save never waited for the lock: "
                       << writer.readAllStandardError().toStdString();
            }
            QThread::msleep(5);
        }

        if (renamed) {
            writeFile(path + QStringLiteral(".new"), theirs);
            ASSERT_EQ(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                               QFile::encodeName(path).constData()),
                      0);
        } else {
            writeFile(path, theirs);
        }
        ::close(held); // the lock goes with it

        ASSERT_TRUE(writer.waitForFinished(60000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
        EXPECT_EQ(contents(path), theirs + "Mine=1\r\n");
    }
}
