#pragma once
// For benchmarks of a launch without a window: every question of the unzip layer is declined.

#include "platform/UserQuestions.h"

class NoQuestions final : public UserQuestions
{
public:
    PromptAnswer ask(const UserQuestion &) override
    {
        return PromptAnswer::Cancel;
    }
    QString askText(const UserQuestion &) override { return QString(); }
};
