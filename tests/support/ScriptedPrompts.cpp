/*
 * Answers save-file and folder prompts for tests from queues, recording each call's title before
 * answering so a test can check prompts that found no answer.
 */
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

ScriptedPrompts::~ScriptedPrompts()
{
    // Checked when the object goes, so a queued file that was never asked for fails the test.
    EXPECT_TRUE(m_saveFiles.isEmpty()) << m_saveFiles.size() << " queued file(s) to save unused";
}

QString ScriptedPrompts::saveFileName(QWidget *, const QString &title, const QString &, const QString &)
{
    m_saveTitles.append(title);
    if (m_saveFiles.isEmpty()) {
        ADD_FAILURE() << "unexpected save-file chooser: " << title.toStdString();
        return QString();
    }
    return m_saveFiles.dequeue();
}

ScriptedFolderBrowser::~ScriptedFolderBrowser()
{
    EXPECT_TRUE(m_folders.isEmpty()) << m_folders.size() << " queued folder(s) unused";
}

QString ScriptedFolderBrowser::browse(QWidget *, const QString &title)
{
    m_titles.append(title);
    if (m_folders.isEmpty()) {
        ADD_FAILURE() << "unexpected folder browser: " << title.toStdString();
        return QString();
    }
    const QString folder = m_folders.dequeue();
    // A queued folder longer than MaxPath comes back empty, as a cancel would.
    return folder.size() > MaxPath ? QString() : folder;
}
