#include "dialogs/frmDir.h"

#include "dialogs/SettingBinding.h"
#include "localisation/LanguageTexts.h"
#include "widgets/AccessibleNames.h"
#include "widgets/FolderBrowser.h"
#include "widgets/Layout.h"
#include "widgets/Prompts.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Z26Dir before RomDir, as the file has always been written.
const SettingBinding Bindings[] = {
    {"txtZ26Dir", &IniSettings::iniZ26Dir, SettingBinding::Text},
    {"txtRomDir", &IniSettings::iniRomDir, SettingBinding::Text},
    {"txtPicturesDir", &IniSettings::iniPicturesDir, SettingBinding::Text},
};

} // namespace

frmDir::frmDir(const DialogContext &context, QWidget *parent)
    : OptionDialog(context, parent, QStringLiteral("Diretórios"), 4995, 3000)
{
    setObjectName(QStringLiteral("frmDir"));
    buildControls();
    connectReactions();
    Form_Load();
    txtZ26Dir->setFocus();
}

void frmDir::buildControls()
{
    const QFont browseFont = Layout::classicFont(6.75);
    const QString browse = QStringLiteral("Procurar...");

    frameZ26Dir = Layout::add<QGroupBox>(this, "frameZ26Dir", 15, 0, 4935, 735,
                                         QStringLiteral("Diretório do Z26"));
    txtZ26Dir = Layout::add<QLineEdit>(frameZ26Dir, "txtZ26Dir", 120, 270, 3735, 285);
    cmdProcuraZ26 = Layout::add<QPushButton>(frameZ26Dir, "cmdProcuraZ26", 3960, 270, 855, 315, browse);
    cmdProcuraZ26->setFont(browseFont);

    frameRomDir = Layout::add<QGroupBox>(this, "frameRomDir", 0, 840, 4935, 735,
                                         QStringLiteral("Diretório das Roms"));
    txtRomDir = Layout::add<QLineEdit>(frameRomDir, "txtRomDir", 120, 270, 3735, 285);
    cmdProcuraRoms = Layout::add<QPushButton>(frameRomDir, "cmdProcuraRoms", 3960, 270, 855, 315, browse);
    cmdProcuraRoms->setFont(browseFont);

    framePicturesDir = Layout::add<QGroupBox>(this, "framePicturesDir", 0, 1680, 4935, 735, QString());
    txtPicturesDir = Layout::add<QLineEdit>(framePicturesDir, "txtPicturesDir", 120, 270, 3735, 285);
    cmdProcuraPictures = Layout::add<QPushButton>(framePicturesDir, "cmdProcuraPictures", 3960, 270, 855, 315, browse);
    cmdProcuraPictures->setFont(browseFont);

    placeButtons(240, 1920, 3600, 2520);

    Layout::setTabOrder({txtZ26Dir, cmdProcuraZ26, txtRomDir, cmdProcuraRoms, txtPicturesDir, cmdProcuraPictures,
                         cmdApply, cmdCancel, cmdOK});
}

void frmDir::connectReactions()
{
    // Any change of text, a browse result and an emptied field included, enables Apply.
    connectBoundControls(this, Bindings, [this] { enableApply(); });
    connect(cmdProcuraRoms, &QPushButton::clicked, this, &frmDir::cmdProcuraRomsClick);
    connect(cmdProcuraZ26, &QPushButton::clicked, this, &frmDir::cmdProcuraZ26Click);
    connect(cmdProcuraPictures, &QPushButton::clicked, this, [this] {
        // A cancelled browse keeps the folder typed.
        const QString folder = m_context.folderBrowser.browse(this, m_context.texts.String178);
        if (!folder.isEmpty())
            txtPicturesDir->setText(folder);
    });
}

// Captions, then the folders (which enables Apply), then Apply off again.
void frmDir::Form_Load()
{
    const LanguageTexts &t = m_context.texts;
    titleFromMenuCaption(t.String08);
    frameRomDir->setTitle(t.String13);
    frameZ26Dir->setTitle(t.String14);
    cmdProcuraRoms->setText(t.String15);
    cmdProcuraZ26->setText(t.String15);
    framePicturesDir->setTitle(t.String154);
    cmdProcuraPictures->setText(t.String15);
    cmdApply->setText(t.String16);
    cmdCancel->setText(t.String17);
    cmdOK->setText(t.String18);
    // Each folder box is named by its frame's caption: Qt names it by the frame only as a
    // fallback, which screen readers take for the group, not the box.
    AccessibleNames::setName(txtRomDir, t.String13);
    AccessibleNames::setName(txtZ26Dir, t.String14);
    AccessibleNames::setName(txtPicturesDir, t.String154);
    // The two browse buttons show one caption; their frames tell them apart.
    const auto browseName = [&t](const QString &frame) {
        return QString(t.String15).remove(QLatin1Char('&')) + QStringLiteral(" (") + frame + QLatin1Char(')');
    };
    AccessibleNames::setName(cmdProcuraRoms, browseName(t.String13));
    AccessibleNames::setName(cmdProcuraZ26, browseName(t.String14));
    AccessibleNames::setName(cmdProcuraPictures, browseName(t.String154));

    loadBoundControls(this, Bindings, m_context.ini);
    cmdApply->setEnabled(false);
}

void frmDir::cmdProcuraRomsClick()
{
    // A cancelled browse gives empty text, which empties the field.
    txtRomDir->setText(m_context.folderBrowser.browse(this, m_context.texts.String54));
}

void frmDir::cmdProcuraZ26Click()
{
    const QString folder = m_context.folderBrowser.browse(this, m_context.texts.String55);
    // After a cancel the folder is empty and this looks for /z26; the warning then shows
    // unless that file exists, and the field is emptied either way.
    if (!QFileInfo(folder + QStringLiteral("/z26")).isFile())
        m_context.prompts.message(this, m_context.texts.String57, m_context.texts.String56,
                                 PromptIcon::Critical, PromptButtons::Ok);
    txtZ26Dir->setText(folder);
}

SettingTable frmDir::bindings() const
{
    return Bindings;
}
