#pragma once
// A launcher ready to start games for real: a temporary program folder (with the unzip
// library), a ROM folder, and an emulator folder whose `z26` is a tiny script that writes
// its arguments to a file, one a line.

#include "support/TestProgramFolder.h"
#include "unzip/UnzipTestSupport.h"

#include <QDeadlineTimer>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace launchtest {

using unziptest::readFile;
using unziptest::romBytes;
using unziptest::writeFile;

using Entries = QList<QPair<QString, QByteArray>>;

class LaunchRig
{
public:
    enum Emulator { WithEmulator, WithoutEmulator, WithEmulatorNotExecutable };
    enum Unzip { WithUnzipLibrary, WithoutUnzipLibrary };

    explicit LaunchRig(const QString &emulatorFolderName = QStringLiteral("z26"),
                       Emulator emulator = WithEmulator, Unzip unzip = WithUnzipLibrary)
        : m_z26Dir(m_other.filePath(emulatorFolderName))
        , m_romDir(m_other.filePath(QStringLiteral("roms")))
    {
        QDir().mkpath(m_romDir);
        QDir().mkpath(m_z26Dir);
        if (emulator != WithoutEmulator) {
            // Written under a temporary name and renamed, so a reader never sees half of it.
            const QString out = argumentsFile();
            writeFile(m_z26Dir + QStringLiteral("/z26"),
                      "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out.toUtf8()
                          + ".part'\nmv '" + out.toUtf8() + ".part' '" + out.toUtf8() + "'\n");
            QFile::setPermissions(m_z26Dir + QStringLiteral("/z26"),
                                  emulator == WithEmulator
                                      ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        if (unzip == WithUnzipLibrary)
            QFile::copy(QStringLiteral(KELPA_UNZIP32_PATH), program.file(QStringLiteral("libunzip32.so")));
    }

    QString z26Dir() const { return m_z26Dir; }
    QString romDir() const { return m_romDir; }
    QString extractionFolder() const { return program.file(QStringLiteral("_tmp")); }
    QString argumentsFile() const { return m_other.filePath(QStringLiteral("z26-arguments")); }

    void setRomDir(const QString &folder) { m_romDir = folder; }
    void writeRom(const QString &name, const QByteArray &bytes) const
    {
        writeFile(m_romDir + QLatin1Char('/') + name, bytes);
    }
    void makeZip(const QString &name, const Entries &entries) const
    {
        const QString source = stage(name, entries);
        unziptest::runZip(source, QStringList{QStringLiteral("-r"), m_romDir + QLatin1Char('/') + name}
                                      + QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
    }
    void make7z(const QString &name, const Entries &entries) const
    {
        const QString source = stage(name, entries);
        QProcess sevenZip;
        sevenZip.setWorkingDirectory(source);
        sevenZip.start(sevenZipOnPath(), QStringList{QStringLiteral("a"), QStringLiteral("-bd"),
                                                     m_romDir + QLatin1Char('/') + name}
                                             + QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
        ASSERT_TRUE(sevenZip.waitForFinished(30000));
        ASSERT_EQ(sevenZip.exitCode(), 0) << sevenZip.readAll().toStdString();
    }
    static QString sevenZipOnPath()
    {
        const QString found = QStandardPaths::findExecutable(QStringLiteral("7z"));
        return found.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("7zz")) : found;
    }

    std::unique_ptr<frmPri> open()
    {
        program.writeSettings("[General]\nRomDir=" + m_romDir.toUtf8() + "\nZ26Dir=" + m_z26Dir.toUtf8()
                              + "\nLanguage=English\n");
        return program.openMainWindow();
    }

    // Selects `entry` in the game list and clicks the play button.
    static void play(frmPri &window, const QString &entry)
    {
        auto *list = child<QListWidget>(&window, "lstGames");
        const auto items = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << entry.toStdString();
        list->setCurrentItem(items.first());
        child<QPushButton>(&window, "cmdPlay")->click();
    }

    // The arguments z26 was started with; empty when it did not start in time. Each call
    // takes the launch away, so the next call sees the next launch only.
    QStringList waitForLaunch(int milliseconds = 10000) const
    {
        QDeadlineTimer deadline(milliseconds);
        while (!QFile::exists(argumentsFile()) && !deadline.hasExpired())
            QTest::qWait(5);
        const QByteArray text = readFile(argumentsFile());
        QFile::remove(argumentsFile());
        return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool launchedWithin(int milliseconds) const { return !waitForLaunch(milliseconds).isEmpty(); }

    TestProgramFolder program;

private:
    QString stage(const QString &name, const Entries &entries) const
    {
        const QString source = m_other.filePath(QStringLiteral("stage-") + name);
        for (const auto &entry : entries)
            writeFile(source + QLatin1Char('/') + entry.first, entry.second);
        return source;
    }

    QTemporaryDir m_other;
    QString m_z26Dir;
    QString m_romDir;
};

// The arguments z26 receives for `romPath` with this window's option string.
inline QStringList expectedArguments(const frmPri &window, const QString &romPath)
{
    return QStringList{romPath} + window.optionString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace launchtest
