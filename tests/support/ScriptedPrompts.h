#pragma once
// Prompts and folder browser for tests: every call is recorded, answers come from a queue,
// and an answer left unused (or a call with no answer queued) fails the test.

#include "platform/FolderBrowser.h"
#include "platform/Prompts.h"

#include <QList>
#include <QQueue>

struct PromptCall
{
    enum Kind { Message, Input } kind = Message;
    QString text;
    QString title;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    int defaultButton = 0;
    bool hideTyping = false;
};

class ScriptedPrompts final : public Prompts
{
public:
    ~ScriptedPrompts() override;

    void queueMessage(PromptAnswer answer) { m_answers.enqueue(answer); }
    void queueInput(const QString &text) { m_inputs.enqueue(text); }
    // Runs inside the next message box, while it is "open" (to look at the focus, say).
    void onNextMessage(std::function<void()> action) { m_onMessage = std::move(action); }

    const QList<PromptCall> &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    PromptAnswer message(QWidget *parent, const QString &text, const QString &title,
                         PromptIcon icon, PromptButtons buttons = PromptButtons::Ok,
                         int defaultButton = 0) override;
    QString input(QWidget *parent, const QString &prompt, const QString &title,
                  const QString &defaultText = QString(), bool hideTyping = false) override;

private:
    QQueue<PromptAnswer> m_answers;
    QQueue<QString> m_inputs;
    QList<PromptCall> m_calls;
    std::function<void()> m_onMessage;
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
