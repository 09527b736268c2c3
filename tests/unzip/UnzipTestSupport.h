#pragma once
// Shared by the zip extraction tests: a temporary folder, archives made with the real
// `zip` program, and a CodeModule over the real library with scripted prompts.

#include "support/FilesBelow.h"
#include "support/ScriptedQuestions.h"
#include "unzip/CGUnzipFiles.h"
#include "unzip/CodeModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace unziptest {

inline void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(data);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes that look like a cartridge image: mostly binary, different per seed.
inline QByteArray romBytes(int size, int seed)
{
    QByteArray data(size, '\0');
    quint32 x = 2463534242u + static_cast<quint32>(seed);
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        data[i] = static_cast<char>(x & 0xff);
    }
    return data;
}

// Runs `zip` in `folder` with `arguments` (options, archive, then names); `input` is its
// standard input (an archive comment with -z).
inline void runZip(const QString &folder, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess zip;
    zip.setWorkingDirectory(folder);
    zip.start(QStringLiteral("zip"), QStringList {QStringLiteral("-q"), QStringLiteral("-X")} + arguments);
    zip.write(input);
    zip.closeWriteChannel();
    ASSERT_TRUE(zip.waitForFinished(30000)) << "zip did not run";
    ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
}

// Gives an entry a name `zip` would refuse to store: same length, every occurrence
// (local header and central directory) replaced.
inline void renameEntries(const QString &archive, const QByteArray &from, const QByteArray &to)
{
    ASSERT_EQ(from.size(), to.size());
    QByteArray bytes = readFile(archive);
    ASSERT_EQ(bytes.count(from), 2) << from.toStdString();
    bytes.replace(from, to);
    writeFile(archive, bytes);
}


class UnzipTest : public ::testing::Test
{
protected:
    QString path(const QString &relative) const { return m_temp.filePath(relative); }

    // Makes `archive` (in the temporary folder) from files written in a folder of their own.
    void makeZip(const QString &archive, const QList<QPair<QString, QByteArray>> &files,
                 const QStringList &options = {})
    {
        const QString source = path(QStringLiteral("src-") + QFileInfo(archive).baseName());
        QStringList names;
        for (const auto &file : files) {
            writeFile(source + QLatin1Char('/') + file.first, file.second);
            names << file.first;
        }
        runZip(source, options + QStringList {path(archive)} + names);
    }

    QTemporaryDir m_temp;
    ScriptedQuestions m_prompts;
    CodeModule m_module {m_prompts, QStringLiteral(KELPA_UNZIP32_PATH)};
};

} // namespace unziptest
