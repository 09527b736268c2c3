#include "dialogs/frmDir.h"

#include "launcher/frmPri.h"
#include "platform/FolderBrowser.h"
#include "platform/Layout.h"
#include "platform/Prompts.h"
#include "settings/modRegistry.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

frmDir::frmDir(frmPri &main)
    : OptionDialog(main, QStringLiteral("Diretórios"), 4995, 2160)
{
    setObjectName(QStringLiteral("frmDir"));
    buildControls();

    // Loading: captions, then the folders (which enables Apply), then Apply off again.
    const LanguageTexts &t = m_main.texts;
    frameRomDir->setTitle(t.String13);
    frameZ26Dir->setTitle(t.String14);
    cmdProcuraRoms->setText(t.String15);
    cmdProcuraZ26->setText(t.String15);
    cmdApply->setText(t.String16);
    cmdCancel->setText(t.String17);
    cmdOK->setText(t.String18);

    txtRomDir->setText(m_main.ini.iniRomDir);
    txtZ26Dir->setText(m_main.ini.iniZ26Dir);
    cmdApply->setEnabled(false);

    txtZ26Dir->setFocus();
}

void frmDir::buildControls()
{
    const QFont browseFont = Layout::classicFont(6.75);

    frameZ26Dir = new QGroupBox(QStringLiteral("Diretório do Z26"), this);
    frameZ26Dir->setObjectName(QStringLiteral("frameZ26Dir"));
    Layout::place(frameZ26Dir, 15, 0, 4935, 735);

    txtZ26Dir = new QLineEdit(frameZ26Dir);
    txtZ26Dir->setObjectName(QStringLiteral("txtZ26Dir"));
    Layout::place(txtZ26Dir, 120, 270, 3735, 285);

    cmdProcuraZ26 = new QPushButton(QStringLiteral("Procurar..."), frameZ26Dir);
    cmdProcuraZ26->setObjectName(QStringLiteral("cmdProcuraZ26"));
    cmdProcuraZ26->setFont(browseFont);
    Layout::place(cmdProcuraZ26, 3960, 270, 855, 315);

    frameRomDir = new QGroupBox(QStringLiteral("Diretório das Roms"), this);
    frameRomDir->setObjectName(QStringLiteral("frameRomDir"));
    Layout::place(frameRomDir, 0, 840, 4935, 735);

    txtRomDir = new QLineEdit(frameRomDir);
    txtRomDir->setObjectName(QStringLiteral("txtRomDir"));
    Layout::place(txtRomDir, 120, 270, 3735, 285);

    cmdProcuraRoms = new QPushButton(QStringLiteral("Procurar..."), frameRomDir);
    cmdProcuraRoms->setObjectName(QStringLiteral("cmdProcuraRoms"));
    cmdProcuraRoms->setFont(browseFont);
    Layout::place(cmdProcuraRoms, 3960, 270, 855, 315);

    placeButtons(240, 1920, 3600, 1680);

    setTabOrder(txtZ26Dir, cmdProcuraZ26);
    setTabOrder(cmdProcuraZ26, txtRomDir);
    setTabOrder(txtRomDir, cmdProcuraRoms);
    setTabOrder(cmdProcuraRoms, cmdApply);
    setTabOrder(cmdApply, cmdCancel);
    setTabOrder(cmdCancel, cmdOK);

    // textChanged, not textEdited: a browse result and an emptied field count as changes.
    connect(txtRomDir, &QLineEdit::textChanged, this, &frmDir::enableApply);
    connect(txtZ26Dir, &QLineEdit::textChanged, this, &frmDir::enableApply);
    connect(cmdProcuraRoms, &QPushButton::clicked, this, &frmDir::cmdProcuraRomsClick);
    connect(cmdProcuraZ26, &QPushButton::clicked, this, &frmDir::cmdProcuraZ26Click);
}

void frmDir::cmdProcuraRomsClick()
{
    // A cancelled browse gives empty text, which empties the field.
    txtRomDir->setText(m_main.folderBrowser().browse(this, m_main.texts.String54));
}

void frmDir::cmdProcuraZ26Click()
{
    const QString folder = m_main.folderBrowser().browse(this, m_main.texts.String55);
    // After a cancel the folder is empty and this looks for /z26; the warning then shows
    // unless that file exists, and the field is emptied either way.
    if (!QFileInfo(folder + QStringLiteral("/z26")).isFile())
        m_main.prompts().message(this, m_main.texts.String57, m_main.texts.String56,
                                 PromptIcon::Critical, PromptButtons::Ok);
    txtZ26Dir->setText(folder);
}

void frmDir::writeSettings()
{
    const QString file = m_main.settingsFile();
    const QString general = QStringLiteral("General");
    const QString text = QStringLiteral("S");
    modRegistry::WriteValue(file, general, QStringLiteral("Z26Dir"), text, txtZ26Dir->text());
    modRegistry::WriteValue(file, general, QStringLiteral("RomDir"), text, txtRomDir->text());
    // The record follows even when there is no settings file to write to.
    m_main.ini.iniRomDir = txtRomDir->text();
    m_main.ini.iniZ26Dir = txtZ26Dir->text();
}
