// A program folder that is not as the launcher left it: the extraction folder replaced by a
// symbolic link to somewhere else, and a program folder the user may not write to while the
// settings file itself stays writable.

#include "support/FilesBelow.h"
#include "platform/Files.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {


} // namespace

// Deleting the extraction folder at exit must never reach through a link into other folders.
TEST(ProgramFolderHazards, ExtractionFolderLinkIsRemovedNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString precious = elsewhere.filePath(QStringLiteral("precious"));
    QDir().mkpath(precious + QStringLiteral("/sub"));
    for (const char *name : {"precious/game.bin", "precious/sub/save.a26"}) {
        QFile file(elsewhere.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(precious + QStringLiteral("/game.bin")).constData(), 0444), 0);
    const QStringList before = filesBelow(elsewhere.path());

    // The link itself, a link to a file, and a dangling link.
    for (const QString &target : {precious, precious + QStringLiteral("/game.bin"),
                                  elsewhere.filePath(QStringLiteral("gone"))}) {
        SCOPED_TRACE(target.toStdString());
        TestProgramFolder folder;
        folder.writeSettings("[General]\nDificultyP1=0\n");
        const QString link = folder.file(QStringLiteral("_tmp"));
        ASSERT_TRUE(QFile::link(target, link));
        {
            auto w = folder.openMainWindow();
            w->show();
            w->close();
        }
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the link is left";
        EXPECT_FALSE(QFileInfo::exists(link));
        EXPECT_EQ(filesBelow(elsewhere.path()), before);
        EXPECT_TRUE(folder.readSettings().contains("Language=")) << "the exit writes still ran";
    }

    // A link deeper down is removed as a link too.
    TestProgramFolder folder;
    folder.write(QStringLiteral("_tmp/game.bin"), "rom");
    ASSERT_TRUE(QFile::link(precious, folder.file(QStringLiteral("_tmp/inner"))));
    EXPECT_TRUE(Files::removeTree(folder.file(QStringLiteral("_tmp"))));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("_tmp"))));
    EXPECT_EQ(filesBelow(elsewhere.path()), before);
}

// Settings are saved in place when the folder refuses the temporary file beside it. Root may
// create files anywhere, so as root the write runs in a child process as the user nobody.
TEST(ProgramFolderHazards, SettingsInAReadOnlyProgramFolderAreStillSaved)
{
    QTemporaryDir outer;
    const QString programFolder = outer.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    const QString settings = programFolder + QStringLiteral("/kelpa2600.ini");
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\r\nRomDir=/roms\r\nLanguage=English\r\n[Video]\r\nMode=3\r\n");
    }
    const auto path = [](const QString &p) { return QFile::encodeName(p); };
    ASSERT_EQ(::chmod(path(settings).constData(), 0666), 0);
    ASSERT_EQ(::chmod(path(programFolder).constData(), 0555), 0);
    ASSERT_EQ(::chmod(path(outer.path()).constData(), 0755), 0);
    struct Unlock
    {
        QByteArray folder;
        ~Unlock() { ::chmod(folder.constData(), 0755); }
    } unlock{path(programFolder)};

    QStringList command{QStringLiteral(KELPA_SETTINGS_WRITER), QStringLiteral("set"), settings,
                        QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("Portugues")};
    if (::geteuid() == 0) {
        command = QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                              QStringLiteral("--clear-groups"), QStringLiteral("--")} + command;
        command.prepend(QStringLiteral("setpriv"));
    }
    QProcess writer;
    writer.start(command.takeFirst(), command);
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();

    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[General]\r\nRomDir=/roms\r\nLanguage=Portugues\r\n[Video]\r\nMode=3\r\n");
    EXPECT_EQ(QDir(programFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("kelpa2600.ini")});
}
