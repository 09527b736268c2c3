// ROM files whose names carry shell syntax, quotes, line breaks or bytes that are not UTF-8:
// each is listed as one entry, launches with its path as one argument, and nothing in a name
// is ever run. A name that is not UTF-8 cannot be held by Qt: it is listed with U+FFFD in place
// of the bad bytes, and launching it says the ROM was not found instead of starting z26 on a
// path that names no file.

#include "launcher/LaunchRig.h"

#include <QDir>
#include <QFile>
#include <QListWidget>

#include <fcntl.h>
#include <unistd.h>

using namespace launchtest;

namespace {

// Raw names, written with open() so bytes that are not UTF-8 reach the file system as they are.
const QByteArray kNames[] = {
    "two  spaces .bin",
    "it's \"quoted\".bin",
    "$(touch pwned).bin",
    "`touch pwned`.a26",
    "new\nline.bin",
    "semi;colon&amp|pipe>out.a26",
    "-v3 -starts-like-an-option.bin",
    "caf\xE9 latin1.bin",
    "bad\xFF\xFE utf8.a26",
};

// The stub z26 writes one argument a line, so a line break inside an argument is compared as
// the whole text.
QString lines(const QStringList &arguments)
{
    return arguments.join(QLatin1Char('\n'));
}

bool isUtf8(const QByteArray &name)
{
    return QString::fromUtf8(name).toUtf8() == name;
}

void createRaw(const QString &folder, const QByteArray &name, const QByteArray &content)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0) << name.toStdString();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

} // namespace

TEST(HostileRomNames, EachIsListedAndLaunchedAsOneArgumentAndNothingRuns)
{
    LaunchRig rig;
    for (const QByteArray &name : kNames)
        createRaw(rig.romDir(), name, "rom");
    auto window = rig.open();
    auto *list = child<QListWidget>(window.get(), "lstGames");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), int(std::size(kNames)));

    for (const QByteArray &name : kNames) {
        SCOPED_TRACE(name.toStdString());
        const QString text = QString::fromUtf8(name);  // U+FFFD for bytes that are not UTF-8
        const auto rows = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        list->setCurrentItem(rows.first());
        child<QPushButton>(window.get(), "cmdPlay")->click();
        if (isUtf8(name)) {
            EXPECT_EQ(lines(rig.waitForLaunch()),
                      lines(rigArguments(rig.romDir() + QLatin1Char('/') + text)));
            EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
        } else {
            EXPECT_FALSE(rig.launchedWithin(300));
            ASSERT_EQ(rig.program.prompts.calls().size(), 1);
            EXPECT_TRUE(rig.program.prompts.calls().first().text.contains(text));
            rig.program.prompts.clearCalls();
        }
    }
    EXPECT_FALSE(QFile::exists(rig.romDir() + QStringLiteral("/pwned")));
    EXPECT_FALSE(QFile::exists(rig.program.file(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));

    // QTemporaryDir cannot remove names it cannot spell either.
    for (const QByteArray &name : kNames)
        ::unlink((QFile::encodeName(rig.romDir()) + '/' + name).constData());
}

// The same names inside archives: unpacked, found and started as one argument.
TEST(HostileRomNames, InsideArchivesTheyLaunchToo)
{
    LaunchRig rig;
    const QString name = QStringLiteral("new\nline $(touch pwned) \"q\".bin");
    rig.makeZip(QStringLiteral("game.zip"), {{name, romBytes(4096, 1)}});
    auto window = rig.open();
    LaunchRig::play(*window, QStringLiteral("game.zip"));
    EXPECT_EQ(lines(rig.waitForLaunch()),
              lines(rigArguments(rig.extractionFolder() + QLatin1Char('/') + name)));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
    EXPECT_FALSE(QFile::exists(rig.extractionFolder() + QStringLiteral("/pwned")));
}
