/*
 * Records every message and input box, runs any one-shot hook inside it, then answers from the
 * queue or fails the test; ask and askText send the questions from code below the window through
 * the same path.
 */
#include "support/ScriptedQuestions.h"

#include <gtest/gtest.h>

ScriptedQuestions::~ScriptedQuestions()
{
    EXPECT_TRUE(m_answers.isEmpty()) << m_answers.size() << " queued message answer(s) unused";
    EXPECT_TRUE(m_inputs.isEmpty()) << m_inputs.size() << " queued input answer(s) unused";
}

PromptAnswer ScriptedQuestions::ask(const UserQuestion &question)
{
    PromptCall call;
    call.buttons = PromptButtons::YesNoCancel;
    call.question = question;
    // With YesNoCancel buttons a question never falls to the unscripted OK case, so it always
    // needs a queued answer.
    return answerMessage(call);
}

QString ScriptedQuestions::askText(const UserQuestion &question)
{
    PromptCall call;
    call.kind = PromptCall::Input;
    call.buttons = PromptButtons::OkCancel;
    call.question = question;
    return answerInput(call);
}

PromptAnswer ScriptedQuestions::answerMessage(const PromptCall &call)
{
    m_calls.append(call);
    if (m_onMessage) {
        // The hook is moved out and cleared before it runs, so a box it opens does not run it
        // again and a hook it sets for the next box survives.
        auto action = std::move(m_onMessage);
        m_onMessage = nullptr;
        action();
    }
    if (m_answers.isEmpty()) {
        // A plain OK box needs no script; anything else must be answered on purpose.
        if (call.buttons == PromptButtons::Ok)
            return PromptAnswer::Ok;
        ADD_FAILURE() << "unexpected message box: " << call.text.toStdString();
        return PromptAnswer::Cancel;
    }
    return m_answers.dequeue();
}

QString ScriptedQuestions::answerInput(const PromptCall &call)
{
    m_calls.append(call);
    if (m_onInput) {
        auto action = std::move(m_onInput);
        m_onInput = nullptr;
        action();
    }
    if (m_inputs.isEmpty()) {
        ADD_FAILURE() << "unexpected input box: " << call.text.toStdString();
        return QString();
    }
    return m_inputs.dequeue();
}
