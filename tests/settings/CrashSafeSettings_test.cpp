// A settings write cut short by a sudden stop must leave the file whole: a child process writes
// the settings file through the real store over and over and is killed with SIGKILL at random
// moments; after every kill the file must be exactly the file after some number of complete
// writes, byte for byte.

#include "helpers/SettingsWriterPlan.h"
#include "settings/modRegistry.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

// The number of complete writes the file shows: the largest value of a plan key.
long writesShown(const QString &path)
{
    long shown = 0;
    for (int key = 0; key < kKeys; ++key) {
        QVariant value;
        EXPECT_EQ(modRegistry::ReadValue(path, SettingsWriterPlan::sectionOf(key, kKeys),
                                         SettingsWriterPlan::keyName(key), QStringLiteral("S"),
                                         QStringLiteral("missing"), value),
                  0);
        shown = qMax(shown, value.toString().toLong());
    }
    return shown;
}

struct KillCase
{
    const char *what;
    int fillerBytes;
    int rounds;
    int maxDelayMs;
};

} // namespace

TEST(CrashSafeSettings, KilledWriterLeavesACompleteFileWithOldOrNewValues)
{
    const KillCase cases[] = {
        {"small file", 0, 15, 30},
        {"1 MB file", 1 << 20, 6, 100},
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

        long writes = 0;
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round << " after " << writes << " writes");
            QProcess child;
            child.start(QStringLiteral(KELPA_SETTINGS_WRITER),
                        {QStringLiteral("loop"), path, QString::number(writes + 1), QString::number(kKeys)});
            ASSERT_TRUE(child.waitForReadyRead(10000)) << "the writer did not start";
            std::this_thread::sleep_for(std::chrono::milliseconds(random.bounded(c.maxDelayMs + 1)));
            child.kill();
            ASSERT_TRUE(child.waitForFinished(10000));
            ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the writer ended by itself";

            const long shown = writesShown(path);
            ASSERT_GE(shown, writes);
            ASSERT_TRUE(contents(path) == settingsAfter(shown, c.fillerBytes))
                << "the file is not the file after " << shown << " complete writes";
            writes = shown;
        }
        // Some kills landed while the writer was busy, not only before its first write.
        EXPECT_GT(writes, 0);
    }
}
