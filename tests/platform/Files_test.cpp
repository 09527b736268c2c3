// Files::removeTree on folders their owner made read-only (root removes them anyway, so the
// removal runs in a child process as the user nobody when the tests run as root: the same
// meaning for every user), and folders set aside to be removed later.

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hands every path below `root` (and `root`) to `owner`.
bool handTreeTo(const QString &root, uid_t uid, gid_t gid)
{
    QStringList paths{root};
    for (const QString &name : QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString path = root + QLatin1Char('/') + name;
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
            if (!handTreeTo(path, uid, gid))
                return false;
        } else if (::lchown(QFile::encodeName(path).constData(), uid, gid) != 0) {
            return false;
        }
    }
    return ::chown(QFile::encodeName(root).constData(), uid, gid) == 0;
}

} // namespace

TEST(Files, ReadOnlyFoldersAndFilesAreRemovedWithoutPrivileges)
{
    QTemporaryDir outer;
    const QString root = outer.filePath(QStringLiteral("_tmp"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/sub/deeper")));
    for (const char *name : {"_tmp/game.bin", "_tmp/sub/a.bin", "_tmp/sub/deeper/b.bin"}) {
        QFile file(outer.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("rom");
    }
    const auto mode = [&](const char *name, mode_t m) {
        return ::chmod(QFile::encodeName(outer.filePath(QLatin1String(name))).constData(), m) == 0;
    };
    ASSERT_TRUE(mode("_tmp/sub/deeper/b.bin", 0444));
    ASSERT_TRUE(mode("_tmp/sub/deeper", 0555));
    ASSERT_TRUE(mode("_tmp/sub", 0500));
    ASSERT_TRUE(mode("_tmp", 0555));

    QStringList command{QStringLiteral(KELPA_SETTINGS_WRITER), QStringLiteral("remove-tree"), root};
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        ASSERT_TRUE(handTreeTo(outer.path(), nobody->pw_uid, nobody->pw_gid));
        ASSERT_EQ(::chmod(QFile::encodeName(outer.path()).constData(), 0755), 0);
        command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
                              QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                              QStringLiteral("--")}
                  + command;
    }
    QProcess child;
    child.start(command.takeFirst(), command);
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(root));
    // Whatever is left must not stop the temporary folder's own cleanup.
    if (QFileInfo::exists(root))
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), root});
}

// A tree set aside leaves its place in one step and goes later, as far as it is let go; links
// in it are removed as links, and names that only look like a set-aside folder stay.
TEST(Files, AFolderSetAsideLeavesItsPlaceAtOnceAndGoesWhenLetGo)
{
    QTemporaryDir outer;
    QTemporaryDir elsewhere;
    QDir().mkpath(elsewhere.filePath(QStringLiteral("kept")));
    const QString root = outer.filePath(QStringLiteral("_tmp"));
    for (const char *name : {"_tmp/top.bin", "_tmp/a/b/c/deep.bin", "_tmp/z/z.bin"}) {
        QDir().mkpath(QFileInfo(outer.filePath(QLatin1String(name))).path());
        QFile file(outer.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("kept")), root + QStringLiteral("/a/link")));
    const QStringList lookAlikes{"_tmp.abandoned-1234567", "_tmp.other-ABCDEF", "_tmpx.abandoned-ABCDEF"};
    for (const QString &name : lookAlikes)
        ASSERT_TRUE(QDir().mkpath(outer.filePath(name)));

    QString aside;
    ASSERT_TRUE(Files::setAside(root, &aside));
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(
                                       QRegularExpression::escape(root) + QStringLiteral("\\.abandoned-[A-Za-z0-9]{6}")))
                    .match(aside)
                    .hasMatch())
        << aside.toStdString();
    EXPECT_TRUE(QFileInfo::exists(aside + QStringLiteral("/a/b/c/deep.bin")));
    // Nothing there: nothing to do. A second folder gets a name of its own.
    EXPECT_TRUE(Files::setAside(root, &aside));
    EXPECT_TRUE(aside.isEmpty());
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/again")));
    ASSERT_TRUE(Files::setAside(root, &aside));
    EXPECT_EQ(QDir(outer.path()).entryList({QStringLiteral("_tmp.abandoned-??????")}, QDir::Dirs).size(), 2);

    // Told to stop, a removal ends before the next sub-folder; the next one finishes the work.
    int asked = 0;
    EXPECT_FALSE(Files::removeSetAside(root, [&asked] { return ++asked > 3; }));
    EXPECT_FALSE(QDir(outer.path()).entryList({QStringLiteral("_tmp.abandoned-??????")}, QDir::Dirs).isEmpty());
    EXPECT_TRUE(Files::removeSetAside(root));
    EXPECT_EQ(QDir(outer.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), lookAlikes);
    EXPECT_TRUE(QFileInfo(elsewhere.filePath(QStringLiteral("kept"))).isDir());
}
