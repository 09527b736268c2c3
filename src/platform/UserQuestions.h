#pragma once
// What code below the window may ask the user while it works (the unzip layer: overwrite a
// file? the archive's password?). It says what to ask; the window words the question and
// answers through its message boxes; tests answer from a script. Nothing here knows of widgets.

#include <QString>

enum class PromptIcon { None, Critical, Question, Exclamation, Information };

enum class PromptButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// Numbered like the classic message-box results so code ported from them reads the same.
enum class PromptAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct UserQuestion
{
    enum Kind {
        Overwrite, // `file` is there already: Yes, No, or Cancel (no more files)
        Password,  // the archive's password
    };
    Kind kind = Overwrite;
    QString file;
};

class UserQuestions
{
public:
    virtual ~UserQuestions() = default;

    // A question answered with a button (Overwrite).
    virtual PromptAnswer ask(const UserQuestion &question) = 0;

    // A question answered with a line of text (Password); empty when cancelled.
    virtual QString askText(const UserQuestion &question) = 0;
};
