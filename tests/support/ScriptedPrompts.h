#pragma once
// Prompts and folder browser for tests: every call is recorded, answers come from a queue,
// and an answer left unused (or a call with no answer queued) fails the test.

#include "widgets/FolderBrowser.h"
#include "widgets/Prompts.h"
#include "support/ScriptedQuestions.h"

#include <QQueue>
#include <QStringList>

// The window's message boxes answered from the script of ScriptedQuestions.
class ScriptedPrompts final : public Prompts, public ScriptedQuestions
{
public:
    PromptAnswer message(QWidget *, const QString &text, const QString &title, PromptIcon icon,
                         PromptButtons buttons = PromptButtons::Ok, int defaultButton = 0) override
    {
        PromptCall call;
        call.text = text;
        call.title = title;
        call.icon = icon;
        call.buttons = buttons;
        call.defaultButton = defaultButton;
        return answerMessage(call);
    }
    QString input(QWidget *, const QString &prompt, const QString &title,
                  const QString & = QString(), bool hideTyping = false) override
    {
        PromptCall call;
        call.kind = PromptCall::Input;
        call.text = prompt;
        call.title = title;
        call.buttons = PromptButtons::OkCancel;
        call.hideTyping = hideTyping;
        return answerInput(call);
    }
    ~ScriptedPrompts() override;

    // The file the next "save as" returns; empty text is a cancel.
    void queueSaveFile(const QString &file) { m_saveFiles.enqueue(file); }
    const QStringList &saveTitles() const { return m_saveTitles; }
    QString saveFileName(QWidget *, const QString &title, const QString &, const QString &) override;

private:
    QQueue<QString> m_saveFiles;
    QStringList m_saveTitles;
};

class ScriptedFolderBrowser final : public FolderBrowser
{
public:
    ~ScriptedFolderBrowser() override;

    // The folder the next browse returns; empty text is a cancel.
    void queueFolder(const QString &folder) { m_folders.enqueue(folder); }
    const QStringList &titles() const { return m_titles; }

    QString browse(QWidget *owner, const QString &title) override;

private:
    QQueue<QString> m_folders;
    QStringList m_titles;
};
