#pragma once
// The OK / Cancel / Apply pattern the three option dialogs share:
//  - OK runs GravaDados and closes; Cancel and the close box close without saving;
//  - Apply runs GravaDados and stays open; what it saved survives a later Cancel;
//  - GravaDados writes the dialog's settings and ends by disabling cmdApply;
//  - change handlers call enableApply();
//  - Enter presses cmdOK unless another button has the focus; no key is bound to cmdCancel.
// A dialog is built anew for every opening over the context the main window gives it, and
// shown modally over its parent. Each dialog builds its controls with Layout::add, sets its
// tab order with Layout::setTabOrder, and declares one table of its controls and their
// settings (SettingBinding.h, bindings()): Form_Load shows the record through it, GravaDados
// saves through it, in one save of the file. A save the file cannot take is told in one
// message box naming the file and the reason. Hand-written handlers remain for controls that
// affect each other.

#include "dialogs/DialogContext.h"
#include "dialogs/SettingBinding.h"

#include <QDialog>

class QKeyEvent;
class QPushButton;

class OptionDialog : public QDialog
{
    Q_OBJECT
public:
    // `title` is the dialog's own, untranslated title; the client size is in twips.
    OptionDialog(const DialogContext &context, QWidget *parent, const QString &title,
                 int clientWidth, int clientHeight);

    // Writes the dialog's settings to the settings file and the record, then disables Apply.
    void GravaDados();

    // The dialog's table of controls and settings.
    virtual SettingTable bindings() const = 0;
    // Rows of that table without their control; empty when the table is sound.
    QStringList unboundControls() const;

protected:

    // Titles the dialog with the caption of the menu entry that opens it, without its access
    // key or trailing dots; a language without that caption keeps the dialog's own title.
    void titleFromMenuCaption(const QString &caption);

    // Places the three buttons (1215 x 375 twips each) at the given left edges and top.
    void placeButtons(int okLeft, int cancelLeft, int applyLeft, int top);
    void enableApply();

    void keyPressEvent(QKeyEvent *event) override;

    DialogContext m_context;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;
};
