// The controller dialog on real widgets: opening from the record, the reactions, the
// sensitivity box and bar, and what OK / Apply write to the file and the record.

#include "dialogs/frmControles.h"
#include "settings/modRegistry.h"
#include "support/DialogRig.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using Values = std::map<std::string, std::string>;

// Every key a shipped settings file has, in file order; `changes` replaces some of them.
QByteArray controllerSettings(const Values &changes = {})
{
    // The sixteen keys of the controller section in file order. Tests compare whole files against
    // this text, so both the order and the defaults matter.
    static const std::pair<const char *, const char *> keys[] = {
        {"ReverseJoystick", "0"},       {"AllowAllDirections", "0"}, {"EnableMindlink", "0"},
        {"MindlinkSide", "0"},          {"MousePaddleEnable", "0"},  {"MousePaddleId", "0"},
        {"MouseTwoPaddleEnable", "0"},  {"MouseXPaddle", "0"},       {"MouseYPaddle", "1"},
        {"KeyboardPaddleEnable", "1"},  {"KeyboardPaddleId", "0"},   {"KeyboardPaddleSensitivity", "3"},
        {"LightgunEnable", "0"},        {"LightgunCycles", "0"},     {"LightgunAdjustByScanlines", "0"},
        {"LightgunAdjustByScanlinesMuch", "0"}};
    // LF line ends, with a section before and after, so a save must leave the other sections as
    // they were.
    std::string text = "[General]\nLanguage=English\n\n[Controlers]\n";
    for (const auto &[key, value] : keys) {
        // Keys are looked up by name, so a change for a key not in the list is dropped. An empty
        // value is written as "Key=".
        const auto changed = changes.find(key);
        text += std::string(key) + "=" + (changed != changes.end() ? changed->second : value) + "\n";
    }
    text += "\n[Video]\nMode=0\n";
    return QByteArray::fromStdString(text);
}

// Fixture that writes the settings, builds the rig and a controller dialog, and gives named access
// to the dialog's controls.
class ControllerDialog : public ::testing::Test
{
protected:
    // Writes the settings, loads them and opens the dialog, shown and active.
    void open(const Values &changes = {})
    {
        folder.writeSettings(controllerSettings(changes));
        rig = std::make_unique<DialogRig>(folder);
        // English texts for the buttons, the two Mindlink sides and the sensitivity message, so
        // the tests can compare against them.
        rig->texts.String16 = QStringLiteral("&Apply");
        rig->texts.String17 = QStringLiteral("&Cancel");
        rig->texts.String18 = QStringLiteral("&OK");
        rig->texts.String35 = QStringLiteral("Left side");
        rig->texts.String36 = QStringLiteral("Right side");
        rig->texts.String58 = QStringLiteral("The sensitivity must be between 1 and 15.");
        dialog = std::make_unique<frmControles>(rig->context());
        dialog->show();
        // Made the active window so that focus changes, and the check when leaving the sensitivity
        // box, take place.
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    template <typename T = QWidget>
    T *control(const char *name) { return child<T>(dialog.get(), name); }
    QCheckBox *box(const char *name) { return control<QCheckBox>(name); }
    QLineEdit *sensitivityText() { return control<QLineEdit>("txtKeyboardPaddleSensibilty"); }
    QScrollBar *sensitivityBar() { return control<QScrollBar>("scrollKeyboardPaddleSensitivity"); }
    bool applyEnabled() { return control("cmdApply")->isEnabled(); }

    QString savedValue(const char *key)
    {
        QVariant value;
        modRegistry::ReadValue(folder.settingsFile(), QStringLiteral("Controlers"),
                               QLatin1String(key), QStringLiteral("S"), QStringLiteral("<none>"), value);
        return value.toString();
    }

    // Clicks near the top or the bottom end of a scroll bar, where its arrows are.
    static void clickArrow(QScrollBar *bar, bool up)
    {
        // x is the middle of the bar; y is 1 pixel from the top or 2 from the bottom.
        const QPoint at(bar->width() / 2, up ? 1 : bar->height() - 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
    }

    // Members are destroyed in reverse order: the dialog first, then the rig, then the folder they
    // use.
    TestProgramFolder folder;
    std::unique_ptr<DialogRig> rig;
    std::unique_ptr<frmControles> dialog;
};

// ---- Opening --------------------------------------------------------------------------

TEST_F(ControllerDialog, OpensTitledByItsMenuEntryAndTheRecordsMouseTwoPaddleBoxWinning)
{
    open({{"MousePaddleEnable", "1"}, {"MouseTwoPaddleEnable", "1"}});
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Controllers"));
    // With both mouse paddle keys at 1, the two-paddle box wins. The one-paddle box loads unticked
    // with its list disabled, while the X and Y lists are enabled.
    EXPECT_EQ(box("chkMousePaddleEnable")->checkState(), Qt::Unchecked);
    EXPECT_FALSE(control("cboMousePaddleEnable")->isEnabled());
    EXPECT_EQ(box("chkTwoMousePaddle")->checkState(), Qt::Checked);
    EXPECT_TRUE(control("cboXMousePaddle")->isEnabled());
    EXPECT_TRUE(control("cboYMousePaddle")->isEnabled());
}

TEST_F(ControllerDialog, OneMousePaddleOpensWithOnlyItsListEnabledAndTheBoxesExcludeEachOther)
{
    open({{"MousePaddleEnable", "1"}, {"MouseTwoPaddleEnable", "0"}});
    QCheckBox *one = box("chkMousePaddleEnable");
    QCheckBox *two = box("chkTwoMousePaddle");
    EXPECT_EQ(one->checkState(), Qt::Checked);
    EXPECT_TRUE(control("cboMousePaddleEnable")->isEnabled());
    EXPECT_FALSE(control("cboXMousePaddle")->isEnabled());
    EXPECT_FALSE(control("cboYMousePaddle")->isEnabled());

    // The click lands near the box's left end at mid height. Ticking one box unticks the other and
    // swaps which lists are enabled.
    QTest::mouseClick(two, Qt::LeftButton, {}, QPoint(6, two->height() / 2));
    EXPECT_EQ(two->checkState(), Qt::Checked);
    EXPECT_EQ(one->checkState(), Qt::Unchecked);
    EXPECT_FALSE(control("cboMousePaddleEnable")->isEnabled());

    QTest::mouseClick(one, Qt::LeftButton, {}, QPoint(6, one->height() / 2));
    EXPECT_EQ(one->checkState(), Qt::Checked);
    EXPECT_EQ(two->checkState(), Qt::Unchecked);
    EXPECT_FALSE(control("cboXMousePaddle")->isEnabled());
    EXPECT_FALSE(control("cboYMousePaddle")->isEnabled());
}

TEST_F(ControllerDialog, MindlinkSideOneSelectsTheSecondSidesText)
{
    open({{"MindlinkSide", "1"}});
    // Side 1 selects the second item, whose text comes from String36.
    EXPECT_EQ(control<QComboBox>("cboMindLink")->currentText(), QStringLiteral("Right side"));
}

TEST_F(ControllerDialog, RecordValuesThatDoNotFitShowUntickedItemZeroAndTheNearestBarEnd)
{
    // Values that do not fit their controls: 7 for a check box, an empty value, 2 for a check box,
    // and 5 for a two-item list. Also -1 and 1.5 for lists, 40 for the 1 to 15 bar, and letters in
    // the cycles text.
    open({{"ReverseJoystick", "7"}, {"AllowAllDirections", ""}, {"EnableMindlink", "2"},
          {"MindlinkSide", "5"}, {"KeyboardPaddleId", "-1"}, {"MouseYPaddle", "1.5"},
          {"KeyboardPaddleSensitivity", "40"}, {"LightgunCycles", "ab c"}});
    EXPECT_EQ(box("chkReverseJoystick")->checkState(), Qt::Unchecked);
    EXPECT_EQ(box("chkAllowAllDirections")->checkState(), Qt::Unchecked);
    // A 2 loads as the partial state, while 7 loads unticked.
    EXPECT_EQ(box("chkEnableMindlink")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(control<QComboBox>("cboMindLink")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>("cboKeyboardPaddle")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>("cboYMousePaddle")->currentIndex(), 0);
    // 40 leaves the bar at its maximum of 15, and the box shows the bar's value rather than the
    // file's.
    EXPECT_EQ(sensitivityBar()->value(), 15);
    EXPECT_EQ(sensitivityText()->text(), QStringLiteral("15"));
    // The text box takes the value exactly as written.
    EXPECT_EQ(control<QLineEdit>("txtEnableLightgunCycles")->text(), QStringLiteral("ab c"));
}

// Apply stays enabled after opening unless all four boxes that enable it loaded grey.
TEST_F(ControllerDialog, ApplyAfterOpeningFollowsTheBoxesThatEnableIt)
{
    // All four boxes that enable Apply are set to "2", which loads them in the partial state.
    const Values allGrey = {{"ReverseJoystick", "2"}, {"MousePaddleEnable", "2"},
                            {"MouseTwoPaddleEnable", "2"}, {"KeyboardPaddleEnable", "2"}};
    struct Case { const char *key; const char *value; bool enabled; };
    // The first case leaves all four grey. The next three set one of the four and expect Apply
    // enabled. The last three set other boxes and expect it disabled.
    const Case cases[] = {{nullptr, nullptr, false},          {"ReverseJoystick", "0", true},
                          {"MousePaddleEnable", "1", true},   {"KeyboardPaddleEnable", "0", true},
                          {"AllowAllDirections", "1", false}, {"LightgunEnable", "1", false},
                          {"EnableMindlink", "1", false}};
    for (const Case &c : cases) {
        Values values = allGrey;
        if (c.key)
            values[c.key] = c.value;
        open(values);
        EXPECT_EQ(applyEnabled(), c.enabled) << (c.key ? c.key : "all grey");
        // The dialog and rig are dropped before the next open, the dialog first since it was built
        // from the rig's context.
        dialog.reset();
        rig.reset();
    }
}

TEST_F(ControllerDialog, ApplyRightAfterOpeningWritesTheLoadedValuesBack)
{
    open({{"ReverseJoystick", "0"}, {"LightgunCycles", "12x"}, {"MouseYPaddle", "3"}});
    ASSERT_TRUE(applyEnabled());
    QTest::mouseClick(control("cmdApply"), Qt::LeftButton);
    EXPECT_FALSE(applyEnabled());
    EXPECT_TRUE(dialog->isVisible());
    // Apply rewrites every key with the loaded values. ReverseJoystick 0 is already the default,
    // so the file differs from the default text only in the two changed keys.
    EXPECT_EQ(folder.readSettings(), controllerSettings({{"LightgunCycles", "12x"}, {"MouseYPaddle", "3"}}));
    // The record gets the text exactly, "12x" included.
    EXPECT_EQ(rig->ini.iniLightgunCycles, QStringLiteral("12x"));
}

TEST_F(ControllerDialog, TheLightGunBoxDrivesItsTextBoxesWhateverTheAdjustBox)
{
    // Light gun on and scanline adjust off, so the scanline text starts disabled.
    open({{"LightgunEnable", "1"}, {"LightgunAdjustByScanlines", "0"}});
    QCheckBox *gun = box("chkEnableLightgun");
    QWidget *scanlines = control("txtAjustLightgunScanlines");
    EXPECT_FALSE(scanlines->isEnabled());

    // Unticking the gun disables its cycles text, the adjust box and the scanline text.
    QTest::mouseClick(gun, Qt::LeftButton, {}, QPoint(6, gun->height() / 2));
    EXPECT_FALSE(control("txtEnableLightgunCycles")->isEnabled());
    EXPECT_FALSE(box("chkAjustLightgunScanlines")->isEnabled());
    EXPECT_FALSE(scanlines->isEnabled());

    // Ticking it again enables the scanline text too, though the adjust box is still unticked.
    QTest::mouseClick(gun, Qt::LeftButton, {}, QPoint(6, gun->height() / 2));
    EXPECT_EQ(box("chkAjustLightgunScanlines")->checkState(), Qt::Unchecked);
    EXPECT_TRUE(control("txtEnableLightgunCycles")->isEnabled());
    EXPECT_TRUE(scanlines->isEnabled());
}

TEST_F(ControllerDialog, OnlyTheFourNamedBoxesEnableApply)
{
    open();
    // Apply is pressed first, so it starts disabled.
    QTest::mouseClick(control("cmdApply"), Qt::LeftButton);
    ASSERT_FALSE(applyEnabled());

    for (const char *name : {"chkAllowAllDirections", "chkEnableMindlink", "chkEnableLightgun",
                             "chkAjustLightgunScanlines"}) {
        QCheckBox *b = box(name);
        // Each box is enabled by hand so the click reaches it, whatever state it loaded in.
        b->setEnabled(true);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        EXPECT_FALSE(applyEnabled()) << name;
    }
    // Typing in the cycles text and moving the bar leave Apply disabled as well.
    control<QLineEdit>("txtEnableLightgunCycles")->setText(QStringLiteral("9"));
    clickArrow(sensitivityBar(), true);
    EXPECT_FALSE(applyEnabled());

    for (const char *name : {"chkReverseJoystick", "chkMousePaddleEnable", "chkTwoMousePaddle",
                             "chkKeyboardPaddleEnable"}) {
        // Apply is pressed again before each box, so each click is tested from the disabled state.
        QTest::mouseClick(control("cmdApply"), Qt::LeftButton);
        QCheckBox *b = box(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        EXPECT_TRUE(applyEnabled()) << name;
    }
}

TEST_F(ControllerDialog, AListChangedAfterApplyLeavesApplyDisabledAndOkStillWritesIt)
{
    open();
    QTest::mouseClick(control("cmdApply"), Qt::LeftButton);
    control<QComboBox>("cboKeyboardPaddle")->setCurrentIndex(2);
    // Changing a list after Apply does not enable it again.
    EXPECT_FALSE(applyEnabled());

    // OK still saves every value, to the file and to the record.
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(savedValue("KeyboardPaddleId"), QStringLiteral("2"));
    EXPECT_EQ(rig->ini.iniKeyboardPaddleId, QStringLiteral("2"));
}

TEST_F(ControllerDialog, CancelAfterApplyKeepsWhatApplySaved)
{
    open();
    box("chkReverseJoystick")->setCheckState(Qt::Checked);
    QTest::mouseClick(control("cmdApply"), Qt::LeftButton);
    // These changes come after Apply, so Cancel keeps them from reaching the file or the record.
    box("chkReverseJoystick")->setCheckState(Qt::Unchecked);
    control<QComboBox>("cboMindLink")->setCurrentIndex(1);
    QTest::mouseClick(control("cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(savedValue("ReverseJoystick"), QStringLiteral("1"));
    EXPECT_EQ(savedValue("MindlinkSide"), QStringLiteral("0"));
    EXPECT_EQ(rig->ini.iniReverseJoystick, QStringLiteral("1"));
    EXPECT_EQ(rig->ini.iniMindlinkSide, QStringLiteral("0"));
}

TEST_F(ControllerDialog, SavingWritesTheSixteenKeysInOrderThenTheRecord)
{
    // A section without keys gets them appended in the order they are written.
    folder.writeSettings("[Controlers]\n[Video]\nMode=0\n");
    // The rig's record is filled before the dialog is built, and the dialog loads from it.
    rig = std::make_unique<DialogRig>(folder);
    rig->ini.iniEnableMindlink = QStringLiteral("1");
    rig->ini.iniMindlinkSide = QStringLiteral("1");
    rig->ini.iniMouseTwoPaddleEnable = QStringLiteral("1");
    rig->ini.iniMouseXPaddle = QStringLiteral("2");
    rig->ini.iniMouseYPaddle = QStringLiteral("3");
    rig->ini.iniKeyboardPaddleEnable = QStringLiteral("0"); // its controls stay disabled
    rig->ini.iniKeyboardPaddleId = QStringLiteral("1");
    rig->ini.iniKeyboardPaddleSensitivity = QStringLiteral("9");
    rig->ini.iniLightgunCycles = QStringLiteral("24");
    rig->ini.iniLightgunAdjustByScanlinesMuch = QStringLiteral("-3");
    frmControles controls(rig->context());
    // Called on a dialog never shown. GravaDados writes the keys, copies the values into the
    // record and disables Apply.
    controls.GravaDados();

    // All sixteen keys land between the header and [Video]. Keyboard paddle id 1 and sensitivity 9
    // are written although their controls are disabled, and keys the record left unset come out as
    // 0.
    EXPECT_EQ(folder.readSettings(),
              QByteArray("[Controlers]\n"
                         "ReverseJoystick=0\nAllowAllDirections=0\nEnableMindlink=1\n"
                         "MindlinkSide=1\nMousePaddleEnable=0\nMousePaddleId=0\n"
                         "MouseTwoPaddleEnable=1\nMouseXPaddle=2\nMouseYPaddle=3\n"
                         "KeyboardPaddleEnable=0\nKeyboardPaddleId=1\nKeyboardPaddleSensitivity=9\n"
                         "LightgunEnable=0\nLightgunCycles=24\nLightgunAdjustByScanlines=0\n"
                         "LightgunAdjustByScanlinesMuch=-3\n"
                         "[Video]\nMode=0\n"));
    EXPECT_EQ(rig->ini.iniReverseJoystick, QStringLiteral("0"));
    EXPECT_EQ(rig->ini.iniMouseXPaddle, QStringLiteral("2"));
    EXPECT_EQ(rig->ini.iniLightgunAdjustByScanlinesMuch, QStringLiteral("-3"));
    EXPECT_FALSE(child<QWidget>(&controls, "cmdApply")->isEnabled());
}

// ---- Sensitivity ----------------------------------------------------------------------

TEST_F(ControllerDialog, SensitivitySevenShowsSevenAndTheUpArrowGivesEight)
{
    open({{"KeyboardPaddleSensitivity", "7"}});
    EXPECT_EQ(sensitivityBar()->value(), 7);
    EXPECT_EQ(sensitivityText()->text(), QStringLiteral("7"));

    // Each arrow click moves the bar by one and the box follows: 7 up to 8, then down twice to 6.
    clickArrow(sensitivityBar(), true);
    EXPECT_EQ(sensitivityBar()->value(), 8);
    EXPECT_EQ(sensitivityText()->text(), QStringLiteral("8"));
    clickArrow(sensitivityBar(), false);
    clickArrow(sensitivityBar(), false);
    EXPECT_EQ(sensitivityText()->text(), QStringLiteral("6"));
}

TEST_F(ControllerDialog, TheSensitivityBoxTakesOnlyTypedDigitsAndTwoOfThem)
{
    open({{"KeyboardPaddleSensitivity", "7"}});
    QLineEdit *text = sensitivityText();
    text->setFocus();
    // The cursor goes after the "7".
    text->end(false);

    // A letter, Backspace, a minus and a Ctrl+V paste are all refused, so the box still reads "7".
    QTest::keyClick(text, Qt::Key_A);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Minus);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text->text(), QStringLiteral("7"));

    // Digits are taken up to two characters: "1" makes "71" and "2" is refused. The range is not
    // checked while typing.
    QTest::keyClick(text, Qt::Key_1);
    QTest::keyClick(text, Qt::Key_2);
    EXPECT_EQ(text->text(), QStringLiteral("71"));

    // Keys that type nothing still work: Delete can empty the box.
    QTest::keyClick(text, Qt::Key_Home);
    // Delete at the start removes the "7", leaving "1".
    QTest::keyClick(text, Qt::Key_Delete);
    EXPECT_EQ(text->text(), QStringLiteral("1"));
}

TEST_F(ControllerDialog, LeavingTheSensitivityBoxOutsideOneToFifteenShowsTheMessage)
{
    struct Case { const char *text; bool refused; };
    // 0, 16 and empty lie outside 1 to 15 and are refused. 1 and 15 are the two ends and pass.
    const Case cases[] = {{"0", true}, {"16", true}, {"", true}, {"1", false}, {"15", false}};
    for (const Case &c : cases) {
        // Starts at 5, so the bar's value shows whether typing moved it.
        open({{"KeyboardPaddleSensitivity", "5"}});
        QLineEdit *text = sensitivityText();
        text->setFocus();
        text->setText(QLatin1String(c.text));
        // Earlier prompts are cleared so that only the one from leaving the box counts.
        folder.prompts.clearCalls();

        // Moving the focus to the list is what triggers the check.
        control("cboKeyboardPaddle")->setFocus(Qt::TabFocusReason);
        if (c.refused) {
            // A refusal shows String58 once, with an empty title, a critical icon and an OK
            // button, and puts the focus back in the box.
            ASSERT_EQ(folder.prompts.calls().size(), 1) << c.text;
            const PromptCall &call = folder.prompts.calls().front();
            EXPECT_EQ(call.text, rig->texts.String58);
            EXPECT_EQ(call.title, QString());
            EXPECT_EQ(call.icon, PromptIcon::Critical);
            EXPECT_EQ(call.buttons, PromptButtons::Ok);
            EXPECT_EQ(QApplication::focusWidget(), text) << c.text;
        } else {
            EXPECT_TRUE(folder.prompts.calls().isEmpty()) << c.text;
            EXPECT_EQ(QApplication::focusWidget(), control("cboKeyboardPaddle")) << c.text;
        }
        EXPECT_EQ(text->text(), QLatin1String(c.text)); // never corrected
        EXPECT_EQ(sensitivityBar()->value(), 5);          // and the bar stays
        dialog.reset();
        rig.reset();
    }
}

TEST_F(ControllerDialog, TheBarDownToZeroIsNotReportedAndOkWritesZeroToFileAndRecord)
{
    open({{"KeyboardPaddleSensitivity", "1"}});
    // The bar goes below the box's 1 to 15 range: two down clicks from 1 end at 0, where it stays.
    clickArrow(sensitivityBar(), false);
    clickArrow(sensitivityBar(), false);
    EXPECT_EQ(sensitivityBar()->value(), 0);
    EXPECT_EQ(sensitivityText()->text(), QStringLiteral("0"));

    // No message appears, and OK saves 0 to both the file and the record.
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(folder.prompts.calls().isEmpty());
    EXPECT_EQ(savedValue("KeyboardPaddleSensitivity"), QStringLiteral("0"));
    EXPECT_EQ(rig->ini.iniKeyboardPaddleSensitivity, QStringLiteral("0"));
}

// A record at 0 leaves the bar where it starts; the box must still show (and save) 0.
TEST_F(ControllerDialog, SensitivityZeroOpensShowingZero)
{
    open({{"KeyboardPaddleSensitivity", "0"}});
    EXPECT_EQ(sensitivityBar()->value(), 0);
    EXPECT_EQ(sensitivityText()->text(), QStringLiteral("0"));
}

TEST_F(ControllerDialog, TheRecordTakesTheBarAndTheFileTheTypedSensitivity)
{
    open({{"KeyboardPaddleSensitivity", "4"}});
    // setText does not move the bar, which stays at 4.
    sensitivityText()->setText(QStringLiteral("12"));
    // The file takes the box's text, 12, while the record takes the bar's value, 4.
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(savedValue("KeyboardPaddleSensitivity"), QStringLiteral("12"));
    EXPECT_EQ(rig->ini.iniKeyboardPaddleSensitivity, QStringLiteral("4"));
}

// ---- Layout and main window ------------------------------------------------------------

TEST_F(ControllerDialog, TabOrderRunsThroughTheControlsAndEndsAtTheSensitivityBox)
{
    open();
    // The chain runs through the controls and buttons and ends at the sensitivity box.
    const QStringList expected = {
        "chkReverseJoystick", "chkAllowAllDirections", "chkEnableMindlink", "cboMindLink",
        "chkMousePaddleEnable", "cboMousePaddleEnable", "chkTwoMousePaddle", "cboXMousePaddle",
        "cboYMousePaddle", "chkKeyboardPaddleEnable", "scrollKeyboardPaddleSensitivity",
        "cboKeyboardPaddle", "chkEnableLightgun", "txtEnableLightgunCycles",
        "chkAjustLightgunScanlines", "txtAjustLightgunScanlines", "cmdApply", "cmdCancel",
        "cmdOK", "txtKeyboardPaddleSensibilty"};
    QStringList order;
    QWidget *w = control("chkReverseJoystick");
    // Walks the focus chain once round from the first box, keeping widgets that accept Tab and
    // skipping one named "client". The cap of 40 stops a chain that never comes back.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->objectName() != QLatin1String("client"))
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != control("chkReverseJoystick") && order.size() < 40);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(QApplication::focusWidget(), control("chkReverseJoystick"));
}

TEST_F(ControllerDialog, TheTwoBoxesShareTheTooltipAndNoOtherControlHasOne)
{
    open();
    const QString tip = box("chkReverseJoystick")->toolTip();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Some games, such as Raiders"))) << tip.toStdString();
    EXPECT_EQ(box("chkKeyboardPaddleEnable")->toolTip(), tip);
    int withTip = 0;
    // Counts every child with a non-empty tooltip; only the two boxes should have one.
    for (const QWidget *w : dialog->findChildren<QWidget *>())
        withTip += w->toolTip().isEmpty() ? 0 : 1;
    EXPECT_EQ(withTip, 2);
}

TEST(ControllerMenu, CtrlJOpensTheDialogModallyOverTheMainWindow)
{
    TestProgramFolder folder;
    folder.writeSettings(controllerSettings({{"MindlinkSide", "1"}}));
    auto main = folder.openMainWindow();
    auto *entry = child<QAction>(main.get(), "mnuControles");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));

    // Opened twice, so the second opening shows whether the first one's cancelled change carried
    // over.
    for (int opening = 0; opening < 2; ++opening) {
        QString seen;
        // The zero timer runs inside the modal dialog's event loop once trigger opens it. It
        // checks the dialog's parent and side, changes the side, then cancels.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            seen = modal->objectName();
            EXPECT_EQ(modal->parentWidget(), main.get());
            // Each opening must show side 1 from the record, so the change cancelled the first
            // time is gone.
            EXPECT_EQ(child<QComboBox>(modal, "cboMindLink")->currentIndex(), 1);
            child<QComboBox>(modal, "cboMindLink")->setCurrentIndex(0);
            child<QPushButton>(modal, "cmdCancel")->click();
        });
        entry->trigger();
        // `seen` stays empty unless the controller dialog was the modal widget.
        EXPECT_EQ(seen, QStringLiteral("frmControles"));
    }
    EXPECT_EQ(main->findChildren<frmControles *>().size(), 0); // built anew, gone after closing
}

} // namespace
