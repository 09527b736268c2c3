#pragma once
// For benchmarks of a launch without a window: every question of the unzip layer is declined.

#include "platform/UserQuestions.h"

class NoQuestions final : public UserQuestions
{
public:
    PromptAnswer ask(const QString &, const QString &, PromptIcon, PromptButtons, int) override
    {
        return PromptAnswer::Cancel;
    }
    QString askText(const QString &, const QString &, bool) override { return QString(); }
};
