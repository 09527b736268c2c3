#pragma once
// Questions asked from a worker thread, answered on the thread of `home` (the window's): the
// worker waits while the question is asked there. Asked on the home thread itself, a question
// goes straight through. After stopAsking() nothing more is asked: a question waiting or to
// come gets Cancel (an empty text), so a worker never waits for a window that has gone.

#include "platform/UserQuestions.h"

#include <QObject>

#include <functional>
#include <memory>

class QuestionRelay final : public UserQuestions
{
public:
    QuestionRelay(UserQuestions &target, QObject *home);
    ~QuestionRelay() override;

    PromptAnswer ask(const UserQuestion &question) override;
    QString askText(const UserQuestion &question) override;

    // From the home thread; for good.
    void stopAsking();

private:
    struct Shared;
    // Asks on the home thread and waits; false when stopped before an answer came.
    bool relay(const std::function<void(UserQuestions &)> &question);
    bool onHomeThread() const;

    UserQuestions &m_target;
    QObject *m_home;
    std::shared_ptr<Shared> m_shared;
};
