/*
 * Declares the controller options dialog. The constructor calls buildControls, connectReactions
 * and Form_Load in that order, so the widgets exist and are wired before the record is loaded. The
 * private _Click and _Change handlers keep the dependent controls enabled to match their check
 * boxes. bindings() exposes the shared table, and eventFilter routes the sensitivity box's focus
 * loss to txtKeyboardPaddleSensibilty_LostFocus.
 */
#pragma once
// The controller options dialog: the sixteen "Controlers" settings (reversed joystick, all
// four directions, Mindlink, mouse paddles, keyboard paddle with its sensitivity, light gun).
// Built anew for every opening, from the context's settings record.

#include "dialogs/OptionDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class FittingCheckBox;
class RisingScrollBar;

class frmControles : public OptionDialog
{
    Q_OBJECT
public:
    explicit frmControles(const DialogContext &context, QWidget *parent = nullptr);

protected:
    // Returns the table Form_Load loads from, for the base dialog to use.
    SettingTable bindings() const override;
    // Acts only on focus loss in the sensitivity box; every event goes on to OptionDialog's
    // filter.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectReactions();
    // Runs once, from the constructor, after the reactions are connected.
    void Form_Load();

    void chkEnableMindlink_Click();
    void chkMousePaddleEnable_Click();
    void chkTwoMousePaddle_Click();
    void chkKeyboardPaddleEnable_Click();
    void chkEnableLightgun_Click();
    void chkAjustLightgunScanlines_Click();
    void scrollKeyboardPaddleSensitivity_Change();
    // Called from eventFilter rather than from a signal; it warns and returns focus when the box's
    // value is not 1 to 15.
    void txtKeyboardPaddleSensibilty_LostFocus();

    QGroupBox *frameControlerCFG = nullptr;
    FittingCheckBox *chkReverseJoystick = nullptr;
    FittingCheckBox *chkAllowAllDirections = nullptr;
    FittingCheckBox *chkEnableMindlink = nullptr;
    QComboBox *cboMindLink = nullptr;

    QGroupBox *Frame3 = nullptr;
    FittingCheckBox *chkMousePaddleEnable = nullptr;
    QLabel *lblMousePaddleEnable = nullptr;
    QComboBox *cboMousePaddleEnable = nullptr;
    // A plain widget painted as a horizontal rule by buildControls.
    QWidget *Line1 = nullptr;
    FittingCheckBox *chkTwoMousePaddle = nullptr;
    QLabel *lblTwoMousePaddle = nullptr;
    QComboBox *cboXMousePaddle = nullptr;
    QComboBox *cboYMousePaddle = nullptr;

    QGroupBox *Frame2 = nullptr;
    FittingCheckBox *chkKeyboardPaddleEnable = nullptr;
    QLabel *lblKeyboardPaddleSensibility = nullptr;
    // The box and the bar show one value: the bar writes into the box, and the Bar row saves the
    // box's text to the file and the bar's position to the record.
    QLineEdit *txtKeyboardPaddleSensibilty = nullptr;
    RisingScrollBar *scrollKeyboardPaddleSensitivity = nullptr;
    QLabel *lblKeyboardPaddle = nullptr;
    QComboBox *cboKeyboardPaddle = nullptr;

    QGroupBox *Frame4 = nullptr;
    FittingCheckBox *chkEnableLightgun = nullptr;
    QLabel *lblEnableLightgunCycles = nullptr;
    QLineEdit *txtEnableLightgunCycles = nullptr;
    QWidget *Line2 = nullptr;
    FittingCheckBox *chkAjustLightgunScanlines = nullptr;
    QLabel *lblAjustLightgunScanlines = nullptr;
    QLineEdit *txtAjustLightgunScanlines = nullptr;
};
