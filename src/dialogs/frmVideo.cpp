/*
 * Builds the video options dialog: widgets at fixed positions for twelve settings, a table that
 * ties each widget to its settings key, and three handlers for the phosphorescence row. The
 * constructor runs buildControls, connectReactions and Form_Load in that order, so stored values
 * reaching the controls already pass through the connected handlers. Form_Load then turns Apply
 * off as its last step. The count can be set from the scroll bar or typed, and both routes end in
 * the same range check against CountMinimum and CountMaximum.
 */
#include "dialogs/frmVideo.h"

#include "dialogs/FittingCheckBox.h"
#include "dialogs/RisingScrollBar.h"
#include "dialogs/SettingBinding.h"
#include "localisation/LanguageTexts.h"
#include "widgets/AccessibleNames.h"
#include "widgets/Layout.h"
#include "widgets/Prompts.h"
#include "settings/Val.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Stored as the position; the fourth, "Automatic" (a language text), lets z26 choose per game.
const char *const ColorPaletes[] = {"PAL", "NTSC", "SECAM"};

// cboScreenMode is bound as a list position, so the index, not the text, is what gets stored.
// Reordering or inserting entries changes what every saved value means; for example, a stored 3
// selects "800x600 scanline/interlaced".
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

// Bounds of the phosphorescence count, shared by the scroll bar's range and by the check on typed
// text in txtPhosphorescent_Change.
constexpr int CountMinimum = 0;
constexpr int CountMaximum = 100;

// The twelve keys of [Video], in file order.
const SettingBinding Bindings[] = {
    {"chkInterlacedGames", &IniSettings::iniInterlacedGames, SettingBinding::Check},
    {"chkLowResolutions", &IniSettings::iniLowResolutions, SettingBinding::Check},
    {"chkPhosphorescent", &IniSettings::iniPhosphorescentEffect, SettingBinding::Check},
    {"scrollPhosphorescent", &IniSettings::iniPhosphorescentEffectCount, SettingBinding::Bar, "txtPhosphorescent"},
    {"chkShowFPS", &IniSettings::iniShowFPS, SettingBinding::Check},
    {"txtMaxScanlines", &IniSettings::iniScanlines, SettingBinding::Text},
    {"chkSimulateLostPal", &IniSettings::iniSimulateColorLossPal, SettingBinding::Check},
    {"chkRunMonitorSpeed", &IniSettings::iniVsync, SettingBinding::Check},
    {"chkFullScreen", &IniSettings::iniFullScreen, SettingBinding::Check},
    {"cboColorPalete", &IniSettings::iniColorPalete, SettingBinding::ListPosition},
    {"txtFps", &IniSettings::iniFPS, SettingBinding::Text},
    {"cboScreenMode", &IniSettings::iniMode, SettingBinding::ListPosition},
};

// Adds a line edit of one fixed size with its text centred; only the position, name and starting
// text vary between the dialog's three boxes.
QLineEdit *centredBox(QWidget *parent, const char *name, int left, int top, const char *text)
{
    auto *box = Layout::add<QLineEdit>(parent, name, left, top, 375, 285, QLatin1String(text));
    box->setAlignment(Qt::AlignCenter);
    return box;
}

} // namespace

// Order matters: Form_Load comes after connectReactions so that loaded values go through the
// handlers that set the phosphorescence row's enabled state, and it comes last because it clears
// Apply after those handlers have enabled it.
frmVideo::frmVideo(const DialogContext &context, QWidget *parent)
    : OptionDialog(context, parent, QStringLiteral("Vídeo"), 4560, 5775)
{
    setObjectName(QStringLiteral("frmVideo"));
    buildControls();
    connectReactions();
    Form_Load();
}

void frmVideo::buildControls()
{
    // The only check box whose parent is the dialog itself rather than frameVideoCFG; it lies over
    // the group box, which is why the frame is lowered beneath it.
    chkInterlacedGames = Layout::add<FittingCheckBox>(this, "chkInterlacedGames", 240, 360, 2295, 195,
                                                      QStringLiteral("Rodar jogos entrelaçados"));
    placeButtons(120, 1680, 3240, 5280);

    frameVideoCFG = Layout::add<QGroupBox>(this, "frameVideoCFG", 60, 0, 4455, 5175);
    frameVideoCFG->setTitle(QStringLiteral("Configurações de vídeo"));
    frameVideoCFG->lower(); // the first check box stands on it

    chkLowResolutions = Layout::add<FittingCheckBox>(frameVideoCFG, "chkLowResolutions", 185, 720, 2295, 195,
                                                     QStringLiteral("Habilitar resoluções baixas"));

    // Frame2 only draws a box around the phosphorescence row; the row's controls lie on
    // frameVideoCFG above it.
    Frame2 = Layout::add<QGroupBox>(frameVideoCFG, "Frame2", 120, 960, 4095, 495);
    chkPhosphorescent = Layout::add<FittingCheckBox>(frameVideoCFG, "chkPhosphorescent", 185, 1130, 3255, 195,
                                                     QStringLiteral("Habilitar efeito fosflorecente"));
    Label2 = Layout::add<QLabel>(frameVideoCFG, "Label2", 2880, 1080, 600, 195);
    Label2->setText(QStringLiteral("Quanto:"));
    // The caption grows to the left, so it always ends at the count it names.
    Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Layout::autoSize(Label2);
    txtPhosphorescent = centredBox(frameVideoCFG, "txtPhosphorescent", 3600, 1130, "0");
    Label2->setBuddy(txtPhosphorescent);
    scrollPhosphorescent = Layout::add<RisingScrollBar>(frameVideoCFG, "scrollPhosphorescent", 3960, 1130, 150, 270);
    scrollPhosphorescent->setUnitRange(CountMinimum, CountMaximum);

    chkShowFPS = Layout::add<FittingCheckBox>(frameVideoCFG, "chkShowFPS", 185, 1560, 3255, 195,
                                              QStringLiteral("Mostrar contador de scanlines e de FPS"));

    Frame3 = Layout::add<QGroupBox>(frameVideoCFG, "Frame3", 120, 1800, 4095, 495);
    lblMaxScanlines = Layout::add<QLabel>(Frame3, "lblMaxScanlines", 120, 160, 3030, 195);
    lblMaxScanlines->setText(QStringLiteral("Número máximo de linhas para renderizar:"));
    txtMaxScanlines = centredBox(Frame3, "txtMaxScanlines", 3330, 140, "1");
    lblMaxScanlines->setBuddy(txtMaxScanlines);

    chkSimulateLostPal = Layout::add<FittingCheckBox>(frameVideoCFG, "chkSimulateLostPal", 190, 2400, 3255, 195,
                                                      QStringLiteral("Simular perda de cores no modo PAL"));
    chkRunMonitorSpeed = Layout::add<FittingCheckBox>(frameVideoCFG, "chkRunMonitorSpeed", 200, 2760, 2655, 195,
                                                      QStringLiteral("Rodar na velocidade do monitor"));
    chkFullScreen = Layout::add<FittingCheckBox>(frameVideoCFG, "chkFullScreen", 200, 3120, 1095, 195,
                                                 QStringLiteral("Tela inteira"));

    Frame4 = Layout::add<QGroupBox>(frameVideoCFG, "Frame4", 120, 3360, 4095, 495);
    lblColorPalete = Layout::add<QLabel>(Frame4, "lblColorPalete", 120, 150, 1110, 195);
    lblColorPalete->setText(QStringLiteral("Paleta de cores"));
    cboColorPalete = Layout::add<QComboBox>(Frame4, "cboColorPalete", 2760, 120, 1230, 315);
    lblColorPalete->setBuddy(cboColorPalete);

    Frame5 = Layout::add<QGroupBox>(frameVideoCFG, "Frame5", 120, 3960, 4095, 495);
    lblFPS = Layout::add<QLabel>(Frame5, "lblFPS", 120, 150, 1530, 195);
    lblFPS->setText(QStringLiteral("Frames por segundo:"));
    txtFps = centredBox(Frame5, "txtFps", 3360, 120, "30");
    lblFPS->setBuddy(txtFps);

    Frame6 = Layout::add<QGroupBox>(frameVideoCFG, "Frame6", 120, 4560, 4095, 495);
    lblScreenMode = Layout::add<QLabel>(Frame6, "lblScreenMode", 120, 150, 990, 195);
    lblScreenMode->setText(QStringLiteral("Modo de tela:"));
    cboScreenMode = Layout::add<QComboBox>(Frame6, "cboScreenMode", 1440, 120, 2550, 315);
    lblScreenMode->setBuddy(cboScreenMode);

    // The count box comes last, after the buttons, so in the phosphorescence row Tab stops at the
    // scroll bar.
    Layout::setTabOrder({chkInterlacedGames, chkLowResolutions, chkPhosphorescent,
                         scrollPhosphorescent, chkShowFPS, txtMaxScanlines, chkSimulateLostPal,
                         chkRunMonitorSpeed, chkFullScreen, cboColorPalete, txtFps, cboScreenMode,
                         cmdApply, cmdCancel, cmdOK, txtPhosphorescent});
    chkInterlacedGames->setFocus();
}

void frmVideo::connectReactions()
{
    // Every control of the table enables Apply, whether the user or the opening changed it.
    connectBoundControls(this, Bindings, [this] { enableApply(); });
    // stateChanged rather than a click signal, so a value set by loading also enables or disables
    // the count box and bar.
    connect(chkPhosphorescent, &QCheckBox::stateChanged, this, &frmVideo::chkPhosphorescent_Click);
    // Only the bar writes the box; typing in the box leaves the bar where it is.
    connect(scrollPhosphorescent, &QScrollBar::valueChanged, this, &frmVideo::scrollPhosphorescent_Change);
    connect(txtPhosphorescent, &QLineEdit::textChanged, this, &frmVideo::txtPhosphorescent_Change);
}

// Replaces the Portuguese captions set in buildControls with the loaded language's texts, resizes
// captions to fit, fills both lists, loads the stored values and disables Apply.
void frmVideo::Form_Load()
{
    const LanguageTexts &t = m_context.texts;
    titleFromMenuCaption(t.String10);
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
    Label2->setText(t.String73);
    cmdApply->setText(t.String16);
    cmdCancel->setText(t.String17);
    cmdOK->setText(t.String18);
    // Captions are fitted again after the texts change, since a translated text may be longer or
    // shorter than the built-in one.
    for (QLabel *label : {lblMaxScanlines, lblColorPalete, lblFPS, lblScreenMode, Label2})
        Layout::autoSize(label);
    for (FittingCheckBox *box : {chkInterlacedGames, chkLowResolutions, chkPhosphorescent, chkShowFPS,
                                  chkSimulateLostPal, chkRunMonitorSpeed, chkFullScreen})
        box->growToFitCaption();
    // The bar, which Tab reaches, sets the count the box beside the caption shows.
    AccessibleNames::setName(scrollPhosphorescent, Label2->text());

    // The index order here is the stored value: PAL is 0, NTSC 1, SECAM 2, and the language's
    // "Automatic" text added next is 3.
    for (const char *item : ColorPaletes)
        cboColorPalete->addItem(QLatin1String(item));
    cboColorPalete->addItem(t.String70);
    cboColorPalete->setCurrentIndex(0);
    // A longer "Automatic" widens the list to the left, towards its caption.
    if (const int more = cboColorPalete->sizeHint().width() - cboColorPalete->width(); more > 0) {
        QRect list = cboColorPalete->geometry();
        // For example, a hint of 110 px against a width of 82 gives more = 28, so the left edge
        // moves 28 px left. std::max stops it at the caption's right edge plus a gap, so the list
        // may stay narrower than its hint.
        list.setLeft(std::max(lblColorPalete->geometry().right() + Layout::px(120), list.left() - more));
        cboColorPalete->setGeometry(list);
    }
    txtFps->setToolTip(t.String72);
    for (const char *item : ScreenModes)
        cboScreenMode->addItem(QLatin1String(item));
    cboScreenMode->setCurrentIndex(0);

    // Setting the stored values fires the connected handlers, which enable Apply; the next line
    // turns it off again.
    loadBoundControls(this, Bindings, m_context.ini);

    cmdApply->setEnabled(false);
}

// PartiallyChecked counts as on too. The count box and bar follow the check box, and any change
// enables Apply.
void frmVideo::chkPhosphorescent_Click()
{
    const bool on = chkPhosphorescent->checkState() != Qt::Unchecked;
    txtPhosphorescent->setEnabled(on);
    scrollPhosphorescent->setEnabled(on);
    enableApply();
}

// Writes the bar's value into the box as a plain integer; the resulting textChanged runs the range
// check.
void frmVideo::scrollPhosphorescent_Change()
{
    txtPhosphorescent->setText(QString::number(scrollPhosphorescent->value()));
}

// If Val gives a number outside CountMinimum..CountMaximum, for example "150", a critical message
// is shown and focus returns to the box. The text stays as typed, and Apply is enabled either way.
void frmVideo::txtPhosphorescent_Change()
{
    const double count = Val(txtPhosphorescent->text());
    if (count < CountMinimum || count > CountMaximum) {
        m_context.prompts.message(this, m_context.texts.String78,
                                 m_context.texts.String79, PromptIcon::Critical,
                                 PromptButtons::Ok);
        txtPhosphorescent->setFocus();
    }
    enableApply();
}

// Hands the base class the same table the dialog loads from and connects, so both work from one
// list of twelve keys.
SettingTable frmVideo::bindings() const
{
    return Bindings;
}
