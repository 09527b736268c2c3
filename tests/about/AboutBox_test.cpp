/*
 * Checks the About box in two ways. The first test fills the four language lines and the title,
 * triggers the About menu action, and compares what the scripted prompts recorded: text, title,
 * icon and buttons. The second test shows the real message box and audits its controls for
 * accessible names.
 */
#include "about/AboutBox.h"
#include "support/DialogRig.h"
#include "support/ScreenReaderAudit.h"
#include "support/TestProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST(AboutBox, ShowsTheVersionAndFourLanguageLinesUnderTheTitleAsItStands)
{
    const struct
    {
        AppVersion version;
        const char *lines[4];
        const char *title;
        const char *expected;
    } cases[] = {
        {{0, 0, 2}, {"", "", "", ""}, "&Sobre...", "Kelpa 2600 0.0.2\r\n\r\n\r\n\r\n"},
        {{1, 20, 3}, {"Launcher for z26", "", "by me", "2024"}, "&About...",
         "Kelpa 2600 1.20.3\r\nLauncher for z26\r\n\r\nby me\r\n2024"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case gets its own program folder and window, so texts set for one case cannot reach
        // the next.
        TestProgramFolder folder;
        auto window = folder.openMainWindow(c.version);
        window->texts.String47 = QString::fromUtf8(c.lines[0]);
        window->texts.String48 = QString::fromUtf8(c.lines[1]);
        window->texts.String49 = QString::fromUtf8(c.lines[2]);
        window->texts.String50 = QString::fromUtf8(c.lines[3]);
        window->texts.String12 = QString::fromUtf8(c.title);

        child<QAction>(window.get(), "mnuAbout")->trigger();

        ASSERT_EQ(folder.prompts.calls().size(), 1);
        const PromptCall &box = folder.prompts.calls().first();
        // The version line is followed by the four lines, joined by CRLF and kept even when empty.
        // So four empty lines give "Kelpa 2600 0.0.2" followed by four "\r\n" pairs and nothing
        // after the last one.
        EXPECT_EQ(box.text.toStdString(), c.expected);
        EXPECT_EQ(box.title.toStdString(), c.title);
        EXPECT_EQ(box.icon, PromptIcon::Information);
        EXPECT_EQ(box.buttons, PromptButtons::Ok);
    }
}

// The real box, not the scripted one: what a screen reader finds in it.
TEST(AboutBox, EveryControlOfTheShownBoxHasAName)
{
    TestProgramFolder folder;
    folder.writeSettings("[General]\nLanguage=English\n");
    DialogRig rig(folder);
    QtPrompts shown;
    const DialogContext context{rig.ini, rig.texts, shown, folder.folderBrowser, folder.settingsFile()};
    // This starts as a failure, so the expectation below still fails if the timer never finds a
    // visible box.
    QStringList unnamed = {QStringLiteral("the box was not found")};
    // The zero-delay timer fires from the event loop that runs while the box is shown. It audits
    // the visible box and accepts it, which lets showAboutBox return.
    QTimer::singleShot(0, [&unnamed] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible()) {
                unnamed = controlsWithoutNames(box);
                box->accept();
            }
        }
    });
    showAboutBox(nullptr, context);
    EXPECT_THAT(unnamed, ::testing::IsEmpty());
}
