/*
 * Declares frmVideo, an OptionDialog whose constructor builds its widgets, wires their signals and
 * fills them from the settings, in that order. The widget pointers stay null until buildControls
 * sets them. The three handlers keep the phosphorescence check box, count box and bar in step.
 */
#pragma once
// The video options dialog: the twelve keys of the "Video" section. Built anew for every
// opening from the settings record; OK / Apply save through GravaDados.

#include "dialogs/OptionDialog.h"

class FittingCheckBox;
class RisingScrollBar;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class frmVideo : public OptionDialog
{
    Q_OBJECT
public:
    explicit frmVideo(const DialogContext &context, QWidget *parent = nullptr);

protected:
    // Gives the base class the key-to-control table the dialog also loads from.
    SettingTable bindings() const override;

private:
    void buildControls();
    void connectReactions();
    void Form_Load();

    void chkPhosphorescent_Click();
    void scrollPhosphorescent_Change();
    void txtPhosphorescent_Change();

    QGroupBox *frameVideoCFG = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame6 = nullptr;

    FittingCheckBox *chkInterlacedGames = nullptr;
    FittingCheckBox *chkLowResolutions = nullptr;
    FittingCheckBox *chkPhosphorescent = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtPhosphorescent = nullptr;
    RisingScrollBar *scrollPhosphorescent = nullptr;
    FittingCheckBox *chkShowFPS = nullptr;
    QLabel *lblMaxScanlines = nullptr;
    QLineEdit *txtMaxScanlines = nullptr;
    FittingCheckBox *chkSimulateLostPal = nullptr;
    FittingCheckBox *chkRunMonitorSpeed = nullptr;
    FittingCheckBox *chkFullScreen = nullptr;
    QLabel *lblColorPalete = nullptr;
    QComboBox *cboColorPalete = nullptr;
    QLabel *lblFPS = nullptr;
    QLineEdit *txtFps = nullptr;
    QLabel *lblScreenMode = nullptr;
    QComboBox *cboScreenMode = nullptr;
};
