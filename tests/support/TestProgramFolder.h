#pragma once
// A throw-away program folder: a temporary directory with the shipped language files (unless
// asked not to), an optional settings file, scripted prompts, and a main window built on it
// (dialogs are built without one: support/DialogRig.h).

#include "launcher/frmPri.h"
#include "support/ScriptedPrompts.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TestProgramFolder
{
public:
    enum Languages { WithShippedLanguages, WithoutLanguageFolder };
    explicit TestProgramFolder(Languages languages = WithShippedLanguages);

    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }
    QString settingsFile() const { return file(QStringLiteral("kelpa2600.ini")); }
    // The languages of the folder's language files ("English", "Portugues", ...).
    QStringList languages() const;

    // Writes a file below the folder, making its parent folders.
    void write(const QString &relative, const QByteArray &content) const;
    QByteArray read(const QString &relative) const;
    void writeSettings(const QByteArray &content) const { write(QStringLiteral("kelpa2600.ini"), content); }
    QByteArray readSettings() const { return read(QStringLiteral("kelpa2600.ini")); }

    // Builds the main window (running its start-up) on this folder, and waits until its game
    // list is filled.
    std::unique_ptr<frmPri> openMainWindow(AppVersion version = {});

    ScriptedPrompts prompts;
    ScriptedFolderBrowser folderBrowser;

private:
    QTemporaryDir m_dir;
};

// Waits until the window's game list holds the ROM folder's games: the folder is read on a
// worker. False when it did not within 30 s.
bool waitForGameList(const frmPri &window);

// Finds a child by object name and fails the test when it is missing.
template <typename T>
T *child(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no child named " << name;
    return found;
}
