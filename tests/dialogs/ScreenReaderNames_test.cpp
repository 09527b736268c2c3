// What a screen reader says of the option dialogs' controls: every control has a name in every
// shipped language, and each name is the caption that stands for it on screen.

#include "dialogs/GamePropertiesDialog.h"
#include "dialogs/frmControles.h"
#include "dialogs/frmDir.h"
#include "dialogs/frmVideo.h"
#include "widgets/AccessibleNames.h"

#include "support/DialogRig.h"
#include "support/ScreenReaderAudit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <functional>
#include <gmock/gmock.h>

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

struct DialogKind
{
    const char *name;
    std::function<std::unique_ptr<OptionDialog>(const DialogContext &)> open;
};

template <typename Dialog>
DialogKind kind(const char *name)
{
    return {name, [](const DialogContext &context) { return std::make_unique<Dialog>(context); }};
}

const DialogKind OptionDialogs[] = {kind<frmDir>("frmDir"), kind<frmVideo>("frmVideo"),
                                    kind<frmControles>("frmControles")};

// The caption a label or a frame shows, as a screen reader says it.
QString caption(const QWidget *widget)
{
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (auto *frame = qobject_cast<const QGroupBox *>(widget))
        text = frame->title();
    return text.remove(QLatin1Char('&')).trimmed();
}

} // namespace

// The check the other tests rest on: it finds the controls that say nothing of what they are.
TEST(ScreenReaderNames, TheCheckFindsControlsANameDoesNotDescribe)
{
    QWidget window;
    auto make = [&window](auto *widget, const char *name, QWidget *parent = nullptr) {
        widget->setParent(parent ? parent : &window);
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    auto *frame = make(new QGroupBox(QStringLiteral("&Emulator folder")), "frame");

    // Known only by its current item, as a Linux screen reader hears a combo box.
    make(new QComboBox, "bareList")->addItem(QStringLiteral("Easy (B)"));
    // Qt on Linux does not speak a combo box's accessible name.
    auto *namedList = make(new QComboBox, "namedList");
    namedList->addItem(QStringLiteral("Easy (B)"));
    namedList->setAccessibleName(QStringLiteral("Difficulty P1"));
    // Named only by the frame it stands in.
    make(new QLineEdit, "boxInFrame", frame);
    make(new QPushButton, "pictureButton")->setIcon(QIcon(QPixmap(16, 16)));
    make(new QScrollBar, "bar");

    auto *label = make(new QLabel(QStringLiteral("&Difficulty P2")), "label");
    auto *labelledList = make(new QComboBox, "labelledList");
    label->setBuddy(labelledList);
    auto *namedBox = make(new QLineEdit, "namedBox", frame);
    AccessibleNames::setName(namedBox, QStringLiteral("Emulator folder"));
    auto *check = make(new QCheckBox(QStringLiteral("&Full screen")), "check");
    auto *quietlyNamedList = make(new QComboBox, "quietlyNamedList");
    AccessibleNames::setName(quietlyNamedList, QStringLiteral("Mindlink side"));
    AccessibleNames::setName(quietlyNamedList, QStringLiteral("Mindlink & side")); // a new language
    make(new QComboBox, "hiddenList")->hide();
    // A list with its bar shown: the bar is the list's own part.
    auto *games = make(new QListWidget, "games");
    games->setAccessibleName(QStringLiteral("Games"));
    games->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    EXPECT_THAT(controlsWithoutNames(&window),
                UnorderedElementsAre("bareList (ComboBox)", "namedList (ComboBox)",
                                     "boxInFrame (EditableText)", "pictureButton (Button)",
                                     "bar (ScrollBar)"));
    EXPECT_EQ(spokenName(labelledList), QStringLiteral("Difficulty P2"));
    EXPECT_EQ(spokenName(namedBox), QStringLiteral("Emulator folder"));
    EXPECT_EQ(spokenName(check), QStringLiteral("Full screen"));
    EXPECT_EQ(spokenName(quietlyNamedList), QStringLiteral("Mindlink & side"));
}

TEST(ScreenReaderNames, EveryControlOfTheOptionDialogsHasANameInEachShippedLanguage)
{
    TestProgramFolder folder;
    const QStringList languages = folder.languages();
    ASSERT_GE(languages.size(), 2);
    for (const QString &language : languages) {
        folder.writeSettings("[General]\nLanguage=" + language.toUtf8() + "\n");
        DialogRig rig(folder);
        ASSERT_EQ(rig.ini.iniLanguage, language);
        for (const DialogKind &kind : OptionDialogs) {
            SCOPED_TRACE(language.toStdString() + " " + kind.name);
            const auto dialog = kind.open(rig.context());
            EXPECT_THAT(controlsWithoutNames(dialog.get()), IsEmpty());
        }
    }
}

// Each control is named by the caption beside it, in the chosen language: every slot holds a
// text of its own here, so a label tied to the wrong control shows.
TEST(ScreenReaderNames, EachControlIsNamedByTheCaptionThatStandsForIt)
{
    const struct
    {
        int dialog; // in OptionDialogs
        const char *control;
        const char *captionedBy;
    } cases[] = {
        {0, "txtZ26Dir", "frameZ26Dir"},
        {0, "txtRomDir", "frameRomDir"},
        {1, "txtPhosphorescent", "Label2"},
        {1, "scrollPhosphorescent", "Label2"},
        {1, "txtMaxScanlines", "lblMaxScanlines"},
        {1, "cboColorPalete", "lblColorPalete"},
        {1, "txtFps", "lblFPS"},
        {1, "cboScreenMode", "lblScreenMode"},
        {2, "cboMousePaddleEnable", "lblMousePaddleEnable"},
        {2, "txtKeyboardPaddleSensibilty", "lblKeyboardPaddleSensibility"},
        {2, "scrollKeyboardPaddleSensitivity", "lblKeyboardPaddleSensibility"},
        {2, "cboKeyboardPaddle", "lblKeyboardPaddle"},
        {2, "txtEnableLightgunCycles", "lblEnableLightgunCycles"},
        {2, "txtAjustLightgunScanlines", "lblAjustLightgunScanlines"},
    };
    TestProgramFolder folder;
    DialogRig rig(folder);
    for (int n = 1; n <= LanguageTexts::Count; ++n)
        rig.texts.slot(n) = QStringLiteral("Slot %1").arg(n);
    std::unique_ptr<OptionDialog> dialogs[std::size(OptionDialogs)];
    for (size_t i = 0; i < std::size(OptionDialogs); ++i)
        dialogs[i] = OptionDialogs[i].open(rig.context());

    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        const OptionDialog &dialog = *dialogs[c.dialog];
        const QString shown = caption(child<QWidget>(&dialog, c.captionedBy));
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(spokenName(child<QWidget>(&dialog, c.control)).toStdString(), shown.toStdString());
    }
    // The two browse buttons show one caption; each says which folder it browses for.
    const QString browseRoms = spokenName(child<QWidget>(dialogs[0].get(), "cmdProcuraRoms"));
    const QString browseZ26 = spokenName(child<QWidget>(dialogs[0].get(), "cmdProcuraZ26"));
    EXPECT_EQ(browseRoms, QStringLiteral("Slot 15 (Slot 13)"));
    EXPECT_EQ(browseZ26, QStringLiteral("Slot 15 (Slot 14)"));
    // The two lists of the two paddles stand after one caption; each says which it is.
    const QString x = spokenName(child<QWidget>(dialogs[2].get(), "cboXMousePaddle"));
    const QString y = spokenName(child<QWidget>(dialogs[2].get(), "cboYMousePaddle"));
    EXPECT_FALSE(x.isEmpty());
    EXPECT_FALSE(y.isEmpty());
    EXPECT_NE(x, y);
}

// The game properties dialog: each list is named by the caption beside it, in every language.
TEST(ScreenReaderNames, TheGamePropertiesDialogsListsAreNamedByTheirCaptionsInEachShippedLanguage)
{
    TestProgramFolder folder;
    const QStringList languages = folder.languages();
    ASSERT_GE(languages.size(), 2);
    const Z26Release release{Z26Release::V402, 4, 7, {}};
    for (const QString &language : languages) {
        folder.writeSettings("[General]\nLanguage=" + language.toUtf8() + "\n");
        DialogRig rig(folder);
        SCOPED_TRACE(language.toStdString());
        GamePropertiesDialog dialog({QStringLiteral("Game"), QStringLiteral("Game.bin"), release,
                                     automaticProperties({}, release, KnownGame()), GameProperties{}},
                                    rig.texts);
        EXPECT_THAT(controlsWithoutNames(&dialog), IsEmpty());
        const QList<QComboBox *> lists = dialog.findChildren<QComboBox *>();
        ASSERT_EQ(lists.size(), 7);
        const QStringList captions{rig.texts.String322, rig.texts.String323, rig.texts.String324, rig.texts.String325,
                                   rig.texts.String326, rig.texts.String327, rig.texts.String328};
        QStringList spoken;
        for (QComboBox *list : lists) {
            spoken << spokenName(list);
            EXPECT_EQ(spokenName(list),
                      caption(dialog.findChild<QLabel *>(QStringLiteral("lbl") + list->objectName().mid(3))))
                << list->objectName().toStdString();
        }
        EXPECT_EQ(spoken, captions);
    }
}
