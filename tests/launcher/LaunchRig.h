#pragma once
// A launcher ready to start games for real: a temporary program folder (with the unzip
// library), a ROM folder, and an emulator folder whose `z26` is a stand-in that records its
// arguments and keeps running like the real one (see StandInZ26). Games start either through
// the main window (open, play) or straight through a GameLaunch (openLaunch, request).

#include "launch/GameLaunch.h"
#include "launcher/GameTree.h"
#include "launcher/LaunchReports.h"
#include "localisation/LanguageFile.h"
#include "support/StandInZ26.h"
#include "support/TestProgramFolder.h"
#include "unzip/UnzipTestSupport.h"

#include <QDeadlineTimer>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <optional>

#include <unistd.h>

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
                       Emulator emulator = WithEmulator, Unzip unzip = WithUnzipLibrary,
                       const StandInRelease &release = standin::anyRelease())
        : m_z26Dir(m_other.filePath(emulatorFolderName))
        , m_romDir(m_other.filePath(QStringLiteral("roms")))
    {
        QDir().mkpath(m_romDir);
        QDir().mkpath(m_z26Dir);
        if (emulator != WithoutEmulator)
            m_z26.emplace(m_z26Dir, argumentsFile(), release, emulator == WithEmulator);
        if (unzip == WithUnzipLibrary)
            QFile::copy(QStringLiteral(KELPA_UNZIP32_PATH), program.file(QStringLiteral("libunzip32.so")));
    }

    QString z26Dir() const { return m_z26Dir; }
    QString romDir() const { return m_romDir; }
    QString extractionFolder() const { return program.file(QStringLiteral("_tmp")); }
    QString argumentsFile() const { return m_other.filePath(QStringLiteral("z26-arguments")); }
    // The stand-in z26 (none for WithoutEmulator).
    const StandInZ26 &z26() const { return *m_z26; }

    void setRomDir(const QString &folder) { m_romDir = folder; }
    void writeRom(const QString &name, const QByteArray &bytes) const
    {
        writeFile(m_romDir + QLatin1Char('/') + name, bytes);
    }
    // With a `password`, the unzip asks for it in the middle of its work.
    void makeZip(const QString &name, const Entries &entries, const QString &password = QString()) const
    {
        const QString source = stage(name, entries);
        QStringList arguments{QStringLiteral("-r")};
        if (!password.isEmpty())
            arguments << QStringLiteral("-P") << password;
        unziptest::runZip(source, arguments + QStringList{m_romDir + QLatin1Char('/') + name}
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
    // A 7z of the program folder's own, which comes before any on the search path.
    void writeOwnSevenZip(const QByteArray &script) const
    {
        writeFile(program.file(QStringLiteral("7z")), script);
        QFile::setPermissions(program.file(QStringLiteral("7z")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    static QString sevenZipOnPath()
    {
        const QString found = QStandardPaths::findExecutable(QStringLiteral("7z"));
        return found.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("7zz")) : found;
    }

    // `more` is added after the [General] section (e.g. "[Controlers]\nReverseJoystick=1\n").
    std::unique_ptr<frmPri> open(const QByteArray &more = {}, const QByteArray &language = "English")
    {
        program.writeSettings("[General]\nRomDir=" + m_romDir.toUtf8() + "\nZ26Dir=" + m_z26Dir.toUtf8()
                              + "\nLanguage=" + language + "\n" + more);
        return program.openMainWindow();
    }

    // The launch owner without a main window, over this rig's program folder; what it reports
    // is shown through the rig's prompts as the window shows it.
    std::unique_ptr<GameLaunch> openLaunch()
    {
        auto launch = std::make_unique<GameLaunch>(
            LaunchPlaces{program.path(), extractionFolder(), program.file(QStringLiteral("libunzip32.so"))},
            m_questions);
        new LaunchReports(*launch, program.prompts, nullptr, m_texts);
        return launch;
    }
    // A launch of `entry` with the options of the rig's settings: every key at its default.
    LaunchRequest request(const QString &entry) const
    {
        IniSettings defaults;
        for (const SettingKey &k : SettingKeys)
            defaults.*k.field = QString::fromLatin1(k.defaultValue);
        return LaunchRequest{entry, m_romDir, m_z26Dir, buildOptionPieces(defaults, 0, 0)};
    }

    // Selects `entry` in the game list and clicks the play button.
    static void play(frmPri &window, const QString &entry)
    {
        // The titles view, when it is the one shown.
        if (auto *tree = window.findChild<GameTree *>(QStringLiteral("treGames")); tree && !tree->isHidden()) {
            ASSERT_TRUE(tree->selectEntry(entry)) << entry.toStdString();
            child<QPushButton>(&window, "cmdPlay")->click();
            return;
        }
        auto *list = child<QListWidget>(&window, "lstGames");
        const auto items = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << entry.toStdString();
        list->setCurrentItem(items.first());
        child<QPushButton>(&window, "cmdPlay")->click();
    }

    // The arguments z26 was started with; empty when it did not start in time. Each call
    // takes the launch away, so the next call sees the next launch only. z26 is handed its ROM
    // as a link in a private folder of the launcher's (RomLinks): the first argument is the
    // file that link stands for, while it stands; handedRom() is the path z26 got.
    QStringList waitForLaunch(int milliseconds = 10000) const
    {
        QDeadlineTimer deadline(milliseconds);
        while (!QFile::exists(argumentsFile()) && !deadline.hasExpired())
            QTest::qWait(5);
        const QByteArray text = readFile(argumentsFile());
        QFile::remove(argumentsFile());
        const QStringList arguments = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A name may hold line breaks: the link is named by the first lines together.
        for (qsizetype n = 1; n <= arguments.size(); ++n) {
            const QString first = arguments.mid(0, n).join(QLatin1Char('\n'));
            if (QFileInfo(first).isSymLink()) {
                m_handedRom = first;
                return (QStringList{linkTarget(first)} + arguments.mid(n))
                    .join(QLatin1Char('\n'))
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            }
        }
        m_handedRom = arguments.value(0);
        return arguments;
    }
    bool launchedWithin(int milliseconds) const { return !waitForLaunch(milliseconds).isEmpty(); }
    QString handedRom() const { return m_handedRom; }
    // What the symbolic link at `path` holds, as written; `path` itself when it is no link.
    static QString linkTarget(const QString &path)
    {
        QByteArray target(4096, '\0');
        const ssize_t size = ::readlink(QFile::encodeName(path).constData(), target.data(), target.size());
        return size > 0 ? QFile::decodeName(target.left(size)) : path;
    }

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
    // English, as a window without a language file shows it.
    LanguageTexts m_texts = [] {
        LanguageTexts texts;
        loadLanguageTexts(texts, QString(), QString());
        return texts;
    }();
    PromptQuestions m_questions{program.prompts, nullptr, m_texts};
    QString m_z26Dir;
    QString m_romDir;
    std::optional<StandInZ26> m_z26;
    mutable QString m_handedRom;
};

// The options z26 gets from the rig's settings (a [General] section only, so every option at
// its empty value: no palette key means Automatic, an empty rate the game's own), written out:
// tests check what reaches z26, not what the window computes.
inline const QStringList kRigOptions = {QStringLiteral("-r"), QStringLiteral("-v1")};

// The arguments z26 receives for `romPath` with the rig's settings.
inline QStringList rigArguments(const QString &romPath)
{
    return QStringList{romPath} + kRigOptions;
}

} // namespace launchtest
