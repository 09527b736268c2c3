#pragma once
// The video options dialog: the twelve keys of the "Video" section. Built anew for every
// opening from the settings record; OK / Apply save through GravaDados.

#include "dialogs/OptionDialog.h"

class GreyCheckBox;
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

    GreyCheckBox *chkInterlacedGames = nullptr;
    GreyCheckBox *chkLowResolutions = nullptr;
    GreyCheckBox *chkPhosphorescent = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtPhosphorescent = nullptr;
    RisingScrollBar *scrollPhosphorescent = nullptr;
    GreyCheckBox *chkShowFPS = nullptr;
    QLabel *lblMaxScanlines = nullptr;
    QLineEdit *txtMaxScanlines = nullptr;
    GreyCheckBox *chkSimulateLostPal = nullptr;
    GreyCheckBox *chkRunMonitorSpeed = nullptr;
    GreyCheckBox *chkFullScreen = nullptr;
    QLabel *lblColorPalete = nullptr;
    QComboBox *cboColorPalete = nullptr;
    QLabel *lblFPS = nullptr;
    QLineEdit *txtFps = nullptr;
    QLabel *lblScreenMode = nullptr;
    QComboBox *cboScreenMode = nullptr;
};
