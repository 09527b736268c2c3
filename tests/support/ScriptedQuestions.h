#pragma once
// Answers for tests: every question is recorded, answers come from a queue, and an answer
// left unused (or a question with no answer queued) fails the test. ScriptedPrompts puts the
// same script behind the window's message boxes.

#include "platform/UserQuestions.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

struct PromptCall
{
    enum Kind { Message, Input } kind = Message;
    QString text;
    QString title;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    int defaultButton = 0;
    bool hideTyping = false;
    // What code below the window asked, before the window words it (no text or title then).
    UserQuestion question = {};
};

class ScriptedQuestions : public UserQuestions
{
public:
    ~ScriptedQuestions() override;

    void queueMessage(PromptAnswer answer) { m_answers.enqueue(answer); }
    void queueInput(const QString &text) { m_inputs.enqueue(text); }
    // Runs inside the next message box, while it is "open" (to look at the focus, say).
    void onNextMessage(std::function<void()> action) { m_onMessage = std::move(action); }
    // Runs inside the next input box, while it is "open".
    void onNextInput(std::function<void()> action) { m_onInput = std::move(action); }

    const QList<PromptCall> &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    PromptAnswer ask(const UserQuestion &question) override;
    QString askText(const UserQuestion &question) override;

protected:
    PromptAnswer answerMessage(const PromptCall &call);
    QString answerInput(const PromptCall &call);

private:
    QQueue<PromptAnswer> m_answers;
    QQueue<QString> m_inputs;
    QList<PromptCall> m_calls;
    std::function<void()> m_onMessage;
    std::function<void()> m_onInput;
};
