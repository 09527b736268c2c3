#include "support/ScriptedQuestions.h"

#include <gtest/gtest.h>

ScriptedQuestions::~ScriptedQuestions()
{
    EXPECT_TRUE(m_answers.isEmpty()) << m_answers.size() << " queued message answer(s) unused";
    EXPECT_TRUE(m_inputs.isEmpty()) << m_inputs.size() << " queued input answer(s) unused";
}

PromptAnswer ScriptedQuestions::ask(const QString &text, const QString &title, PromptIcon icon,
                                    PromptButtons buttons, int defaultButton)
{
    m_calls.append({PromptCall::Message, text, title, icon, buttons, defaultButton, false});
    if (m_onMessage) {
        auto action = std::move(m_onMessage);
        m_onMessage = nullptr;
        action();
    }
    if (m_answers.isEmpty()) {
        // A plain OK box needs no script; anything else must be answered on purpose.
        if (buttons == PromptButtons::Ok)
            return PromptAnswer::Ok;
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return PromptAnswer::Cancel;
    }
    return m_answers.dequeue();
}

QString ScriptedQuestions::askText(const QString &prompt, const QString &title, bool hideTyping)
{
    m_calls.append({PromptCall::Input, prompt, title, PromptIcon::None, PromptButtons::OkCancel, 0,
                    hideTyping});
    if (m_onInput) {
        auto action = std::move(m_onInput);
        m_onInput = nullptr;
        action();
    }
    if (m_inputs.isEmpty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return QString();
    }
    return m_inputs.dequeue();
}
