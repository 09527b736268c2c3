#pragma once
// What code below the window may ask the user while it works (the unzip layer: overwrite a
// file? the archive's password?). The window answers through its message boxes; tests answer
// from a script. Nothing here knows of widgets.

#include <QString>

enum class PromptIcon { None, Critical, Question, Exclamation, Information };

enum class PromptButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// Numbered like the classic message-box results so code ported from them reads the same.
enum class PromptAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class UserQuestions
{
public:
    virtual ~UserQuestions() = default;

    // A question with buttons. `defaultButton` is the button Enter presses (0 = the first).
    virtual PromptAnswer ask(const QString &text, const QString &title, PromptIcon icon,
                             PromptButtons buttons, int defaultButton = 0) = 0;

    // A line of text; empty when cancelled. `hideTyping` for passwords.
    virtual QString askText(const QString &prompt, const QString &title, bool hideTyping) = 0;
};
