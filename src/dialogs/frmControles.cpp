#include "dialogs/frmControles.h"

#include "dialogs/FittingCheckBox.h"
#include "dialogs/RisingScrollBar.h"
#include "dialogs/SettingValues.h"
#include "launcher/frmPri.h"
#include "platform/Layout.h"
#include "platform/Prompts.h"
#include "platform/TypedDigitsFilter.h"
#include "settings/Val.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char *const ReverseJoystickTip =
    "Alguns jogos como o Raiders of the Lost Ark usam o joystick de maneira errada. "
    "Use essa opção para inverter o joystick";

QString number(int n)
{
    return QString::number(n);
}

} // namespace

frmControles::frmControles(frmPri &main)
    : OptionDialog(main, QStringLiteral("Controles"), 4440, 5880)
{
    setObjectName(QStringLiteral("frmControles"));
    buildControls();
    buildTabOrder();
    connectReactions();
    load();
}

void frmControles::buildControls()
{
    placeButtons(60, 1560, 3120, 5400);

    auto frame = [](const char *name, const QString &caption, QWidget *parent) {
        auto *box = new QGroupBox(caption, parent);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    auto check = [](const char *name, const QString &caption, QWidget *parent) {
        auto *box = new FittingCheckBox(caption, parent);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    auto list = [](const char *name, QWidget *parent) {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QLatin1String(name));
        combo->setEditable(false);
        return combo;
    };
    auto label = [](const char *name, const QString &caption, Qt::Alignment align,
                    QWidget *parent) {
        auto *lbl = new QLabel(caption, parent);
        lbl->setObjectName(QLatin1String(name));
        lbl->setAlignment(align | Qt::AlignTop);
        return lbl;
    };
    auto text = [](const char *name, QWidget *parent) {
        auto *edit = new QLineEdit(QStringLiteral("1"), parent);
        edit->setObjectName(QLatin1String(name));
        edit->setAlignment(Qt::AlignCenter);
        return edit;
    };
    // A solid line in the highlight colour, filling its bounds.
    auto line = [](const char *name, QWidget *parent) {
        auto *l = new QWidget(parent);
        l->setObjectName(QLatin1String(name));
        QPalette palette = l->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
        l->setPalette(palette);
        l->setAutoFillBackground(true);
        return l;
    };

    frameControlerCFG = frame("frameControlerCFG", QStringLiteral("Configuração de controles"), this);
    Layout::place(frameControlerCFG, 0, 0, 4335, 5295);

    chkReverseJoystick = check("chkReverseJoystick", QStringLiteral("Inverter joystick"), frameControlerCFG);
    Layout::place(chkReverseJoystick, 240, 360, 1575, 195);
    chkReverseJoystick->setToolTip(QString::fromUtf8(ReverseJoystickTip));

    chkAllowAllDirections = check("chkAllowAllDirections",
        QStringLiteral("Permitir que as 4 direções do joystick sejam precionadas simultaneamente"),
        frameControlerCFG);
    Layout::place(chkAllowAllDirections, 240, 600, 3855, 495);

    chkEnableMindlink = check("chkEnableMindlink", QStringLiteral("Habilitar controlador Mindlink"), frameControlerCFG);
    Layout::place(chkEnableMindlink, 240, 1200, 2415, 195);

    cboMindLink = list("cboMindLink", frameControlerCFG);
    Layout::place(cboMindLink, 2880, 1155, 1215, 315);

    // Mouse paddles.
    Frame3 = frame("Frame3", QString(), frameControlerCFG);
    Layout::place(Frame3, 120, 1560, 4095, 1575);

    chkMousePaddleEnable = check("chkMousePaddleEnable", QStringLiteral("Emular o mouse como paddle"), Frame3);
    Layout::place(chkMousePaddleEnable, 120, 240, 2415, 255);

    lblMousePaddleEnable = label("lblMousePaddleEnable", QStringLiteral("Qual:"), Qt::AlignRight, Frame3);
    Layout::place(lblMousePaddleEnable, 3000, 285, 390, 195);

    cboMousePaddleEnable = list("cboMousePaddleEnable", Frame3);
    Layout::place(cboMousePaddleEnable, 3480, 240, 510, 315);

    Line1 = line("Line1", Frame3);
    Layout::place(Line1, 120, 630, 3870, 15);

    chkTwoMousePaddle = check("chkTwoMousePaddle", QStringLiteral("Emular dois paddles com o mouse"), Frame3);
    Layout::place(chkTwoMousePaddle, 120, 720, 2775, 255);

    lblTwoMousePaddle = label("lblTwoMousePaddle", QStringLiteral("Quais:"), Qt::AlignRight, Frame3);
    Layout::place(lblTwoMousePaddle, 120, 1200, 465, 195);

    cboXMousePaddle = list("cboXMousePaddle", Frame3);
    Layout::place(cboXMousePaddle, 600, 1080, 510, 315);

    cboYMousePaddle = list("cboYMousePaddle", Frame3);
    Layout::place(cboYMousePaddle, 1200, 1080, 510, 315);

    // Keyboard paddle.
    Frame2 = frame("Frame2", QString(), frameControlerCFG);
    Layout::place(Frame2, 120, 3120, 4095, 855);

    chkKeyboardPaddleEnable = check("chkKeyboardPaddleEnable", QStringLiteral("Emular o teclado como paddle"), Frame2);
    Layout::place(chkKeyboardPaddleEnable, 120, 150, 2535, 255);
    chkKeyboardPaddleEnable->setToolTip(QString::fromUtf8(ReverseJoystickTip));

    lblKeyboardPaddleSensibility = label("lblKeyboardPaddleSensibility", QStringLiteral("Sensibilidade:"), Qt::AlignLeft, Frame2);
    Layout::place(lblKeyboardPaddleSensibility, 240, 525, 975, 195);

    txtKeyboardPaddleSensibilty = text("txtKeyboardPaddleSensibilty", Frame2);
    Layout::place(txtKeyboardPaddleSensibilty, 1320, 480, 255, 285);
    txtKeyboardPaddleSensibilty->setMaxLength(2);
    txtKeyboardPaddleSensibilty->installEventFilter(new TypedDigitsFilter(txtKeyboardPaddleSensibilty));
    txtKeyboardPaddleSensibilty->installEventFilter(this); // leaving it checks the value

    scrollKeyboardPaddleSensitivity = new RisingScrollBar(Frame2);
    scrollKeyboardPaddleSensitivity->setObjectName(QStringLiteral("scrollKeyboardPaddleSensitivity"));
    scrollKeyboardPaddleSensitivity->setUnitRange(0, 15);
    Layout::place(scrollKeyboardPaddleSensitivity, 1560, 495, 150, 255);

    lblKeyboardPaddle = label("lblKeyboardPaddle", QStringLiteral("Qual:"), Qt::AlignRight, Frame2);
    Layout::place(lblKeyboardPaddle, 2880, 280, 390, 195);

    cboKeyboardPaddle = list("cboKeyboardPaddle", Frame2);
    Layout::place(cboKeyboardPaddle, 3360, 240, 510, 315);

    // Light gun.
    Frame4 = frame("Frame4", QString(), frameControlerCFG);
    Layout::place(Frame4, 120, 3960, 4095, 1215);

    chkEnableLightgun = check("chkEnableLightgun", QStringLiteral("Emular a pistola com o mouse"), Frame4);
    Layout::place(chkEnableLightgun, 120, 240, 2415, 195);

    lblEnableLightgunCycles = label("lblEnableLightgunCycles", QStringLiteral("Ciclos:"), Qt::AlignRight, Frame4);
    Layout::place(lblEnableLightgunCycles, 2880, 240, 465, 195);

    txtEnableLightgunCycles = text("txtEnableLightgunCycles", Frame4);
    Layout::place(txtEnableLightgunCycles, 3480, 240, 375, 285);

    Line2 = line("Line2", Frame4);
    Layout::place(Line2, 0, 670, 3870, 15);

    chkAjustLightgunScanlines = check("chkAjustLightgunScanlines", QStringLiteral("Ajustar por scanlines"), Frame4);
    Layout::place(chkAjustLightgunScanlines, 120, 840, 2535, 195);

    lblAjustLightgunScanlines = label("lblAjustLightgunScanlines", QStringLiteral("Quantas:"), Qt::AlignRight, Frame4);
    Layout::place(lblAjustLightgunScanlines, 2700, 840, 675, 195);

    txtAjustLightgunScanlines = text("txtAjustLightgunScanlines", Frame4);
    Layout::place(txtAjustLightgunScanlines, 3480, 840, 375, 285);
}

void frmControles::buildTabOrder()
{
    const QList<QWidget *> order = {
        chkReverseJoystick, chkAllowAllDirections, chkEnableMindlink, cboMindLink,
        chkMousePaddleEnable, cboMousePaddleEnable, chkTwoMousePaddle, cboXMousePaddle,
        cboYMousePaddle, chkKeyboardPaddleEnable, scrollKeyboardPaddleSensitivity,
        cboKeyboardPaddle, chkEnableLightgun, txtEnableLightgunCycles,
        chkAjustLightgunScanlines, txtAjustLightgunScanlines, cmdApply, cmdCancel, cmdOK,
        txtKeyboardPaddleSensibilty};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    chkReverseJoystick->setFocus();
}

void frmControles::connectReactions()
{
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
    connect(scrollKeyboardPaddleSensitivity, &QScrollBar::valueChanged, this,
            &frmControles::scrollKeyboardPaddleSensitivity_Change);
}

void frmControles::load()
{
    const LanguageTexts &t = m_main.texts;
    const IniSettings &ini = m_main.ini;

    // 1. Captions; the title and the tooltips keep their own texts.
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
    for (QLabel *lbl : {lblMousePaddleEnable, lblTwoMousePaddle, lblKeyboardPaddleSensibility,
                        lblKeyboardPaddle, lblEnableLightgunCycles, lblAjustLightgunScanlines})
        Layout::autoSize(lbl);
    for (FittingCheckBox *box : {chkReverseJoystick, chkAllowAllDirections, chkEnableMindlink,
                                  chkMousePaddleEnable, chkTwoMousePaddle, chkKeyboardPaddleEnable,
                                  chkEnableLightgun, chkAjustLightgunScanlines})
        box->growToFitCaption();

    // 2. The Mindlink sides.
    cboMindLink->clear();
    cboMindLink->addItems({t.String35, t.String36});
    cboMindLink->setCurrentIndex(listPositionFromSetting(ini.iniMindlinkSide, cboMindLink->count()));

    // 3. The number lists.
    const QStringList numbers = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("3")};
    for (QComboBox *combo : {cboMousePaddleEnable, cboXMousePaddle, cboYMousePaddle, cboKeyboardPaddle}) {
        combo->addItems(numbers);
        combo->setCurrentIndex(0);
    }

    // 4. The record, in this order: each step reacts as the user's change would, so the
    // mouse-paddle boxes set later win over those set earlier.
    chkReverseJoystick->setCheckState(checkStateFromSetting(ini.iniReverseJoystick));
    chkAllowAllDirections->setCheckState(checkStateFromSetting(ini.iniAllowAllDirections));
    chkEnableMindlink->setCheckState(checkStateFromSetting(ini.iniEnableMindlink));
    chkMousePaddleEnable->setCheckState(checkStateFromSetting(ini.iniMousePaddleEnable));
    cboMousePaddleEnable->setCurrentIndex(listPositionFromSetting(ini.iniMousePaddleId, 4));
    chkTwoMousePaddle->setCheckState(checkStateFromSetting(ini.iniMouseTwoPaddleEnable));
    cboXMousePaddle->setCurrentIndex(listPositionFromSetting(ini.iniMouseXPaddle, 4));
    cboYMousePaddle->setCurrentIndex(listPositionFromSetting(ini.iniMouseYPaddle, 4));
    chkKeyboardPaddleEnable->setCheckState(checkStateFromSetting(ini.iniKeyboardPaddleEnable));
    cboKeyboardPaddle->setCurrentIndex(listPositionFromSetting(ini.iniKeyboardPaddleId, 4));
    scrollKeyboardPaddleSensitivity->setValue(
        clampedFromSetting(ini.iniKeyboardPaddleSensitivity, scrollKeyboardPaddleSensitivity->minimum(),
                    scrollKeyboardPaddleSensitivity->maximum()));
    // A bar left at 0 does not move, yet its box must show 0, not the layout's 1: what the
    // box shows is what gets saved.
    scrollKeyboardPaddleSensitivity_Change();
    chkEnableLightgun->setCheckState(checkStateFromSetting(ini.iniLightgunEnable));
    txtEnableLightgunCycles->setText(ini.iniLightgunCycles);
    chkAjustLightgunScanlines->setCheckState(checkStateFromSetting(ini.iniLightgunAdjustByScanlines));
    txtAjustLightgunScanlines->setText(ini.iniLightgunAdjustByScanlinesMuch);
    // Apply stays as the reactions left it.
}

// ---- Reactions ------------------------------------------------------------------------

void frmControles::chkEnableMindlink_Click()
{
    cboMindLink->setEnabled(chkEnableMindlink->checkState() != Qt::Unchecked);
}

void frmControles::chkMousePaddleEnable_Click()
{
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
        chkMousePaddleEnable->setCheckState(Qt::Unchecked);
    } else {
        cboXMousePaddle->setEnabled(false);
        cboYMousePaddle->setEnabled(false);
    }
    enableApply();
}

void frmControles::chkKeyboardPaddleEnable_Click()
{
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
    txtKeyboardPaddleSensibilty->setText(number(scrollKeyboardPaddleSensitivity->value()));
}

void frmControles::txtKeyboardPaddleSensibilty_LostFocus()
{
    // Text that holds no number reads as 0 and is refused like any value out of range.
    const double sensitivity = Val(txtKeyboardPaddleSensibilty->text());
    if (sensitivity >= 1 && sensitivity <= 15)
        return;
    m_main.prompts().message(this, m_main.texts.String58, QString(), PromptIcon::Critical,
                             PromptButtons::Ok);
    activateWindow(); // back from the message box, even where no window manager does it
    txtKeyboardPaddleSensibilty->setFocus(Qt::OtherFocusReason);
}

bool frmControles::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtKeyboardPaddleSensibilty && event->type() == QEvent::FocusOut) {
        // Only a move of the focus inside the dialog counts, not the window losing it
        // (to the message box, say) or a popup menu opening.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            txtKeyboardPaddleSensibilty_LostFocus();
    }
    return OptionDialog::eventFilter(watched, event);
}

// ---- Saving ---------------------------------------------------------------------------

void frmControles::writeSettings()
{
    IniSettings values = m_main.ini;
    values.iniReverseJoystick = settingFromCheckState(chkReverseJoystick->checkState());
    values.iniAllowAllDirections = settingFromCheckState(chkAllowAllDirections->checkState());
    values.iniEnableMindlink = settingFromCheckState(chkEnableMindlink->checkState());
    values.iniMindlinkSide = number(cboMindLink->currentIndex());
    values.iniMousePaddleEnable = settingFromCheckState(chkMousePaddleEnable->checkState());
    values.iniMousePaddleId = number(cboMousePaddleEnable->currentIndex());
    values.iniMouseTwoPaddleEnable = settingFromCheckState(chkTwoMousePaddle->checkState());
    values.iniMouseXPaddle = number(cboXMousePaddle->currentIndex());
    values.iniMouseYPaddle = number(cboYMousePaddle->currentIndex());
    values.iniKeyboardPaddleEnable = settingFromCheckState(chkKeyboardPaddleEnable->checkState());
    values.iniKeyboardPaddleId = number(cboKeyboardPaddle->currentIndex());
    values.iniKeyboardPaddleSensitivity = txtKeyboardPaddleSensibilty->text();
    values.iniLightgunEnable = settingFromCheckState(chkEnableLightgun->checkState());
    values.iniLightgunCycles = txtEnableLightgunCycles->text();
    values.iniLightgunAdjustByScanlines = settingFromCheckState(chkAjustLightgunScanlines->checkState());
    values.iniLightgunAdjustByScanlinesMuch = txtAjustLightgunScanlines->text();
    saveSection(m_main.ini, values, QStringLiteral("Controlers"), m_main.settingsFile());
    // The record keeps the bar's position; the file keeps what the box shows.
    m_main.ini.iniKeyboardPaddleSensitivity = number(scrollKeyboardPaddleSensitivity->value());
}
