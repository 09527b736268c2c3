#pragma once
// The one way the launcher asks the user something: message boxes and the input box.
// The window code holds a Prompts& so tests can script the answers.

#include "platform/UserQuestions.h"

#include <QString>

class QWidget;
struct LanguageTexts;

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

    // Modal "save as" file chooser, starting at `suggested`; `filter` as Qt's file dialogs take
    // it ("CSV (*.csv)"). Returns the file chosen; empty when cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &suggested,
                                 const QString &filter) = 0;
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
    QString saveFileName(QWidget *parent, const QString &title, const QString &suggested,
                         const QString &filter) override;
};

// The questions of code below the window, worded in the language shown at the moment they
// are asked and asked in message boxes owned by `owner`.
class PromptQuestions final : public UserQuestions
{
public:
    PromptQuestions(Prompts &prompts, QWidget *owner, const LanguageTexts &texts)
        : m_prompts(prompts), m_owner(owner), m_texts(texts)
    {
    }

    PromptAnswer ask(const UserQuestion &question) override;
    QString askText(const UserQuestion &question) override;

private:
    Prompts &m_prompts;
    QWidget *m_owner;
    const LanguageTexts &m_texts;
};
