#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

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
    return folder.size() > MaxPath ? QString() : folder;
}
