/*
 * Tests the video settings dialog (frmVideo) through a DialogRig built over a TestProgramFolder. A
 * settings file is written, the rig is rebuilt over it, and the dialog is shown and made active.
 * Tests then check how each [Video] key maps onto a tri-state check box, a combo box index, the
 * scroll bar or a line edit. They also check which edits enable Apply and the warning for an
 * out-of-range phosphor count. The last group checks exactly what OK, Apply and Cancel write to
 * the file and to the rig's ini record. fileValue and the save tests read the file line by line,
 * accepting CRLF line endings.
 */
#include "dialogs/frmVideo.h"

#include "dialogs/SettingValues.h"

#include "support/DialogRig.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

// Readable failures: gtest finds this through the argument's namespace.
[[maybe_unused]] static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A "Video" section holding a value every control can show, grey included.
const QByteArray LoadedVideo = "[Video]\r\n"
                               "InterlacedGames=1\r\n"
                               "LowResolutions=0\r\n"
                               "PhosphorescentEffect=1\r\n"
                               "PhosphorescentEffectCount=25\r\n"
                               "ShowFPS=2\r\n"
                               "Scanlines=262\r\n"
                               "SimulateColorLossPal=1\r\n"
                               "Vsync=0\r\n"
                               "FullScreen=1\r\n"
                               "ColorPalete=1\r\n"
                               "FPS=60\r\n"
                               "Mode=8\r\n";

// [General] holds only RomDir, so any [Video] keys that appear after saving come from the dialog.
const QByteArray General = "[General]\r\nRomDir=/roms\r\n";

class FrmVideo : public ::testing::Test
{
protected:
    // Opens the dialog, shown and active, over a context that loaded `settings`.
    frmVideo &open(const QByteArray &settings)
    {
        // open rebuilds the rig every time, so the dialog reads exactly the settings passed in.
        // The check uses EXPECT because ASSERT macros can only be used in functions returning
        // void.
        folder.writeSettings(settings);
        rig = std::make_unique<DialogRig>(folder);
        dialog = std::make_unique<frmVideo>(rig->context());
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }

    template <typename T>
    T *get(const char *name) { return child<T>(dialog.get(), name); }

    // A mouse click on the check box's square, where a user clicks.
    void clickBox(const char *name)
    {
        auto *box = get<QCheckBox>(name);
        QStyleOptionButton opt;
        opt.initFrom(box);
        // The indicator's rectangle comes from the widget's own style, so the click lands on the
        // square wherever the style places it.
        const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, square.center());
    }

    void press(const char *button) { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }

    void retype(const char *box, const QString &text)
    {
        auto *edit = get<QLineEdit>(box);
        // Selecting all and deleting before typing makes the new text replace the old one, through
        // the same key edits a user would make.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    bool applyEnabled() { return get<QPushButton>("cmdApply")->isEnabled(); }

    // The value of `key` in the settings file as it stands now ("<missing>" when absent).
    QString fileValue(const char *key)
    {
        // The split accepts both CRLF and LF endings. The first line starting with "key=" anywhere
        // in the file wins. Because the match includes '=', asking for PhosphorescentEffect never
        // returns the PhosphorescentEffectCount line.
        const QStringList lines = QString::fromUtf8(folder.readSettings()).split(QRegularExpression("\r?\n"));
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String(key) + u'='))
                return line.mid(int(qstrlen(key)) + 1);
        }
        return QStringLiteral("<missing>");
    }

    TestProgramFolder folder;
    std::unique_ptr<DialogRig> rig;
    std::unique_ptr<frmVideo> dialog;
};

TEST_F(FrmVideo, OpeningShowsTheRecordWithApplyDisabled)
{
    open(General + LoadedVideo);

    // No language: the dialog's own title.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vídeo"));
    // No language named: the added slots read as English.
    EXPECT_EQ(get<QLabel>("Label2")->text(), QStringLiteral("Amount:"));
    EXPECT_FALSE(applyEnabled());
    // The first check box takes the focus when the dialog opens.
    EXPECT_EQ(QApplication::focusWidget(), get<QWidget>("chkInterlacedGames"));

    EXPECT_EQ(get<QCheckBox>("chkInterlacedGames")->checkState(), Qt::Checked);
    EXPECT_EQ(get<QCheckBox>("chkLowResolutions")->checkState(), Qt::Unchecked);
    EXPECT_EQ(get<QCheckBox>("chkPhosphorescent")->checkState(), Qt::Checked);
    // ShowFPS=2 shows as the grey, partly checked state, which is why LoadedVideo uses it.
    EXPECT_EQ(get<QCheckBox>("chkShowFPS")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(get<QCheckBox>("chkSimulateLostPal")->checkState(), Qt::Checked);
    EXPECT_EQ(get<QCheckBox>("chkRunMonitorSpeed")->checkState(), Qt::Unchecked);
    EXPECT_EQ(get<QCheckBox>("chkFullScreen")->checkState(), Qt::Checked);
    EXPECT_EQ(get<QScrollBar>("scrollPhosphorescent")->value(), 25);
    EXPECT_EQ(get<QLineEdit>("txtPhosphorescent")->text(), QStringLiteral("25"));
    EXPECT_TRUE(get<QLineEdit>("txtPhosphorescent")->isEnabled());
    EXPECT_TRUE(get<QScrollBar>("scrollPhosphorescent")->isEnabled());
    EXPECT_EQ(get<QLineEdit>("txtMaxScanlines")->text(), QStringLiteral("262"));
    EXPECT_EQ(get<QLineEdit>("txtFps")->text(), QStringLiteral("60"));
    // ColorPalete=1 selects index 1 (NTSC), and Mode=8 selects the ninth and last screen mode.
    EXPECT_EQ(get<QComboBox>("cboColorPalete")->currentText(), QStringLiteral("NTSC"));
    EXPECT_EQ(get<QComboBox>("cboScreenMode")->currentText(), QStringLiteral("640x400 double scanline"));

    auto items = [](QComboBox *list) {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all << list->itemText(i);
        return all;
    };
    // The fourth, "Automatic", is a language text (none here).
    EXPECT_EQ(items(get<QComboBox>("cboColorPalete")), QStringList({"PAL", "NTSC", "SECAM", rig->texts.String70}));
    EXPECT_EQ(items(get<QComboBox>("cboScreenMode")),
              QStringList({"400x300", "320x240", "320x200", "800x600 scanline/interlaced",
                           "640x480 scanline/interlaced", "640x400 scanline/interlaced",
                           "800x600 double scanline", "640x480 double scanline",
                           "640x400 double scanline"}));
    // Loading in-range values raises no warning.
    EXPECT_TRUE(folder.prompts.calls().isEmpty());
}

TEST_F(FrmVideo, CaptionsAndTitleComeFromTheTextSlots)
{
    folder.writeSettings(General + LoadedVideo);
    rig = std::make_unique<DialogRig>(folder);
    const struct { QString LanguageTexts::*slot; const char *control; } captions[] = {
        {&LanguageTexts::String16, "cmdApply"},           {&LanguageTexts::String17, "cmdCancel"},
        {&LanguageTexts::String18, "cmdOK"},              {&LanguageTexts::String19, "frameVideoCFG"},
        {&LanguageTexts::String20, "chkInterlacedGames"}, {&LanguageTexts::String21, "chkLowResolutions"},
        {&LanguageTexts::String22, "chkPhosphorescent"},  {&LanguageTexts::String23, "chkShowFPS"},
        {&LanguageTexts::String24, "lblMaxScanlines"},    {&LanguageTexts::String25, "chkSimulateLostPal"},
        {&LanguageTexts::String26, "chkRunMonitorSpeed"}, {&LanguageTexts::String27, "chkFullScreen"},
        {&LanguageTexts::String28, "lblColorPalete"},     {&LanguageTexts::String29, "lblFPS"},
        {&LanguageTexts::String30, "lblScreenMode"},      {&LanguageTexts::String73, "Label2"},
    };
    // Each slot gets a caption naming its control, so a caption landing on the wrong control shows
    // up as a mismatch.
    for (const auto &c : captions)
        rig->texts.*c.slot = QStringLiteral("caption of ") + QLatin1String(c.control);
    rig->texts.String70 = QStringLiteral("the fourth palette");
    rig->texts.String72 = QStringLiteral("what an empty box means");
    // The title is the menu entry's caption as a title reads.
    rig->texts.String10 = QStringLiteral("Vi&deo && more...");
    frmVideo video(rig->context());
    EXPECT_EQ(child<QComboBox>(&video, "cboColorPalete")->itemText(3), QStringLiteral("the fourth palette"));
    EXPECT_EQ(child<QLineEdit>(&video, "txtFps")->toolTip(), QStringLiteral("what an empty box means"));

    for (const auto &c : captions) {
        SCOPED_TRACE(c.control);
        QObject *control = video.findChild<QObject *>(QLatin1String(c.control));
        ASSERT_NE(control, nullptr);
        // Buttons, labels and check boxes show a text property. The group box frameVideoCFG has
        // none and shows a title instead.
        const QString shown = control->property("text").isValid() ? control->property("text").toString()
                                                                   : control->property("title").toString();
        EXPECT_EQ(shown, QStringLiteral("caption of ") + QLatin1String(c.control));
    }
    EXPECT_EQ(video.windowTitle(), QStringLiteral("Video & more"));
}

TEST_F(FrmVideo, ValuesThatDoNotFitTheirControlShowTheNearestSafeChoice)
{
    // What a control shows, as text: a check box's state, a list's position, the bar's value.
    auto shown = [](QObject *control) -> QString {
        // settingFromCheckState turns a box's state back into its setting text, so tri-state
        // values compare as "0", "1" or "2".
        if (auto *box = qobject_cast<QCheckBox *>(control))
            return settingFromCheckState(box->checkState());
        if (auto *list = qobject_cast<QComboBox *>(control))
            return QString::number(list->currentIndex());
        if (auto *bar = qobject_cast<QScrollBar *>(control))
            return QString::number(bar->value());
        return control->property("text").toString();
    };
    // The table pins the parsing rules. "1abc" reads as 1 but "1.5", "-1" and "5" give an
    // unchecked box. Palette 4, and mode 9 of nine entries, fall back to index 0. A count of 150
    // clamps to 100 and 40.5 truncates to 40. FPS and Scanlines text is shown unchanged.
    const struct { const char *key; const char *value; const char *control; const char *shown; } cases[] = {
        {"InterlacedGames", "5", "chkInterlacedGames", "0"},
        {"InterlacedGames", "", "chkInterlacedGames", "0"},
        {"InterlacedGames", "-1", "chkInterlacedGames", "0"},
        {"InterlacedGames", "1.5", "chkInterlacedGames", "0"},
        {"InterlacedGames", "1abc", "chkInterlacedGames", "1"},
        {"InterlacedGames", "2", "chkInterlacedGames", "2"},
        {"ColorPalete", "3", "cboColorPalete", "3"},
        {"ColorPalete", "4", "cboColorPalete", "0"},
        {"ColorPalete", "-1", "cboColorPalete", "0"},
        {"ColorPalete", "1.5", "cboColorPalete", "0"},
        {"ColorPalete", "x", "cboColorPalete", "0"},
        {"ColorPalete", "2", "cboColorPalete", "2"},
        {"Mode", "9", "cboScreenMode", "0"},
        {"PhosphorescentEffectCount", "150", "scrollPhosphorescent", "100"},
        {"PhosphorescentEffectCount", "-5", "scrollPhosphorescent", "0"},
        {"PhosphorescentEffectCount", "abc", "scrollPhosphorescent", "0"},
        {"PhosphorescentEffectCount", "40.5", "scrollPhosphorescent", "40"},
        {"PhosphorescentEffectCount", "150", "txtPhosphorescent", "100"},
        {"FPS", "6o, x", "txtFps", "6o, x"},
        {"Scanlines", "", "txtMaxScanlines", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Each case writes a file holding only its one video key, so the other keys take their
        // defaults.
        folder.writeSettings(General + "[Video]\r\n" + c.key + "=" + c.value + "\r\n");
        rig = std::make_unique<DialogRig>(folder);
        // The dialog lives on the stack and is destroyed at the end of each pass, before the next
        // pass replaces the rig.
        frmVideo video(rig->context());
        QObject *control = video.findChild<QObject *>(QLatin1String(c.control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(shown(control), QLatin1String(c.shown));
    }
    // The count is clamped before the box shows it, so opening never warns.
    EXPECT_TRUE(folder.prompts.calls().isEmpty());
}

TEST_F(FrmVideo, PhosphorescentBoxEnablesTheCountControls)
{
    // PhosphorescentEffect=0 disables both count controls, yet the text box still shows the bar's
    // value of 30.
    open(General + "[Video]\r\nPhosphorescentEffect=0\r\nPhosphorescentEffectCount=30\r\n");
    auto *count = get<QLineEdit>("txtPhosphorescent");
    auto *bar = get<QScrollBar>("scrollPhosphorescent");
    EXPECT_FALSE(count->isEnabled());
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(count->text(), QStringLiteral("30")); // a disabled box still follows the bar
    EXPECT_FALSE(applyEnabled());

    clickBox("chkPhosphorescent");
    EXPECT_EQ(get<QCheckBox>("chkPhosphorescent")->checkState(), Qt::Checked);
    EXPECT_TRUE(count->isEnabled());
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_TRUE(applyEnabled());

    clickBox("chkPhosphorescent");
    EXPECT_FALSE(count->isEnabled());
    EXPECT_FALSE(bar->isEnabled());
}

TEST_F(FrmVideo, GreyBoxKeepsTheCountEnabledAndAClickTicksIt)
{
    // The grey state, like ticked, leaves the count controls enabled. The clicks below then cycle
    // only between ticked and unticked.
    open(General + "[Video]\r\nPhosphorescentEffect=2\r\n");
    EXPECT_TRUE(get<QLineEdit>("txtPhosphorescent")->isEnabled());
    EXPECT_TRUE(get<QScrollBar>("scrollPhosphorescent")->isEnabled());

    clickBox("chkPhosphorescent");
    EXPECT_EQ(get<QCheckBox>("chkPhosphorescent")->checkState(), Qt::Checked);
    clickBox("chkPhosphorescent");
    EXPECT_EQ(get<QCheckBox>("chkPhosphorescent")->checkState(), Qt::Unchecked);
    clickBox("chkPhosphorescent");
    EXPECT_EQ(get<QCheckBox>("chkPhosphorescent")->checkState(), Qt::Checked); // never grey again
}

TEST_F(FrmVideo, UpArrowRaisesTheCountAndTheBoxFollows)
{
    open(General + LoadedVideo);
    auto *bar = get<QScrollBar>("scrollPhosphorescent");
    // The arrow points sit one pixel inside the top and two inside the bottom of the bar, which
    // assumes a vertical bar with its arrows at the ends.
    const QPoint upArrow(bar->width() / 2, 1);
    const QPoint downArrow(bar->width() / 2, bar->height() - 2);

    // One click on an arrow moves the count by one: 25 goes to 26, and two down-clicks bring it to
    // 24.
    QTest::mouseClick(bar, Qt::LeftButton, {}, upArrow);
    EXPECT_EQ(bar->value(), 26);
    EXPECT_EQ(get<QLineEdit>("txtPhosphorescent")->text(), QStringLiteral("26"));
    EXPECT_TRUE(applyEnabled());

    QTest::mouseClick(bar, Qt::LeftButton, {}, downArrow);
    QTest::mouseClick(bar, Qt::LeftButton, {}, downArrow);
    EXPECT_EQ(bar->value(), 24);

    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Up);
    EXPECT_EQ(bar->value(), 25);
}

TEST_F(FrmVideo, EveryEditingControlEnablesApply)
{
    open(General + LoadedVideo);
    const std::function<void()> changes[] = {
        [&] { clickBox("chkInterlacedGames"); },
        [&] { clickBox("chkLowResolutions"); },
        [&] { clickBox("chkShowFPS"); },
        [&] { clickBox("chkSimulateLostPal"); },
        [&] { clickBox("chkRunMonitorSpeed"); },
        [&] { clickBox("chkFullScreen"); },
        [&] { get<QComboBox>("cboColorPalete")->setCurrentIndex(2); },
        [&] { get<QComboBox>("cboScreenMode")->setCurrentIndex(3); },
        [&] { QTest::keyClick(get<QLineEdit>("txtFps"), Qt::Key_Backspace); },
        [&] { QTest::keyClicks(get<QLineEdit>("txtMaxScanlines"), "0"); },
        [&] { QTest::keyClicks(get<QLineEdit>("txtPhosphorescent"), "0"); },
    };
    int i = 0;
    // Each change is followed by Apply, which disables the button again. The ASSERT at the top of
    // the next pass proves that reset before the next control is tried.
    for (const auto &change : changes) {
        SCOPED_TRACE(i++);
        ASSERT_FALSE(applyEnabled());
        change();
        EXPECT_TRUE(applyEnabled());
        press("cmdApply");
    }
}

TEST_F(FrmVideo, CountOutOfRangeWarnsEveryTimeAndIsSavedAsTyped)
{
    open(General + LoadedVideo);
    auto *count = get<QLineEdit>("txtPhosphorescent");
    auto *bar = get<QScrollBar>("scrollPhosphorescent");
    count->setFocus();
    // With the cursor after "25", typing 0 gives "250", which is out of range.
    count->setCursorPosition(2);
    // The message box takes the focus while it is open.
    folder.prompts.onNextMessage([&] { get<QPushButton>("cmdOK")->setFocus(); });

    QTest::keyClick(count, Qt::Key_0); // "250"
    ASSERT_EQ(folder.prompts.calls().size(), 1);
    const PromptCall warning = folder.prompts.calls().first();
    EXPECT_EQ(warning.text, QStringLiteral("The count must be between 0 and 100."));
    EXPECT_EQ(warning.title, QStringLiteral("Phosphor effect"));
    EXPECT_EQ(warning.icon, PromptIcon::Critical);
    EXPECT_EQ(warning.buttons, PromptButtons::Ok);
    EXPECT_EQ(QApplication::focusWidget(), count);
    EXPECT_EQ(count->text(), QStringLiteral("250"));
    // An out-of-range count changes the text only; the bar stays at its last valid value.
    EXPECT_EQ(bar->value(), 25);
    EXPECT_TRUE(applyEnabled());

    // Typed text -> warnings so far: every change that leaves the count out of range warns.
    const struct { const char *typed; bool replace; const char *text; int warnings; } steps[] = {
        {"\b", false, "25", 1},  {"0", false, "250", 2}, {"0", false, "2500", 3},
        {"-", true, "-", 3},     {"5", false, "-5", 4},   {"1", true, "1", 4},
        {"5", false, "15", 4},   {"0", false, "150", 5},
    };
    // Each step gives the text and the warning total. Backspace to "25" adds none. "250" and
    // "2500" each add one. A lone "-" adds none, but "-5" adds one. "1" and "15" add none, and
    // "150" adds one, for five in all.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.text);
        if (step.replace)
            count->selectAll();
        if (step.typed[0] == '\b')
            QTest::keyClick(count, Qt::Key_Backspace);
        else
            QTest::keyClicks(count, QLatin1String(step.typed));
        EXPECT_EQ(count->text(), QLatin1String(step.text));
        EXPECT_EQ(folder.prompts.calls().size(), step.warnings);
    }
    EXPECT_EQ(bar->value(), 25);

    press("cmdOK");
    // The file receives the text as typed, 150, while the record keeps 25, the bar's last valid
    // value.
    EXPECT_EQ(fileValue("PhosphorescentEffectCount"), QStringLiteral("150"));
    EXPECT_EQ(rig->ini.iniPhosphorescentEffectCount, QStringLiteral("25"));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FrmVideo, OkWithoutChangesWritesTheLoadedValuesBack)
{
    const QByteArray loaded = General + LoadedVideo;
    open(loaded);
    const IniSettings before = rig->ini;
    // Blank the file's values behind the dialog's back: OK must write all twelve again.
    QByteArray blanked;
    // Every line with '=' except RomDir is cut after '=' but keeps its "\r", so "FPS=60\r" becomes
    // "FPS=\r". The final empty piece adds nothing.
    for (const QByteArray &line : loaded.split('\n'))
        blanked += (line.contains('=') && !line.startsWith("RomDir") ? line.left(line.indexOf('=') + 1) + "\r" : line)
                 + (line.isEmpty() ? "" : "\n");
    folder.writeSettings(blanked);

    press("cmdOK");
    // A byte-for-byte match means OK writes all twelve values back, in their file order and with
    // CRLF endings.
    EXPECT_EQ(folder.readSettings(), loaded);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The loop walks every entry in SettingKeys, so the record keeps the values it loaded.
    for (const SettingKey &k : SettingKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(rig->ini.*k.field, before.*k.field);
    }
}

// A file without the palette key has the shipped default, "Automatic".
TEST_F(FrmVideo, SavesTheTwelveKeysInOrderDisabledCountIncluded)
{
    // [Video] is empty and followed by another section, so every saved value is a default. The
    // later section shows saving leaves it alone.
    open(General + "[Video]\r\n[Controlers]\r\nReverseJoystick=1\r\n");
    EXPECT_FALSE(get<QLineEdit>("txtPhosphorescent")->isEnabled());
    press("cmdOK");

    QStringList videoLines;
    bool inVideo = false;
    // Only non-empty lines between "[Video]" and the next section header are collected.
    for (const QString &line : QString::fromUtf8(folder.readSettings()).split(QRegularExpression("\r?\n"))) {
        if (line.startsWith(u'['))
            inVideo = line == QLatin1String("[Video]");
        else if (inVideo && !line.isEmpty())
            videoLines << line;
    }
    // The count is saved as 0 even though its box is disabled. The palette defaults to 3, and
    // Scanlines and FPS are saved as empty values.
    EXPECT_EQ(videoLines, QStringList({"InterlacedGames=0", "LowResolutions=0", "PhosphorescentEffect=0",
                                       "PhosphorescentEffectCount=0", "ShowFPS=0", "Scanlines=",
                                       "SimulateColorLossPal=0", "Vsync=0", "FullScreen=0",
                                       "ColorPalete=3", "FPS=", "Mode=0"}));
    EXPECT_EQ(rig->ini.iniPhosphorescentEffectCount, QStringLiteral("0"));
    EXPECT_EQ(rig->ini.iniMode, QStringLiteral("0"));
    EXPECT_EQ(rig->ini.iniReverseJoystick, QStringLiteral("1"));
}

TEST_F(FrmVideo, CancelAfterApplyKeepsWhatApplySaved)
{
    open(General + LoadedVideo);
    get<QComboBox>("cboColorPalete")->setCurrentIndex(2);
    press("cmdApply");
    EXPECT_EQ(fileValue("ColorPalete"), QStringLiteral("2"));

    // These edits come after Apply and are dropped by Cancel, so the file and record keep Mode 8
    // and FPS 60.
    get<QComboBox>("cboScreenMode")->setCurrentIndex(0);
    retype("txtFps", QStringLiteral("50"));
    press("cmdCancel");

    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(fileValue("ColorPalete"), QStringLiteral("2"));
    EXPECT_EQ(fileValue("Mode"), QStringLiteral("8"));
    EXPECT_EQ(fileValue("FPS"), QStringLiteral("60"));
    EXPECT_EQ(rig->ini.iniColorPalete, QStringLiteral("2"));
    EXPECT_EQ(rig->ini.iniMode, QStringLiteral("8"));
    EXPECT_EQ(rig->ini.iniFPS, QStringLiteral("60"));
}

TEST_F(FrmVideo, MenuEntryOpensAFreshModalDialog)
{
    folder.writeSettings(General + LoadedVideo);
    auto main = folder.openMainWindow();
    auto *entry = child<QAction>(main.get(), "mnuVideo");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));

    for (const char *mode : {"3", "5"}) {
        // The record is changed after the main window exists, so the combo can only show mode 3 or
        // 5 if each opening reads the record anew.
        main->ini.iniMode = QLatin1String(mode);
        QString shown;
        // The zero-delay timer runs inside the modal loop started by trigger(). It finds the
        // dialog as the active modal widget, reads the combo box and rejects the dialog so
        // trigger() returns.
        QTimer::singleShot(0, [&] {
            auto *open = qobject_cast<frmVideo *>(QApplication::activeModalWidget());
            ASSERT_NE(open, nullptr);
            EXPECT_EQ(open->parentWidget(), main.get());
            shown = child<QComboBox>(open, "cboScreenMode")->currentText();
            open->reject();
        });
        entry->trigger();
        // Mode 3 selects index 3, "800x600 scanline/interlaced", and mode 5 selects index 5,
        // "640x400 scanline/interlaced".
        EXPECT_EQ(shown, QString::fromLatin1(mode) == QLatin1String("3") ? QStringLiteral("800x600 scanline/interlaced")
                                                                         : QStringLiteral("640x400 scanline/interlaced"));
        EXPECT_EQ(main->findChild<frmVideo *>(), nullptr); // gone once closed
    }
}

} // namespace
