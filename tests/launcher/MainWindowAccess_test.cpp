// The main window for a user who does not use the mouse or does not see the screen: every
// control has a name a screen reader speaks, in every language, and the site link is a link,
// drawn in the desktop's colours.

#include "about/ProductSite.h"
#include "launcher/FilterBox.h"

#include "support/ScreenReaderAudit.h"
#include "support/TestProgramFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::IsEmpty;

namespace {

// A language whose every slot says its own number, so a name taken from the wrong slot shows.
QByteArray numberedLanguage()
{
    QByteArray file = "[Language]\n";
    for (int n = 1; n <= 99; ++n) {
        // The count under the list needs its two numbers.
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString text = n == 62 ? QStringLiteral("Slot 62: %1 of %2") : QStringLiteral("Slot ") + number;
        file += (QStringLiteral("String") + number + QLatin1Char('=') + text + QLatin1Char('\n')).toUtf8();
    }
    return file;
}

} // namespace

TEST(MainWindowAccess, EveryControlHasANameInEachShippedLanguage)
{
    TestProgramFolder folder;
    const QStringList languages = folder.languages();
    ASSERT_GE(languages.size(), 2);
    for (const QString &language : languages) {
        SCOPED_TRACE(language.toStdString());
        folder.writeSettings("[General]\nLanguage=" + language.toUtf8() + "\n");
        auto window = folder.openMainWindow();
        ASSERT_EQ(window->ini.iniLanguage, language);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // A filter typed: the box's clear button is shown too.
        child<QLineEdit>(window.get(), "txtFilter")->setText(QStringLiteral("raid"));
        QTest::qWait(300);
        EXPECT_THAT(controlsWithoutNames(window.get()), IsEmpty());
    }
}

// Each control is named by the caption that stands for it or by its own slot, and named anew
// when the language changes.
TEST(MainWindowAccess, EachControlIsNamedByItsCaptionOrItsSlot)
{
    TestProgramFolder folder;
    folder.write(QStringLiteral("language/Numbered.ini"), numberedLanguage());
    folder.writeSettings("[General]\nLanguage=Numbered\n");
    auto window = folder.openMainWindow();

    const struct
    {
        const char *control;
        const char *numbered;
        const char *english;
    } cases[] = {
        {"cboLang", "Slot 01", "Language:"},
        {"cboDificultyP1", "Slot 02", "Difficulty P1"},
        {"cboDificultyP2", "Slot 03", "Difficulty P2"},
        {"chkFavouritesOnly", "Slot 61", "Favourites only"},
        {"lstGames", "Slot 80", "Games"},
        {"cmdPlay", "Slot 81", "Play"},
        {"txtFilter", "Slot 82", "Filter"},
        {"Picture1", "Slot 83", "Kelpa 2600 logo"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spokenName(child<QWidget>(window.get(), c.control)).toStdString(), c.numbered) << c.control;
    // The clear button comes with the first text, named in the language chosen before it.
    auto *filter = child<FilterBox>(window.get(), "txtFilter");
    EXPECT_EQ(filter->clearButton(), nullptr);
    filter->setText(QStringLiteral("x"));
    QWidget *clear = filter->clearButton();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(spokenName(clear).toStdString(), "Slot 84");

    child<QComboBox>(window.get(), "cboLang")->setCurrentText(QStringLiteral("English"));
    ASSERT_EQ(window->ini.iniLanguage, QStringLiteral("English"));
    for (const auto &c : cases)
        EXPECT_EQ(spokenName(child<QWidget>(window.get(), c.control)).toStdString(), c.english) << c.control;
    EXPECT_EQ(spokenName(clear).toStdString(), "Clear the filter");
}

// A screen reader finds the site as a link it can press, named by the address it opens.
TEST(MainWindowAccess, TheSiteIsALinkNamedByItsAddress)
{
    TestProgramFolder folder;
    auto window = folder.openMainWindow();
    QWidget *site = child<QWidget>(window.get(), "lblSite");
    QAccessibleInterface *link = QAccessible::queryAccessibleInterface(site);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(spokenName(site), productWebAddress());
    ASSERT_NE(link->actionInterface(), nullptr);
    EXPECT_TRUE(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(site->focusPolicy() & Qt::TabFocus);
}

// On a dark desktop the link is drawn in the palette's link colour, never in a fixed blue.
TEST(MainWindowAccess, TheSiteLinkTakesThePalettesLinkColour)
{
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QPalette dark(QColor(53, 53, 53));
    const QColor linkColour(255, 170, 0);
    dark.setColor(QPalette::Link, linkColour);
    QApplication::setPalette(dark);

    TestProgramFolder folder;
    auto window = folder.openMainWindow();
    const QImage drawn = child<QLabel>(window.get(), "lblSite")->grab().toImage();
    int linkPixels = 0, bluePixels = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            linkPixels += pixel.rgb() == linkColour.rgb();
            bluePixels += pixel.blue() > 150 && pixel.red() < 100 && pixel.green() < 100;
        }
    }
    EXPECT_GT(linkPixels, 20);
    EXPECT_EQ(bluePixels, 0);
}

// The filter's hint stays readable when the desktop turns dark and leaves the hint's colour as
// it was (Qt 6.4 reading a KDE colour scheme does), and follows the desktop otherwise, back and
// forth while the window is open.
TEST(MainWindowAccess, TheFilterHintStaysReadableOnADarkDesktop)
{
    const QPalette light = QApplication::palette();
    const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
    QPalette darkKeepingTheHint(QColor(45, 48, 52), QColor(32, 35, 38));
    darkKeepingTheHint.setColor(QPalette::Text, QColor(235, 235, 235));
    darkKeepingTheHint.setColor(QPalette::Base, QColor(22, 24, 26));
    darkKeepingTheHint.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    QPalette darkWithItsHint = darkKeepingTheHint;
    darkWithItsHint.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));

    TestProgramFolder folder;
    auto window = folder.openMainWindow();
    QLineEdit *filter = child<QLineEdit>(window.get(), "txtFilter");
    auto hint = [filter] { return filter->palette().color(QPalette::PlaceholderText); };
    const struct
    {
        const char *desktop;
        const QPalette &palette;
        QColor expected;
    } cases[] = {
        {"light", light, light.color(QPalette::PlaceholderText)},
        {"dark, the hint left dark", darkKeepingTheHint, QColor(235, 235, 235, 128)},
        {"dark with a hint of its own", darkWithItsHint, QColor(150, 150, 150)},
        {"light again", light, light.color(QPalette::PlaceholderText)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.desktop);
        QApplication::setPalette(c.palette);
        QCoreApplication::processEvents();
        EXPECT_EQ(hint(), c.expected) << hint().name(QColor::HexArgb).toStdString();
        EXPECT_EQ(filter->palette().color(QPalette::Base), c.palette.color(QPalette::Base));
    }
}

// Menus too wide for the window go behind a button of the menu bar, which has a name of its own.
TEST(MainWindowAccess, TheMenuBarsOverflowButtonHasAName)
{
    TestProgramFolder folder;
    QByteArray wide = numberedLanguage();
    for (const char *menu : {"String05", "String07", "String11"})
        wide.replace(QByteArray(menu) + "=Slot ", QByteArray(menu) + "=A menu title far too long to fit Slot ");
    folder.write(QStringLiteral("language/Wide.ini"), wide);
    folder.writeSettings("[General]\nLanguage=Wide\n");
    auto window = folder.openMainWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *more = window->findChild<QWidget *>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return more->isVisible(); }));

    EXPECT_EQ(spokenName(more).toStdString(), "Slot 85");
    EXPECT_THAT(controlsWithoutNames(window.get()), IsEmpty());
}
