/*
 * Builds the temporary program folder: copies the shipped language files in, reads and writes
 * files below it, and opens the main window on it with the folder's scripted prompts.
 */
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

TestProgramFolder::TestProgramFolder(Languages languages)
{
    // WithoutLanguageFolder leaves the folder with no language subfolder at all.
    if (languages == WithoutLanguageFolder)
        return;
    const QDir shipped(QStringLiteral(KELPA_SOURCE_DIR "/assets/language"));
    QDir(path()).mkdir(QStringLiteral("language"));
    for (const QString &name : shipped.entryList({QStringLiteral("*.ini")}, QDir::Files))
        QFile::copy(shipped.filePath(name), file(QStringLiteral("language/") + name));
}

QStringList TestProgramFolder::languages() const
{
    QStringList names = QDir(file(QStringLiteral("language"))).entryList({QStringLiteral("*.ini")}, QDir::Files);
    for (QString &name : names)
        name.chop(4);
    return names;
}

void TestProgramFolder::write(const QString &relative, const QByteArray &content) const
{
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    // A failed open records a fatal failure and returns from this function without writing.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << target.toStdString();
    f.write(content);
}

QByteArray TestProgramFolder::read(const QString &relative) const
{
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<frmPri> TestProgramFolder::openMainWindow(AppVersion version)
{
    auto window = std::make_unique<frmPri>(LauncherEnvironment{path(), prompts, folderBrowser, version});
    // A window whose list never filled is still returned, with the failure recorded.
    EXPECT_TRUE(waitForGameList(*window));
    return window;
}

bool waitForGameList(const frmPri &window)
{
    return QTest::qWaitFor([&] { return window.isGameListFilled(); }, 30000);
}
