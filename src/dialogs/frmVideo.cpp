#include "dialogs/frmVideo.h"

#include "dialogs/GreyCheckBox.h"
#include "dialogs/RisingScrollBar.h"
#include "dialogs/SettingValues.h"
#include "launcher/frmPri.h"
#include "platform/Layout.h"
#include "platform/Prompts.h"
#include "settings/Val.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char *const ColorPaletes[] = {"PAL", "NTSC", "SECAM"};

const char *const ScreenModes[] = {
    "400x300",
    "320x240",
    "320x200",
    "800x600 scanline/interlaced",
    "640x480 scanline/interlaced",
    "640x400 scanline/interlaced",
    "800x600 double scanline",
    "640x480 double scanline",
    "640x400 double scanline",
};

constexpr int CountMinimum = 0;
constexpr int CountMaximum = 100;

template <typename T>
T *make(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    T *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    Layout::place(w, left, top, width, height);
    return w;
}

QLineEdit *centredBox(QWidget *parent, const char *name, int left, int top, const char *text)
{
    auto *box = make<QLineEdit>(parent, name, left, top, 375, 285);
    box->setAlignment(Qt::AlignCenter);
    box->setText(QLatin1String(text));
    return box;
}

} // namespace

frmVideo::frmVideo(frmPri &main)
    : OptionDialog(main, QStringLiteral("Vídeo"), 4560, 5775)
{
    setObjectName(QStringLiteral("frmVideo"));
    buildControls();
    connectReactions();
    Form_Load();
}

void frmVideo::buildControls()
{
    chkInterlacedGames = make<GreyCheckBox>(this, "chkInterlacedGames", 240, 360, 2295, 195);
    chkInterlacedGames->setText(QStringLiteral("Rodar jogos entrelaçados"));
    placeButtons(120, 1680, 3240, 5280);

    frameVideoCFG = make<QGroupBox>(this, "frameVideoCFG", 60, 0, 4455, 5175);
    frameVideoCFG->setTitle(QStringLiteral("Configurações de vídeo"));
    frameVideoCFG->lower(); // the first check box stands on it

    chkLowResolutions = make<GreyCheckBox>(frameVideoCFG, "chkLowResolutions", 185, 720, 2295, 195);
    chkLowResolutions->setText(QStringLiteral("Habilitar resoluções baixas"));

    // Frame2 only draws a box around the phosphorescence row; the row's controls lie on
    // frameVideoCFG above it.
    Frame2 = make<QGroupBox>(frameVideoCFG, "Frame2", 120, 960, 4095, 495);
    chkPhosphorescent = make<GreyCheckBox>(frameVideoCFG, "chkPhosphorescent", 185, 1130, 3255, 195);
    chkPhosphorescent->setText(QStringLiteral("Habilitar efeito fosflorecente"));
    Label2 = make<QLabel>(frameVideoCFG, "Label2", 2880, 1080, 600, 195);
    Label2->setText(QStringLiteral("Quanto:"));
    Layout::autoSize(Label2);
    txtPhosphorescent = centredBox(frameVideoCFG, "txtPhosphorescent", 3600, 1130, "0");
    scrollPhosphorescent = make<RisingScrollBar>(frameVideoCFG, "scrollPhosphorescent", 3960, 1130, 150, 270);
    scrollPhosphorescent->setUnitRange(CountMinimum, CountMaximum);

    chkShowFPS = make<GreyCheckBox>(frameVideoCFG, "chkShowFPS", 185, 1560, 3255, 195);
    chkShowFPS->setText(QStringLiteral("Mostrar contador de scanlines e de FPS"));

    Frame3 = make<QGroupBox>(frameVideoCFG, "Frame3", 120, 1800, 4095, 495);
    lblMaxScanlines = make<QLabel>(Frame3, "lblMaxScanlines", 120, 160, 3030, 195);
    lblMaxScanlines->setText(QStringLiteral("Número máximo de linhas para renderizar:"));
    txtMaxScanlines = centredBox(Frame3, "txtMaxScanlines", 3330, 140, "1");

    chkSimulateLostPal = make<GreyCheckBox>(frameVideoCFG, "chkSimulateLostPal", 190, 2400, 3255, 195);
    chkSimulateLostPal->setText(QStringLiteral("Simular perda de cores no modo PAL"));
    chkRunMonitorSpeed = make<GreyCheckBox>(frameVideoCFG, "chkRunMonitorSpeed", 200, 2760, 2655, 195);
    chkRunMonitorSpeed->setText(QStringLiteral("Rodar na velocidade do monitor"));
    chkFullScreen = make<GreyCheckBox>(frameVideoCFG, "chkFullScreen", 200, 3120, 1095, 195);
    chkFullScreen->setText(QStringLiteral("Tela inteira"));

    Frame4 = make<QGroupBox>(frameVideoCFG, "Frame4", 120, 3360, 4095, 495);
    lblColorPalete = make<QLabel>(Frame4, "lblColorPalete", 120, 150, 1110, 195);
    lblColorPalete->setText(QStringLiteral("Paleta de cores"));
    cboColorPalete = make<QComboBox>(Frame4, "cboColorPalete", 2760, 120, 1230, 315);

    Frame5 = make<QGroupBox>(frameVideoCFG, "Frame5", 120, 3960, 4095, 495);
    lblFPS = make<QLabel>(Frame5, "lblFPS", 120, 150, 1530, 195);
    lblFPS->setText(QStringLiteral("Frames por segundo:"));
    txtFps = centredBox(Frame5, "txtFps", 3360, 120, "30");

    Frame6 = make<QGroupBox>(frameVideoCFG, "Frame6", 120, 4560, 4095, 495);
    lblScreenMode = make<QLabel>(Frame6, "lblScreenMode", 120, 150, 990, 195);
    lblScreenMode->setText(QStringLiteral("Modo de tela:"));
    cboScreenMode = make<QComboBox>(Frame6, "cboScreenMode", 1440, 120, 2550, 315);

    QWidget *const tabOrder[] = {chkInterlacedGames, chkLowResolutions, chkPhosphorescent,
                                 scrollPhosphorescent, chkShowFPS, txtMaxScanlines,
                                 chkSimulateLostPal, chkRunMonitorSpeed, chkFullScreen,
                                 cboColorPalete, txtFps, cboScreenMode, cmdApply, cmdCancel,
                                 cmdOK, txtPhosphorescent};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    chkInterlacedGames->setFocus();
}

void frmVideo::connectReactions()
{
    // Every change, whether made by the user or by the opening, reacts the same way. Qt
    // sends no signal when a control is set to the value it already holds.
    for (QCheckBox *box : {static_cast<QCheckBox *>(chkInterlacedGames),
                           static_cast<QCheckBox *>(chkLowResolutions),
                           static_cast<QCheckBox *>(chkShowFPS),
                           static_cast<QCheckBox *>(chkSimulateLostPal),
                           static_cast<QCheckBox *>(chkRunMonitorSpeed),
                           static_cast<QCheckBox *>(chkFullScreen)})
        connect(box, &QCheckBox::stateChanged, this, &frmVideo::enableApply);
    for (QComboBox *list : {cboColorPalete, cboScreenMode})
        connect(list, &QComboBox::currentIndexChanged, this, &frmVideo::enableApply);
    for (QLineEdit *box : {txtFps, txtMaxScanlines})
        connect(box, &QLineEdit::textChanged, this, &frmVideo::enableApply);

    connect(chkPhosphorescent, &QCheckBox::stateChanged, this, &frmVideo::chkPhosphorescent_Click);
    connect(scrollPhosphorescent, &QScrollBar::valueChanged, this, &frmVideo::scrollPhosphorescent_Change);
    connect(txtPhosphorescent, &QLineEdit::textChanged, this, &frmVideo::txtPhosphorescent_Change);
}

void frmVideo::Form_Load()
{
    const LanguageTexts &t = m_main.texts;
    frameVideoCFG->setTitle(t.String19);
    chkInterlacedGames->setText(t.String20);
    chkLowResolutions->setText(t.String21);
    chkPhosphorescent->setText(t.String22);
    chkShowFPS->setText(t.String23);
    lblMaxScanlines->setText(t.String24);
    chkSimulateLostPal->setText(t.String25);
    chkRunMonitorSpeed->setText(t.String26);
    chkFullScreen->setText(t.String27);
    lblColorPalete->setText(t.String28);
    lblFPS->setText(t.String29);
    lblScreenMode->setText(t.String30);
    cmdApply->setText(t.String16);
    cmdCancel->setText(t.String17);
    cmdOK->setText(t.String18);
    for (QLabel *label : {lblMaxScanlines, lblColorPalete, lblFPS, lblScreenMode})
        Layout::autoSize(label);

    for (const char *item : ColorPaletes)
        cboColorPalete->addItem(QLatin1String(item));
    cboColorPalete->setCurrentIndex(0);
    for (const char *item : ScreenModes)
        cboScreenMode->addItem(QLatin1String(item));
    cboScreenMode->setCurrentIndex(0);

    const IniSettings &r = m_main.ini;
    chkInterlacedGames->setCheckState(checkStateFromSetting(r.iniInterlacedGames));
    chkLowResolutions->setCheckState(checkStateFromSetting(r.iniLowResolutions));
    chkPhosphorescent->setCheckState(checkStateFromSetting(r.iniPhosphorescentEffect));
    scrollPhosphorescent->setValue(
        clampedFromSetting(r.iniPhosphorescentEffectCount, CountMinimum, CountMaximum));
    chkShowFPS->setCheckState(checkStateFromSetting(r.iniShowFPS));
    txtMaxScanlines->setText(r.iniScanlines);
    chkSimulateLostPal->setCheckState(checkStateFromSetting(r.iniSimulateColorLossPal));
    chkRunMonitorSpeed->setCheckState(checkStateFromSetting(r.iniVsync));
    chkFullScreen->setCheckState(checkStateFromSetting(r.iniFullScreen));
    cboColorPalete->setCurrentIndex(listPositionFromSetting(r.iniColorPalete, cboColorPalete->count()));
    txtFps->setText(r.iniFPS);
    cboScreenMode->setCurrentIndex(listPositionFromSetting(r.iniMode, cboScreenMode->count()));

    cmdApply->setEnabled(false);
}

void frmVideo::chkPhosphorescent_Click()
{
    const bool on = chkPhosphorescent->checkState() != Qt::Unchecked;
    txtPhosphorescent->setEnabled(on);
    scrollPhosphorescent->setEnabled(on);
    enableApply();
}

void frmVideo::scrollPhosphorescent_Change()
{
    txtPhosphorescent->setText(QString::number(scrollPhosphorescent->value()));
}

void frmVideo::txtPhosphorescent_Change()
{
    const double count = Val(txtPhosphorescent->text());
    if (count < CountMinimum || count > CountMaximum) {
        m_main.prompts().message(this, tr("The count must be between 0 and 100."),
                                 tr("Phosphorescent effect"), PromptIcon::Critical,
                                 PromptButtons::Ok);
        txtPhosphorescent->setFocus();
    }
    enableApply();
}

void frmVideo::writeSettings()
{
    IniSettings values = m_main.ini;
    values.iniInterlacedGames = settingFromCheckState(chkInterlacedGames->checkState());
    values.iniLowResolutions = settingFromCheckState(chkLowResolutions->checkState());
    values.iniPhosphorescentEffect = settingFromCheckState(chkPhosphorescent->checkState());
    values.iniPhosphorescentEffectCount = txtPhosphorescent->text();
    values.iniShowFPS = settingFromCheckState(chkShowFPS->checkState());
    values.iniScanlines = txtMaxScanlines->text();
    values.iniSimulateColorLossPal = settingFromCheckState(chkSimulateLostPal->checkState());
    values.iniVsync = settingFromCheckState(chkRunMonitorSpeed->checkState());
    values.iniFullScreen = settingFromCheckState(chkFullScreen->checkState());
    values.iniColorPalete = QString::number(cboColorPalete->currentIndex());
    values.iniFPS = txtFps->text();
    values.iniMode = QString::number(cboScreenMode->currentIndex());
    saveSection(m_main.ini, values, QStringLiteral("Video"), m_main.settingsFile());
    // The record keeps the count the bar shows, which is always in range.
    m_main.ini.iniPhosphorescentEffectCount = QString::number(scrollPhosphorescent->value());
}
