/*
 * Puts the Prompts interface onto Qt's dialogs and words the questions asked from below the
 * window. message builds a QMessageBox from the launcher's icon and button set. It keeps which
 * standard button stands for which PromptAnswer, so the button clicked can be mapped back. input
 * and saveFileName wrap QInputDialog and QFileDialog. PromptQuestions asks through whatever
 * Prompts it holds, with its owner window as parent and its texts for the words.
 */
#include "widgets/Prompts.h"

#include "localisation/LanguageTexts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon toQt(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Critical: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::Information: return QMessageBox::Information;
    // None falls through to NoIcon, as any value outside the enum would.
    case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonChoice
{
    QMessageBox::StandardButton qt;
    PromptAnswer answer;
};

// Each list is in the order its buttons are added to the box, which is the order defaultButton
// counts in.
QList<ButtonChoice> buttonsOf(PromptButtons buttons)
{
    using B = QMessageBox;
    using A = PromptAnswer;
    switch (buttons) {
    case PromptButtons::Ok: return {{B::Ok, A::Ok}};
    case PromptButtons::OkCancel: return {{B::Ok, A::Ok}, {B::Cancel, A::Cancel}};
    case PromptButtons::AbortRetryIgnore:
        return {{B::Abort, A::Abort}, {B::Retry, A::Retry}, {B::Ignore, A::Ignore}};
    case PromptButtons::YesNoCancel:
        return {{B::Yes, A::Yes}, {B::No, A::No}, {B::Cancel, A::Cancel}};
    case PromptButtons::YesNo: return {{B::Yes, A::Yes}, {B::No, A::No}};
    case PromptButtons::RetryCancel: return {{B::Retry, A::Retry}, {B::Cancel, A::Cancel}};
    }
    // A value outside the enum still gets a lone Ok, so no list is empty and front() in message
    // always has an element.
    return {{B::Ok, A::Ok}};
}

} // namespace

PromptAnswer QtPrompts::message(QWidget *parent, const QString &text, const QString &title,
                                PromptIcon icon, PromptButtons buttons, int defaultButton)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::NoButton, parent);
    const QList<ButtonChoice> choices = buttonsOf(buttons);
    for (const ButtonChoice &choice : choices)
        box.addButton(choice.qt);
    // An index out of range, e.g. 3 for YesNo's two buttons, sets no default and leaves the choice
    // to Qt.
    if (defaultButton >= 0 && defaultButton < choices.size())
        box.setDefaultButton(choices.at(defaultButton).qt);
    box.exec();
    // clickedButton is null when the box closed without a button; standardButton then gives
    // NoButton, which matches no choice.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonChoice &choice : choices) {
        if (choice.qt == clicked)
            return choice.answer;
    }
    // Closed by Escape or the close box: the classic boxes answer Cancel when there is one.
    for (const ButtonChoice &choice : choices) {
        if (choice.answer == PromptAnswer::Cancel)
            return PromptAnswer::Cancel;
    }
    // With no Cancel in the set the first button answers, e.g. Yes for YesNo.
    return choices.front().answer;
}

QString QtPrompts::input(QWidget *parent, const QString &prompt, const QString &title,
                         const QString &defaultText, bool hideTyping)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt,
                                               hideTyping ? QLineEdit::Password : QLineEdit::Normal,
                                               defaultText, &ok);
    // A cancelled dialog and an accepted empty field both give an empty string.
    return ok ? text : QString();
}

PromptAnswer PromptQuestions::ask(const UserQuestion &question)
{
    // Default index 0 is Yes, the first of YesNoCancel's buttons.
    return m_prompts.message(m_owner, m_texts.String126.arg(question.file), m_texts.String127,
                             PromptIcon::Exclamation, PromptButtons::YesNoCancel, 0);
}

// The title an input box gets when none is given: the application's name.
QString PromptQuestions::askText(const UserQuestion &)
{
    // The question's contents are not used: every question gets the same String128 prompt, with
    // typing hidden.
    return m_prompts.input(m_owner, m_texts.String128, QCoreApplication::applicationName(), QString(), true);
}

QString QtPrompts::saveFileName(QWidget *parent, const QString &title, const QString &suggested,
                                const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}
