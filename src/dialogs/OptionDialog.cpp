/*
 * Base of the option dialogs: a fixed-size modal tool window with OK, Cancel and Apply buttons,
 * whose saving goes through the subclass's bindings() table. GravaDados hands that table to
 * saveBoundControls, reports a failed file write in one message box and disables Apply. Subclasses
 * place the buttons with placeButtons and call enableApply from their change handlers.
 */
#include "dialogs/OptionDialog.h"

#include "localisation/LanguageTexts.h"
#include "widgets/Layout.h"
#include "widgets/NotSaved.h"
#include "widgets/Prompts.h"

#include <QKeyEvent>
#include <QPushButton>

OptionDialog::OptionDialog(const DialogContext &context, QWidget *parent, const QString &title,
                           int clientWidth, int clientHeight)
    : QDialog(parent)
    , m_context(context)
{
    // Fixed tool window: no minimise or maximise button, no task-bar entry.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(title);
    setFont(Layout::classicFont());
    setFixedSize(Layout::px(clientWidth), Layout::px(clientHeight));
    setModal(true);

    // Captions come from the language texts when the dialog is built, so a language change shows
    // only in dialogs opened after it.
    cmdOK = new QPushButton(context.texts.String18, this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // cmdOK is the default; like any dialog button, a focused Cancel or Apply takes Enter
    // for itself while it has the focus.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(context.texts.String17, this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply = new QPushButton(context.texts.String16, this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    // Apply starts disabled; only enableApply turns it on.
    cmdApply->setEnabled(false);

    // OK saves before it closes, and accept() runs even when the save failed and its message was
    // shown.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        GravaDados();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply, &QPushButton::clicked, this, &OptionDialog::GravaDados);
}

void OptionDialog::GravaDados()
{
    if (const auto failure = saveBoundControls(this, bindings(), m_context.ini, m_context.settingsFile))
        m_context.prompts.message(this, notSavedText(NotSaved::Settings, failure->file, failure->reason, m_context.texts),
                                  QStringLiteral("Kelpa 2600"), PromptIcon::Exclamation, PromptButtons::Ok);
    // Apply is disabled even after a failed save, since the record has taken the dialog's values
    // either way.
    cmdApply->setEnabled(false);
}

QStringList OptionDialog::unboundControls() const
{
    return missingControls(this, bindings());
}

void OptionDialog::titleFromMenuCaption(const QString &caption)
{
    // Access-key markers are stripped through a placeholder, then trailing dots and ellipsis
    // characters go: "&Sound..." becomes "Sound".
    QString title = QString(caption).replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    title.remove(u'&').replace(u'\x01', u'&');
    while (title.endsWith(u'.') || title.endsWith(u'\u2026'))
        title.chop(1);
    title = title.trimmed();
    // A caption that is empty after stripping leaves the title set in the constructor.
    if (!title.isEmpty())
        setWindowTitle(title);
}

void OptionDialog::placeButtons(int okLeft, int cancelLeft, int applyLeft, int top)
{
    Layout::place(cmdOK, okLeft, top, 1215, 375);
    Layout::place(cmdCancel, cancelLeft, top, 1215, 375);
    Layout::place(cmdApply, applyLeft, top, 1215, 375);
}

void OptionDialog::enableApply()
{
    cmdApply->setEnabled(true);
}

void OptionDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is not bound to Cancel: only the button and the close box leave without saving.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Plain Escape is ignored before it reaches QDialog's handler, which would reject the
        // dialog.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
