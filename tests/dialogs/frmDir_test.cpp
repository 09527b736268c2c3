/*
 * Tests the folder dialog (frmDir) by driving it through a DialogRig built over a
 * TestProgramFolder. Each test writes a settings file, builds the rig and fills the language text
 * slots, then shows the dialog and makes it active. It then sends key clicks and mouse clicks to
 * it. Results are read from three places: the widgets found by object name, the raw settings file,
 * and the rig's in-memory ini record. The browse buttons and warnings go through
 * folder.folderBrowser and folder.prompts. A test queues the folder a browse will return before
 * clicking a browse button, and afterwards reads the recorded titles and message calls.
 * openSettings has to run before openDialog, and tests that preset rig->ini do so between the two
 * calls.
 */
#include "dialogs/frmDir.h"

#include "support/DialogRig.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FrmDirTest : public ::testing::Test
{
protected:
    // Loads a settings file holding `general` as its [General] section.
    void openSettings(const QByteArray &general)
    {
        // Every settings file ends with a [Video] section holding FPS=60. Tests can then prove
        // that saved keys stay in [General] by finding them before the "[Video]" marker.
        folder.writeSettings("[General]\n" + general + "[Video]\nFPS=60\n");
        // A new rig replaces any earlier one. In the looping tests the dialog is reset first, so
        // no dialog outlives the context it was built from.
        makeRig();
    }

    void makeRig()
    {
        rig = std::make_unique<DialogRig>(folder);
        // The slots are filled after the rig exists and before any dialog is built, so a dialog
        // picks these captions up when it is constructed. String54 and String55 are the browse
        // titles, and String56 and String57 are the title and text of the missing-z26 warning, as
        // the browse tests check.
        LanguageTexts &t = rig->texts;
        t.String13 = QStringLiteral("ROM folder");
        t.String14 = QStringLiteral("Emulator folder");
        t.String15 = QStringLiteral("Browse...");
        t.String16 = QStringLiteral("&Apply");
        t.String17 = QStringLiteral("&Cancel");
        t.String18 = QStringLiteral("&OK");
        t.String54 = QStringLiteral("Pick the ROM folder");
        t.String55 = QStringLiteral("Pick the z26 folder");
        t.String56 = QStringLiteral("z26 missing");
        t.String57 = QStringLiteral("z26 is not in that folder.");
    }

    // Shows the dialog without entering its own event loop and gives it the keyboard.
    void openDialog()
    {
        // Assigning the unique_ptr destroys any dialog left from an earlier openDialog. Each call
        // therefore starts from a freshly built dialog that reads the current record.
        dialog = std::make_unique<frmDir>(rig->context());
        dialog->show();
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog.get());
        // An ASSERT inside this void helper only returns from the helper, so the calling test goes
        // on even when activation fails. Key clicks sent to QApplication::focusWidget() rely on
        // this dialog really being active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    QLineEdit *field(const char *name) const { return child<QLineEdit>(dialog.get(), name); }
    QPushButton *button(const char *name) const { return child<QPushButton>(dialog.get(), name); }

    QString makeFolder(const QString &relative) const
    {
        // mkpath creates any missing parent folders too. The path returned is the same one
        // folder.file gives, so tests can compare it with field text.
        QDir().mkpath(folder.file(relative));
        return folder.file(relative);
    }

    // Members are destroyed in reverse order: the dialog goes first, then the rig whose context it
    // uses, then the folder holding the files both read.
    TestProgramFolder folder;
    std::unique_ptr<DialogRig> rig;
    std::unique_ptr<frmDir> dialog;
};

TEST_F(FrmDirTest, OpensWithTheRecordsFoldersApplyOffAndTheFocusInTheEmulatorField)
{
    openSettings("RomDir=/games/roms\nZ26Dir=/opt/z26\n");
    openDialog();

    // The title is fixed text; it does not come from a language slot, unlike the captions checked
    // below.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Diretórios"));
    EXPECT_EQ(field("txtRomDir")->text(), QStringLiteral("/games/roms"));
    EXPECT_EQ(field("txtZ26Dir")->text(), QStringLiteral("/opt/z26"));
    EXPECT_FALSE(button("cmdApply")->isEnabled());
    // The focus starts in the emulator field, not in the first field on the form.
    EXPECT_EQ(QApplication::focusWidget(), field("txtZ26Dir"));

    EXPECT_EQ(child<QGroupBox>(dialog.get(), "frameRomDir")->title(), QStringLiteral("ROM folder"));
    EXPECT_EQ(child<QGroupBox>(dialog.get(), "frameZ26Dir")->title(), QStringLiteral("Emulator folder"));
    EXPECT_EQ(button("cmdProcuraRoms")->text(), QStringLiteral("Browse..."));
    EXPECT_EQ(button("cmdProcuraZ26")->text(), QStringLiteral("Browse..."));
    EXPECT_EQ(button("cmdApply")->text(), QStringLiteral("&Apply"));
    EXPECT_EQ(button("cmdCancel")->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(button("cmdOK")->text(), QStringLiteral("&OK"));

    // Tab walks the classic order, the picture folder after the ROM folder; the disabled Apply is
    // passed over.
    const char *order[] = {"cmdProcuraZ26", "txtRomDir", "cmdProcuraRoms", "txtPicturesDir", "cmdProcuraPictures",
                           "cmdCancel", "cmdOK", "txtZ26Dir"};
    // Each Tab is sent to whatever has the focus now, starting from txtZ26Dir. The list ends back
    // on txtZ26Dir, which proves the chain closes into a cycle. cmdApply never appears because it
    // is still disabled and so takes no focus.
    for (const char *name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(name));
    }
}

TEST_F(FrmDirTest, OneTypedCharacterEnablesApplyWhichSavesBothFoldersAndStaysOpen)
{
    // Each pass builds a new settings file, rig and dialog, so typing into one field cannot leak
    // into the other case.
    for (const char *typedInto : {"txtZ26Dir", "txtRomDir"}) {
        SCOPED_TRACE(typedInto);
        // Neither key in the file yet, so the order of the writes shows in the file.
        openSettings("Language=English\n");
        // The record is set directly, after the rig has loaded a file without these keys. The
        // fields therefore open on /r and /e, and the saved lines can only come from the dialog.
        rig->ini.iniRomDir = QStringLiteral("/r");
        rig->ini.iniZ26Dir = QStringLiteral("/e");
        openDialog();

        // A plain Key_X click inserts a lowercase x, which is why the check below looks for 'x' at
        // the end of the field.
        QTest::keyClick(field(typedInto), Qt::Key_X);
        EXPECT_TRUE(button("cmdApply")->isEnabled());

        QTest::mouseClick(button("cmdApply"), Qt::LeftButton);
        const QString rom = field("txtRomDir")->text();
        const QString z26 = field("txtZ26Dir")->text();
        EXPECT_TRUE(field(typedInto)->text().endsWith(QLatin1Char('x')));

        const QByteArray saved = folder.readSettings();
        // The search includes the trailing newline, so a match proves the whole value was written.
        // For example "Z26Dir=/ex\n" only matches if nothing follows the x on that line.
        const qsizetype z26At = saved.indexOf("Z26Dir=" + z26.toUtf8() + "\n");
        const qsizetype romAt = saved.indexOf("RomDir=" + rom.toUtf8() + "\n");
        EXPECT_NE(z26At, -1) << saved.constData();
        EXPECT_NE(romAt, -1) << saved.constData();
        EXPECT_LT(z26At, romAt) << "Z26Dir is written first";
        EXPECT_LT(romAt, saved.indexOf("[Video]")) << "both keys stay in [General]";
        // Apply updates the in-memory record as well as the file, so both sides must agree with
        // the field text.
        EXPECT_EQ(rig->ini.iniRomDir, rom);
        EXPECT_EQ(rig->ini.iniZ26Dir, z26);

        EXPECT_FALSE(button("cmdApply")->isEnabled());
        EXPECT_TRUE(dialog->isVisible());
        // The reset must come before the next openSettings, which replaces the rig this dialog was
        // built from.
        dialog.reset();
    }
}

TEST_F(FrmDirTest, MenuEntryCancelledAfterAnEditStoresNothingAndStillRefreshesTheList)
{
    const QString roms = makeFolder(QStringLiteral("roms"));
    folder.write(QStringLiteral("roms/first.bin"), "rom");
    openSettings("RomDir=" + roms.toUtf8() + "\nZ26Dir=/opt/z26\n");
    // This byte-for-byte snapshot lets the test show that a cancelled dialog leaves the file
    // untouched.
    const QByteArray before = folder.readSettings();
    auto main = folder.openMainWindow();
    auto *lstGames = child<QListWidget>(main.get(), "lstGames");
    ASSERT_EQ(lstGames->count(), 1) << "the list is filled from the ROM folder at start";
    // The second ROM is added only after the list was filled. A count of 2 at the end can
    // therefore only come from a refresh after the dialog closes.
    folder.write(QStringLiteral("roms/second.bin"), "rom");

    main->show();
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

    bool sawDialog = false;
    // The zero-delay timer fires inside the modal loop that Ctrl+D starts, because keyClick does
    // not return until that dialog closes. The lambda finds the open dialog as a child of the main
    // window, types into it and cancels it. An ASSERT there only leaves the lambda.
    QTimer::singleShot(0, main.get(), [&] {
        auto *open = main->findChild<frmDir *>();
        ASSERT_TRUE(open);
        sawDialog = open->isModal() && open->isVisible();
        QTest::keyClick(child<QLineEdit>(open, "txtRomDir"), Qt::Key_X);
        QTest::mouseClick(child<QPushButton>(open, "cmdCancel"), Qt::LeftButton);
    });
    QTest::keyClick(main.get(), Qt::Key_D, Qt::ControlModifier);

    EXPECT_TRUE(sawDialog) << "Ctrl+D opens the dialog modally";
    // No frmDir child is left after closing, so each menu use must construct and destroy its own
    // dialog.
    EXPECT_EQ(main->findChild<frmDir *>(), nullptr) << "each opening builds a new dialog";
    EXPECT_EQ(folder.readSettings(), before);
    EXPECT_EQ(main->ini.iniRomDir, roms);
    EXPECT_EQ(main->ini.iniZ26Dir, QStringLiteral("/opt/z26"));
    // The list is counted only once waitForGameList reports it ready.
    ASSERT_TRUE(waitForGameList(*main));
    EXPECT_EQ(lstGames->count(), 2) << "the list is refreshed from the unchanged ROM folder";
}

TEST_F(FrmDirTest, WhatApplySavedSurvivesALaterCancel)
{
    openSettings("RomDir=/old/roms\nZ26Dir=/old/z26\n");
    openDialog();

    // setText makes no key events, yet the later Apply click still saves. This means the dialog
    // reacts to any text change, not only to typing.
    field("txtRomDir")->setText(QStringLiteral("/new/roms"));
    field("txtZ26Dir")->setText(QStringLiteral("/new/z26"));
    QTest::mouseClick(button("cmdApply"), Qt::LeftButton);
    field("txtRomDir")->setText(QStringLiteral("/later/roms"));
    field("txtZ26Dir")->setText(QStringLiteral("/later/z26"));
    QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    // Cancel rejects the dialog, but the values Apply already stored stay in both the file and the
    // record.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    const QByteArray saved = folder.readSettings();
    EXPECT_TRUE(saved.contains("RomDir=/new/roms\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("Z26Dir=/new/z26\n")) << saved.constData();
    EXPECT_EQ(rig->ini.iniRomDir, QStringLiteral("/new/roms"));
    EXPECT_EQ(rig->ini.iniZ26Dir, QStringLiteral("/new/z26"));

    // The next opening starts again from the record.
    openDialog();
    EXPECT_EQ(field("txtRomDir")->text(), QStringLiteral("/new/roms"));
    EXPECT_EQ(field("txtZ26Dir")->text(), QStringLiteral("/new/z26"));
}

TEST_F(FrmDirTest, CloseBoxAndEscapeSaveNothing)
{
    openSettings("RomDir=/roms\nZ26Dir=/z26dir\n");
    const QByteArray before = folder.readSettings();
    openDialog();
    QTest::keyClick(field("txtRomDir"), Qt::Key_X);

    QTest::keyClick(field("txtRomDir"), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible()) << "no key is bound to Cancel";

    // close() stands in for the window's close box; it must reject and write nothing.
    dialog->close();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(folder.readSettings(), before);
    EXPECT_EQ(rig->ini.iniRomDir, QStringLiteral("/roms"));
}

TEST_F(FrmDirTest, EnterInEitherFieldActsAsOk)
{
    struct Case
    {
        const char *field;
        QByteArray savedLine;
    };
    // Typing y into a field's end turns /z26dir into /z26diry, and /roms into /romsy, which are
    // the lines OK has to save.
    const Case cases[] = {{"txtZ26Dir", "Z26Dir=/z26diry\n"}, {"txtRomDir", "RomDir=/romsy\n"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        openSettings("RomDir=/roms\nZ26Dir=/z26dir\n");
        openDialog();
        // Having passed over another button first must not take Enter away from OK.
        button("cmdCancel")->setFocus();
        field(c.field)->setFocus();
        QTest::keyClick(field(c.field), Qt::Key_Y);
        // Return is sent to the line edit itself, so OK has to be the dialog's default button even
        // while a field holds the focus.
        QTest::keyClick(field(c.field), Qt::Key_Return);

        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(folder.readSettings().contains(c.savedLine)) << folder.readSettings().constData();
        dialog.reset();
    }
}

TEST_F(FrmDirTest, EnterOnAFocusedCancelCancels)
{
    openSettings("RomDir=/roms\nZ26Dir=/z26dir\n");
    const QByteArray before = folder.readSettings();
    openDialog();
    QTest::keyClick(field("txtRomDir"), Qt::Key_X);
    button("cmdCancel")->setFocus();
    // With Cancel focused, Return presses Cancel and not the default OK, so the file stays as it
    // was.
    QTest::keyClick(button("cmdCancel"), Qt::Key_Return);

    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(folder.readSettings(), before);
}

TEST_F(FrmDirTest, WithoutASettingsFileOkStillChangesTheRecord)
{
    // makeRig without openSettings leaves no settings file at all before the dialog opens.
    makeRig();
    openDialog();
    field("txtRomDir")->setText(QStringLiteral("/somewhere/roms"));
    QTest::mouseClick(button("cmdOK"), Qt::LeftButton);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(rig->ini.iniRomDir, QStringLiteral("/somewhere/roms"));
    // OK still changes the record, but saving does not create a settings file that was not there.
    EXPECT_FALSE(QFileInfo::exists(folder.settingsFile())) << "the settings file is never created";
}

TEST_F(FrmDirTest, BrowsingForTheRomFolderPutsTheResultInTheFieldEvenWhenCancelled)
{
    openSettings("RomDir=/roms\nZ26Dir=/z26dir\n");
    const QString picked = makeFolder(QStringLiteral("games"));
    // The empty QString plays the part of a cancelled browse. The ROM field still takes it, so the
    // field ends up empty and Apply turns on.
    for (const QString &result : {picked, QString()}) {
        SCOPED_TRACE(result.toStdString());
        openDialog();
        // A result must be queued before the click, because the browse button takes its folder
        // from this queue rather than from a real picker.
        folder.folderBrowser.queueFolder(result);
        QTest::mouseClick(button("cmdProcuraRoms"), Qt::LeftButton);

        EXPECT_EQ(folder.folderBrowser.titles().last(), QStringLiteral("Pick the ROM folder"));
        EXPECT_EQ(field("txtRomDir")->text(), result);
        EXPECT_TRUE(button("cmdApply")->isEnabled());
        // Unlike the emulator browse, the ROM browse never checks the picked folder's contents, so
        // no message is ever recorded.
        EXPECT_TRUE(folder.prompts.calls().isEmpty()) << "the ROM folder is never tested";
        dialog.reset();
    }
}

TEST_F(FrmDirTest, BrowsingForTheEmulatorFolderWarnsWhenZ26IsNotThere)
{
    openSettings("RomDir=/roms\nZ26Dir=/z26dir\n");
    const QString withZ26 = makeFolder(QStringLiteral("with"));
    // Only this folder holds a regular file named z26, which is the one case that must not warn.
    folder.write(QStringLiteral("with/z26"), "#!/bin/sh\n");
    const QString without = makeFolder(QStringLiteral("without"));
    const QString z26IsAFolder = makeFolder(QStringLiteral("odd"));
    // Here z26 is a folder, so a check for a regular file fails and the dialog warns.
    makeFolder(QStringLiteral("odd/z26"));

    struct Case
    {
        QString picked;
        bool warns;
    };
    // A cancel looks for /z26, as the classic test looked in the root folder.
    const Case cases[] = {{withZ26, false},
                          {without, true},
                          {z26IsAFolder, true},
                          {QString(), !QFileInfo(QStringLiteral("/z26")).isFile()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picked.toStdString());
        openDialog();
        // The prompts recorder lives in the folder and outlives each dialog, so its calls are
        // cleared before every case.
        folder.prompts.clearCalls();
        folder.folderBrowser.queueFolder(c.picked);
        QString fieldDuringMessage;
        // The callback runs while the warning is being shown. It sees the old /z26dir, which
        // proves the warning comes before the field is changed.
        folder.prompts.onNextMessage([&] { fieldDuringMessage = field("txtZ26Dir")->text(); });
        QTest::mouseClick(button("cmdProcuraZ26"), Qt::LeftButton);

        EXPECT_EQ(folder.folderBrowser.titles().last(), QStringLiteral("Pick the z26 folder"));
        if (c.warns) {
            ASSERT_EQ(folder.prompts.calls().size(), 1);
            const PromptCall &call = folder.prompts.calls().first();
            EXPECT_EQ(call.text, QStringLiteral("z26 is not in that folder."));
            EXPECT_EQ(call.title, QStringLiteral("z26 missing"));
            EXPECT_EQ(call.icon, PromptIcon::Critical);
            EXPECT_EQ(call.buttons, PromptButtons::Ok);
            EXPECT_EQ(fieldDuringMessage, QStringLiteral("/z26dir")) << "the message comes first";
        } else {
            EXPECT_TRUE(folder.prompts.calls().isEmpty());
        }
        // Warned or not, the field ends up with the picked text, an empty pick included.
        EXPECT_EQ(field("txtZ26Dir")->text(), c.picked);
        EXPECT_TRUE(button("cmdApply")->isEnabled());
        dialog.reset();
    }
}

// The picture folder: typed or browsed, saved as PicturesDir in [General], empty by default; a
// cancelled browse keeps what was typed, and Tab reaches it after the ROM folder.
TEST_F(FrmDirTest, PictureFolderIsTypedOrBrowsedAndSavedAsPicturesDir)
{
    openSettings("Language=English\nRomDir=/roms\n");
    // makeRig fills only the slots up to String57, so these two captions are added before the
    // dialog is built.
    rig->texts.String154 = QStringLiteral("Pictures folder");
    rig->texts.String178 = QStringLiteral("Pick the picture folder");
    openDialog();
    EXPECT_TRUE(field("txtPicturesDir")->text().isEmpty());
    EXPECT_EQ(child<QGroupBox>(dialog.get(), "framePicturesDir")->title(), QStringLiteral("Pictures folder"));
    EXPECT_EQ(field("txtPicturesDir")->accessibleName(), QStringLiteral("Pictures folder"));
    button("cmdProcuraRoms")->setFocus();
    // Tab from the ROM browse button lands in the picture field, which places it right after the
    // ROM folder in the tab chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field("txtPicturesDir"));

    const QString picked = makeFolder(QStringLiteral("art"));
    folder.folderBrowser.queueFolder(picked);
    QTest::mouseClick(button("cmdProcuraPictures"), Qt::LeftButton);
    EXPECT_EQ(folder.folderBrowser.titles().last(), QStringLiteral("Pick the picture folder"));
    EXPECT_EQ(field("txtPicturesDir")->text(), picked);
    // An empty pick here keeps the earlier folder, unlike the ROM and emulator browses, which copy
    // even an empty result into their fields.
    folder.folderBrowser.queueFolder(QString());
    QTest::mouseClick(button("cmdProcuraPictures"), Qt::LeftButton);
    EXPECT_EQ(field("txtPicturesDir")->text(), picked) << "a cancel keeps the folder";

    QTest::mouseClick(button("cmdApply"), Qt::LeftButton);
    const QByteArray saved = folder.readSettings();
    EXPECT_NE(saved.indexOf("PicturesDir=" + picked.toUtf8() + "\n"), -1) << saved.constData();
    EXPECT_LT(saved.indexOf("PicturesDir="), saved.indexOf("[Video]")) << "in [General]";
    EXPECT_EQ(rig->ini.iniPicturesDir, picked);
}

} // namespace
