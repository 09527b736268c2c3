#pragma once
// The directories dialog: the ROM folder, the emulator folder and the user's picture folder,
// typed or browsed.

#include "dialogs/OptionDialog.h"

class QGroupBox;
class QLineEdit;

class frmDir : public OptionDialog
{
    Q_OBJECT
public:
    explicit frmDir(const DialogContext &context, QWidget *parent = nullptr);

protected:
    SettingTable bindings() const override;

private:
    void buildControls();
    void connectReactions();
    void Form_Load();
    void cmdProcuraRomsClick();
    void cmdProcuraZ26Click();

    QGroupBox *frameZ26Dir = nullptr;
    QLineEdit *txtZ26Dir = nullptr;
    QPushButton *cmdProcuraZ26 = nullptr;
    QGroupBox *frameRomDir = nullptr;
    QLineEdit *txtRomDir = nullptr;
    QPushButton *cmdProcuraRoms = nullptr;
    QGroupBox *framePicturesDir = nullptr;
    QLineEdit *txtPicturesDir = nullptr;
    QPushButton *cmdProcuraPictures = nullptr;
};
