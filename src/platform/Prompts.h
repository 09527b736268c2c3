#pragma once
// The one way the launcher asks the user something: message boxes and the input box.
// The window code holds a Prompts& so tests can script the answers.

#include <QString>

class QWidget;

enum class PromptIcon { None, Critical, Question, Exclamation, Information };

enum class PromptButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// Numbered like the classic message-box results so code ported from them reads the same.
enum class PromptAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class Prompts
{
public:
    virtual ~Prompts() = default;

    // Modal message box. `defaultButton` is the button Enter presses (0 = the first).
    virtual PromptAnswer message(QWidget *parent, const QString &text, const QString &title,
                                 PromptIcon icon, PromptButtons buttons = PromptButtons::Ok,
                                 int defaultButton = 0) = 0;

    // Modal one-line input box. Returns the typed text; empty when cancelled.
    // `hideTyping` shows bullets instead of the typed characters (passwords).
    virtual QString input(QWidget *parent, const QString &prompt, const QString &title,
                          const QString &defaultText = QString(), bool hideTyping = false) = 0;
};

// The real thing, over QMessageBox and QInputDialog.
class QtPrompts final : public Prompts
{
public:
    PromptAnswer message(QWidget *parent, const QString &text, const QString &title,
                         PromptIcon icon, PromptButtons buttons = PromptButtons::Ok,
                         int defaultButton = 0) override;
    QString input(QWidget *parent, const QString &prompt, const QString &title,
                  const QString &defaultText = QString(), bool hideTyping = false) override;
};
