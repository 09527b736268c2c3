/*
 * Builds the controller options dialog by hand. buildControls creates and places every widget and
 * sets the tab order. connectReactions ties the check boxes and the sensitivity bar to their
 * handlers. Form_Load puts in the language texts, fills the lists, then loads the record through
 * the Bindings table. The order matters: the lists must hold items before ListPosition rows set
 * them, and the reactions must be connected before loading so each loaded box enables or unticks
 * its neighbours. eventFilter checks the sensitivity box when focus leaves it, and bindings()
 * returns the same table to the OptionDialog base.
 */
#include "dialogs/frmControles.h"

#include "dialogs/FittingCheckBox.h"
#include "dialogs/RisingScrollBar.h"
#include "dialogs/SettingBinding.h"
#include "localisation/LanguageTexts.h"
#include "widgets/AccessibleNames.h"
#include "widgets/Layout.h"
#include "widgets/Prompts.h"
#include "widgets/TypedDigitsFilter.h"
#include "settings/Val.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The sixteen keys of [Controlers], in file order.
const SettingBinding Bindings[] = {
    {"chkReverseJoystick", &IniSettings::iniReverseJoystick, SettingBinding::Check},
    {"chkAllowAllDirections", &IniSettings::iniAllowAllDirections, SettingBinding::Check},
    {"chkEnableMindlink", &IniSettings::iniEnableMindlink, SettingBinding::Check},
    {"cboMindLink", &IniSettings::iniMindlinkSide, SettingBinding::ListPosition},
    {"chkMousePaddleEnable", &IniSettings::iniMousePaddleEnable, SettingBinding::Check},
    {"cboMousePaddleEnable", &IniSettings::iniMousePaddleId, SettingBinding::ListPosition},
    {"chkTwoMousePaddle", &IniSettings::iniMouseTwoPaddleEnable, SettingBinding::Check},
    {"cboXMousePaddle", &IniSettings::iniMouseXPaddle, SettingBinding::ListPosition},
    {"cboYMousePaddle", &IniSettings::iniMouseYPaddle, SettingBinding::ListPosition},
    {"chkKeyboardPaddleEnable", &IniSettings::iniKeyboardPaddleEnable, SettingBinding::Check},
    {"cboKeyboardPaddle", &IniSettings::iniKeyboardPaddleId, SettingBinding::ListPosition},
    {"scrollKeyboardPaddleSensitivity", &IniSettings::iniKeyboardPaddleSensitivity, SettingBinding::Bar,
     "txtKeyboardPaddleSensibilty"},
    {"chkEnableLightgun", &IniSettings::iniLightgunEnable, SettingBinding::Check},
    {"txtEnableLightgunCycles", &IniSettings::iniLightgunCycles, SettingBinding::Text},
    {"chkAjustLightgunScanlines", &IniSettings::iniLightgunAdjustByScanlines, SettingBinding::Check},
    {"txtAjustLightgunScanlines", &IniSettings::iniLightgunAdjustByScanlinesMuch, SettingBinding::Text},
};

} // namespace

frmControles::frmControles(const DialogContext &context, QWidget *parent)
    : OptionDialog(context, parent, QStringLiteral("Controles"), 4440, 5880)
{
    setObjectName(QStringLiteral("frmControles"));
    // Widgets must exist before connectReactions connects to them, and the connections must be in
    // place before Form_Load loads values, so each loaded check box runs its reaction as a click
    // would.
    buildControls();
    connectReactions();
    Form_Load();
}

void frmControles::buildControls()
{
    // Positions the base dialog's cmdApply, cmdCancel and cmdOK, which the tab order at the end of
    // this function names.
    placeButtons(60, 1560, 3120, 5400);

    using Layout::add;
    // A list of fixed items; a label drawn from its top; a centred number box; a solid line
    // in the highlight colour, filling its bounds.
    auto list = [](QComboBox *combo) {
        // A non-editable list lets the user pick only one of the filled items, so a ListPosition
        // row reads back a position the list has.
        combo->setEditable(false);
        return combo;
    };
    auto label = [](QLabel *lbl, Qt::Alignment align) {
        lbl->setAlignment(align | Qt::AlignTop);
        return lbl;
    };
    auto number = [](QLineEdit *edit) {
        edit->setAlignment(Qt::AlignCenter);
        return edit;
    };
    auto line = [](QWidget *l) {
        QPalette palette = l->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
        l->setPalette(palette);
        // A plain QWidget paints its Window colour only with auto-fill on; without it the line
        // would not show.
        l->setAutoFillBackground(true);
        return l;
    };
    // Starting text of the three number boxes, before the record is loaded.
    const QString one = QStringLiteral("1");

    frameControlerCFG = add<QGroupBox>(this, "frameControlerCFG", 0, 0, 4335, 5295,
                                       QStringLiteral("Configuração de controles"));

    chkReverseJoystick = add<FittingCheckBox>(frameControlerCFG, "chkReverseJoystick", 240, 360, 1575, 195,
                                              QStringLiteral("Inverter joystick"));
    chkAllowAllDirections = add<FittingCheckBox>(frameControlerCFG, "chkAllowAllDirections", 240, 600, 3855, 495,
        QStringLiteral("Permitir que as 4 direções do joystick sejam precionadas simultaneamente"));
    chkEnableMindlink = add<FittingCheckBox>(frameControlerCFG, "chkEnableMindlink", 240, 1200, 2415, 195,
                                             QStringLiteral("Habilitar controlador Mindlink"));
    cboMindLink = list(add<QComboBox>(frameControlerCFG, "cboMindLink", 2880, 1155, 1215, 315));

    // Mouse paddles.
    Frame3 = add<QGroupBox>(frameControlerCFG, "Frame3", 120, 1560, 4095, 1575, QString());
    chkMousePaddleEnable = add<FittingCheckBox>(Frame3, "chkMousePaddleEnable", 120, 240, 2415, 255,
                                                QStringLiteral("Emular o mouse como paddle"));
    lblMousePaddleEnable = label(add<QLabel>(Frame3, "lblMousePaddleEnable", 3000, 285, 390, 195,
                                             QStringLiteral("Qual:")), Qt::AlignRight);
    cboMousePaddleEnable = list(add<QComboBox>(Frame3, "cboMousePaddleEnable", 3480, 240, 510, 315));
    lblMousePaddleEnable->setBuddy(cboMousePaddleEnable);
    Line1 = line(add<QWidget>(Frame3, "Line1", 120, 630, 3870, 15));
    chkTwoMousePaddle = add<FittingCheckBox>(Frame3, "chkTwoMousePaddle", 120, 720, 2775, 255,
                                             QStringLiteral("Emular dois paddles com o mouse"));
    lblTwoMousePaddle = label(add<QLabel>(Frame3, "lblTwoMousePaddle", 120, 1200, 465, 195,
                                          QStringLiteral("Quais:")), Qt::AlignRight);
    cboXMousePaddle = list(add<QComboBox>(Frame3, "cboXMousePaddle", 600, 1080, 510, 315));
    cboYMousePaddle = list(add<QComboBox>(Frame3, "cboYMousePaddle", 1200, 1080, 510, 315));

    // Keyboard paddle.
    Frame2 = add<QGroupBox>(frameControlerCFG, "Frame2", 120, 3120, 4095, 855, QString());
    chkKeyboardPaddleEnable = add<FittingCheckBox>(Frame2, "chkKeyboardPaddleEnable", 120, 150, 2535, 255,
                                                   QStringLiteral("Emular o teclado como paddle"));
    lblKeyboardPaddleSensibility = label(add<QLabel>(Frame2, "lblKeyboardPaddleSensibility", 240, 525, 975, 195,
                                                     QStringLiteral("Sensibilidade:")), Qt::AlignLeft);
    txtKeyboardPaddleSensibilty = number(add<QLineEdit>(Frame2, "txtKeyboardPaddleSensibilty", 1320, 480, 255, 285, one));
    // Two characters hold every value the bar can reach.
    txtKeyboardPaddleSensibilty->setMaxLength(2);
    lblKeyboardPaddleSensibility->setBuddy(txtKeyboardPaddleSensibilty);
    // Qt runs the most recently installed filter first, so the dialog's own filter, installed
    // next, sees the box's focus-out before this one.
    txtKeyboardPaddleSensibilty->installEventFilter(new TypedDigitsFilter(txtKeyboardPaddleSensibilty));
    txtKeyboardPaddleSensibilty->installEventFilter(this); // leaving it checks the value
    scrollKeyboardPaddleSensitivity = add<RisingScrollBar>(Frame2, "scrollKeyboardPaddleSensitivity", 1560, 495, 150, 255);
    // The bar runs from 0 to 15; a value typed into the box is held to 1 to 15 only when the box
    // loses focus.
    scrollKeyboardPaddleSensitivity->setUnitRange(0, 15);
    lblKeyboardPaddle = label(add<QLabel>(Frame2, "lblKeyboardPaddle", 2880, 280, 390, 195,
                                          QStringLiteral("Qual:")), Qt::AlignRight);
    cboKeyboardPaddle = list(add<QComboBox>(Frame2, "cboKeyboardPaddle", 3360, 240, 510, 315));
    lblKeyboardPaddle->setBuddy(cboKeyboardPaddle);

    // Light gun.
    Frame4 = add<QGroupBox>(frameControlerCFG, "Frame4", 120, 3960, 4095, 1215, QString());
    chkEnableLightgun = add<FittingCheckBox>(Frame4, "chkEnableLightgun", 120, 240, 2415, 195,
                                             QStringLiteral("Emular a pistola com o mouse"));
    lblEnableLightgunCycles = label(add<QLabel>(Frame4, "lblEnableLightgunCycles", 2880, 240, 465, 195,
                                                QStringLiteral("Ciclos:")), Qt::AlignRight);
    txtEnableLightgunCycles = number(add<QLineEdit>(Frame4, "txtEnableLightgunCycles", 3480, 240, 375, 285, one));
    lblEnableLightgunCycles->setBuddy(txtEnableLightgunCycles);
    Line2 = line(add<QWidget>(Frame4, "Line2", 0, 670, 3870, 15));
    chkAjustLightgunScanlines = add<FittingCheckBox>(Frame4, "chkAjustLightgunScanlines", 120, 840, 2535, 195,
                                                     QStringLiteral("Ajustar por scanlines"));
    lblAjustLightgunScanlines = label(add<QLabel>(Frame4, "lblAjustLightgunScanlines", 2700, 840, 675, 195,
                                                  QStringLiteral("Quantas:")), Qt::AlignRight);
    txtAjustLightgunScanlines = number(add<QLineEdit>(Frame4, "txtAjustLightgunScanlines", 3480, 840, 375, 285, one));
    lblAjustLightgunScanlines->setBuddy(txtAjustLightgunScanlines);

    // The sensitivity box comes last, after the buttons, so tabbing from the keyboard-paddle check
    // box goes to the bar and not to the box.
    Layout::setTabOrder({chkReverseJoystick, chkAllowAllDirections, chkEnableMindlink, cboMindLink,
                         chkMousePaddleEnable, cboMousePaddleEnable, chkTwoMousePaddle, cboXMousePaddle,
                         cboYMousePaddle, chkKeyboardPaddleEnable, scrollKeyboardPaddleSensitivity,
                         cboKeyboardPaddle, chkEnableLightgun, txtEnableLightgunCycles,
                         chkAjustLightgunScanlines, txtAjustLightgunScanlines, cmdApply, cmdCancel,
                         cmdOK, txtKeyboardPaddleSensibilty});
    chkReverseJoystick->setFocus();
}

void frmControles::connectReactions()
{
    // stateChanged fires for states set in code too, so a reaction that unticks another box also
    // runs that box's reaction.
    auto onClick = [this](FittingCheckBox *box, void (frmControles::*reaction)()) {
        connect(box, &QCheckBox::stateChanged, this, reaction);
    };
    onClick(chkReverseJoystick, &frmControles::enableApply);
    onClick(chkEnableMindlink, &frmControles::chkEnableMindlink_Click);
    onClick(chkMousePaddleEnable, &frmControles::chkMousePaddleEnable_Click);
    onClick(chkTwoMousePaddle, &frmControles::chkTwoMousePaddle_Click);
    onClick(chkKeyboardPaddleEnable, &frmControles::chkKeyboardPaddleEnable_Click);
    onClick(chkEnableLightgun, &frmControles::chkEnableLightgun_Click);
    onClick(chkAjustLightgunScanlines, &frmControles::chkAjustLightgunScanlines_Click);
    // valueChanged fires only on a real change, so setting the bar to the value it already holds
    // leaves the box's text as it is.
    connect(scrollKeyboardPaddleSensitivity, &QScrollBar::valueChanged, this,
            &frmControles::scrollKeyboardPaddleSensitivity_Change);
}

void frmControles::Form_Load()
{
    const LanguageTexts &t = m_context.texts;

    // 1. Title, captions and tooltips.
    titleFromMenuCaption(t.String09);
    frameControlerCFG->setTitle(t.String31);
    chkReverseJoystick->setText(t.String32);
    chkAllowAllDirections->setText(t.String33);
    chkEnableMindlink->setText(t.String34);
    chkMousePaddleEnable->setText(t.String37);
    lblMousePaddleEnable->setText(t.String38);
    chkTwoMousePaddle->setText(t.String39);
    lblTwoMousePaddle->setText(t.String40);
    chkKeyboardPaddleEnable->setText(t.String41);
    lblKeyboardPaddleSensibility->setText(t.String42);
    lblKeyboardPaddle->setText(t.String38);
    chkEnableLightgun->setText(t.String43);
    lblEnableLightgunCycles->setText(t.String44);
    chkAjustLightgunScanlines->setText(t.String45);
    lblAjustLightgunScanlines->setText(t.String46);
    cmdApply->setText(t.String16);
    cmdCancel->setText(t.String17);
    cmdOK->setText(t.String18);
    // The labels are autosized after their texts are set, because the two shifts below measure the
    // new geometry.
    for (QLabel *lbl : {lblMousePaddleEnable, lblTwoMousePaddle, lblKeyboardPaddleSensibility,
                        lblKeyboardPaddle, lblEnableLightgunCycles, lblAjustLightgunScanlines})
        Layout::autoSize(lbl);
    // A caption longer than the classic one moves the controls it names to the right, so it
    // neither starts off the frame nor runs into them.
    const int edge = Layout::px(120);
    // Example: if edge comes to 8 pixels and the label now starts at x = 3, shift is 5 and the
    // label and both lists move 5 to the right together; a label at or past the edge moves
    // nothing.
    if (const int shift = edge - lblTwoMousePaddle->x(); shift > 0) {
        for (QWidget *w : std::initializer_list<QWidget *>{lblTwoMousePaddle, cboXMousePaddle, cboYMousePaddle})
            w->move(w->x() + shift, w->y());
    }
    const int gap = Layout::px(90);
    // The box must start at least gap after the label's last pixel: with the label ending at 80, a
    // gap of 6 and the box at 82, shift is 4, and the box and its bar move 4 to the right, side by
    // side.
    if (const int shift = lblKeyboardPaddleSensibility->geometry().right() + gap - txtKeyboardPaddleSensibilty->x();
        shift > 0) {
        for (QWidget *w : std::initializer_list<QWidget *>{txtKeyboardPaddleSensibilty, scrollKeyboardPaddleSensitivity})
            w->move(w->x() + shift, w->y());
    }
    // This runs after setText, so each box sizes to the translated caption rather than the
    // built-in one.
    for (FittingCheckBox *box : {chkReverseJoystick, chkAllowAllDirections, chkEnableMindlink,
                                  chkMousePaddleEnable, chkTwoMousePaddle, chkKeyboardPaddleEnable,
                                  chkEnableLightgun, chkAjustLightgunScanlines})
        box->growToFitCaption();
    chkReverseJoystick->setToolTip(t.String77);
    chkKeyboardPaddleEnable->setToolTip(t.String77);
    // Names of the controls no label names. "Which:" stands before both lists of the two
    // paddles, so each list has a name of its own.
    AccessibleNames::setName(scrollKeyboardPaddleSensitivity, t.String42);
    AccessibleNames::setName(cboMindLink, t.String74);
    AccessibleNames::setName(cboXMousePaddle, t.String75);
    AccessibleNames::setName(cboYMousePaddle, t.String76);

    // 2. The lists.
    cboMindLink->clear();
    cboMindLink->addItems({t.String35, t.String36});
    const QStringList numbers = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("3")};
    // Each of the four lists holds items 0 to 3, so a ListPosition row takes "0" to "3", and
    // anything else shows item 0.
    for (QComboBox *combo : {cboMousePaddleEnable, cboXMousePaddle, cboYMousePaddle, cboKeyboardPaddle}) {
        combo->addItems(numbers);
        combo->setCurrentIndex(0);
    }

    // 3. The record, in the table's order: each step reacts as the user's change would, so
    // the mouse-paddle boxes set later win over those set earlier.
    loadBoundControls(this, Bindings, m_context.ini);
    // Apply stays as the reactions left it.
}

// ---- Reactions ------------------------------------------------------------------------

void frmControles::chkEnableMindlink_Click()
{
    // As in every reaction here, only Unchecked counts as off; a grey box enables its control like
    // a ticked one.
    cboMindLink->setEnabled(chkEnableMindlink->checkState() != Qt::Unchecked);
}

void frmControles::chkMousePaddleEnable_Click()
{
    // Ticking one mouse-paddle mode unticks the other. If the other box was ticked, its reaction
    // then runs only its else branch, disabling its lists, so the two handlers never call each
    // other back and forth.
    if (chkMousePaddleEnable->checkState() != Qt::Unchecked) {
        cboMousePaddleEnable->setEnabled(true);
        chkTwoMousePaddle->setCheckState(Qt::Unchecked);
    } else {
        cboMousePaddleEnable->setEnabled(false);
    }
    enableApply();
}

void frmControles::chkTwoMousePaddle_Click()
{
    if (chkTwoMousePaddle->checkState() != Qt::Unchecked) {
        cboXMousePaddle->setEnabled(true);
        cboYMousePaddle->setEnabled(true);
        // Loading "1" for both mouse-paddle boxes therefore ends with only chkTwoMousePaddle
        // ticked, because its row comes later in Bindings.
        chkMousePaddleEnable->setCheckState(Qt::Unchecked);
    } else {
        cboXMousePaddle->setEnabled(false);
        cboYMousePaddle->setEnabled(false);
    }
    enableApply();
}

void frmControles::chkKeyboardPaddleEnable_Click()
{
    // One state drives the box, the bar and the list together.
    const bool on = chkKeyboardPaddleEnable->checkState() != Qt::Unchecked;
    txtKeyboardPaddleSensibilty->setEnabled(on);
    scrollKeyboardPaddleSensitivity->setEnabled(on);
    cboKeyboardPaddle->setEnabled(on);
    enableApply();
}

void frmControles::chkEnableLightgun_Click()
{
    const bool on = chkEnableLightgun->checkState() != Qt::Unchecked;
    txtEnableLightgunCycles->setEnabled(on);
    chkAjustLightgunScanlines->setEnabled(on);
    txtAjustLightgunScanlines->setEnabled(on);
}

void frmControles::chkAjustLightgunScanlines_Click()
{
    txtAjustLightgunScanlines->setEnabled(chkAjustLightgunScanlines->checkState() != Qt::Unchecked);
}

void frmControles::scrollKeyboardPaddleSensitivity_Change()
{
    // A bar move replaces whatever count was typed in the box; position 7 writes "7".
    txtKeyboardPaddleSensibilty->setText(QString::number(scrollKeyboardPaddleSensitivity->value()));
}

void frmControles::txtKeyboardPaddleSensibilty_LostFocus()
{
    // Text that holds no number reads as 0 and is refused like any value out of range.
    const double sensitivity = Val(txtKeyboardPaddleSensibilty->text());
    // Bounds are inclusive: "15" passes, while "0" or "16" shows the message and keeps the box's
    // text as typed.
    if (sensitivity >= 1 && sensitivity <= 15)
        return;
    m_context.prompts.message(this, m_context.texts.String58, QString(), PromptIcon::Critical,
                             PromptButtons::Ok);
    // Focus goes back to the box, so each further move of focus inside the dialog while the text
    // is still out of range shows the message again.
    activateWindow(); // back from the message box, even where no window manager does it
    txtKeyboardPaddleSensibilty->setFocus(Qt::OtherFocusReason);
}

bool frmControles::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtKeyboardPaddleSensibilty && event->type() == QEvent::FocusOut) {
        // Only a move of the focus inside the dialog counts, not the window losing it
        // (to the message box, say) or a popup menu opening.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Without the window-reason test, the message box taking focus would raise another
        // focus-out and another message. A focus-out while the dialog is not shown raises nothing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            txtKeyboardPaddleSensibilty_LostFocus();
    }
    // The event is handed on to the base filter, not consumed here, so the box still gets its
    // focus-out.
    return OptionDialog::eventFilter(watched, event);
}

// ---- Saving ---------------------------------------------------------------------------

SettingTable frmControles::bindings() const
{
    // The same table Form_Load loads from, so the keys are written back in the order the table
    // lists them.
    return Bindings;
}
