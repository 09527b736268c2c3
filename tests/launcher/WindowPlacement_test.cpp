// The window's size, place and maximised state, saved at exit and restored at start; a place
// that no longer lies on any screen is brought back onto one.

#include "launcher/WindowPlacement.h"
#include "support/TestProgramFolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// The [General] lines of the window's place, "" when they are missing.
QByteArray placeLines(const TestProgramFolder &folder)
{
    // Lines are trimmed and each is ended by ';', so the whole saved place compares as one string,
    // such as "WindowLeft=60;WindowTop=50;...".
    QByteArray lines;
    for (const QByteArray &line : folder.readSettings().split('\n')) {
        if (line.startsWith("Window"))
            lines += line.trimmed() + ';';
    }
    return lines;
}

QRect screenArea()
{
    // The available geometry leaves out the parts of the primary screen that the desktop keeps for
    // itself, so a window inside this rectangle can be reached.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST(WindowPlacement, SavedAtExitAndRestoredAtStart)
{
    // The place is set before maximising, so the saved lines and normalGeometry must still hold
    // 60,50 700x450 rather than the maximised size.
    const QRect place(60, 50, 700, 450);
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        TestProgramFolder folder;
        folder.writeSettings("[General]\n");
        {
            auto w = folder.openMainWindow();
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
            w->setGeometry(place);
            if (maximised)
                w->showMaximized();
            // The short wait gives the window system time to apply the geometry and state before
            // closing saves them.
            QTest::qWait(50);
            w->close();
        }
        // The place is saved as left, top, width and height, then the maximised flag as 0 or 1.
        EXPECT_EQ(placeLines(folder), "WindowLeft=60;WindowTop=50;WindowWidth=700;WindowHeight=450;WindowMaximised="
                                          + QByteArray(maximised ? "1" : "0") + ';');

        auto w = folder.openMainWindow();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        EXPECT_EQ(w->isMaximized(), maximised);
        EXPECT_EQ(w->normalGeometry(), place);
        // When maximised, the shown width grows past 700 while normalGeometry still gives back the
        // saved place.
        if (maximised)
            EXPECT_GT(w->width(), place.width());
        // The list took the room.
        EXPECT_GT(child<QWidget>(w.get(), "lstGames")->height(), 300);
    }
}

TEST(WindowPlacement, WhatCannotBeUsedIsLeftOrMadeRight)
{
    // The smallest size is read from a fresh window, so the cases follow the window's own minimum
    // rather than a fixed number.
    const QSize smallest = [] {
        TestProgramFolder folder;
        return folder.openMainWindow()->minimumSize();
    }();
    const QRect area = screenArea();
    const struct
    {
        const char *what;
        QByteArray keys;
        std::function<void(const QRect &)> check;
    } cases[] = {
        {"off every screen, far right and down", "WindowLeft=5000\nWindowTop=4000\nWindowWidth=600\nWindowHeight=400\n",
         [&](const QRect &r) { EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y(); EXPECT_EQ(r.size(), QSize(600, 400)); }},
        {"above and left of the screen", "WindowLeft=-3000\nWindowTop=-500\nWindowWidth=600\nWindowHeight=400\n",
         [&](const QRect &r) { EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y(); }},
        {"larger than the screen", "WindowLeft=0\nWindowTop=0\nWindowWidth=9000\nWindowHeight=9000\n",
         [&](const QRect &r) { EXPECT_TRUE(area.contains(r)) << r.width() << "x" << r.height(); }},
        {"smaller than the smallest", "WindowLeft=10\nWindowTop=10\nWindowWidth=50\nWindowHeight=20\n",
         [&](const QRect &r) { EXPECT_EQ(r, QRect(QPoint(10, 10), smallest)); }},
        {"not numbers", "WindowLeft=left\nWindowTop=\nWindowWidth=wide\nWindowHeight=20x\nWindowMaximised=yes\n",
         [&](const QRect &r) { EXPECT_EQ(r.size(), smallest); }},
    };
    // Each case writes only its own keys into a fresh folder. None of them may open maximised,
    // even with "WindowMaximised=yes". Where the size is too small or not a number, it falls back
    // to the window's minimum, and a readable position such as 10,10 is kept.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestProgramFolder folder;
        folder.writeSettings("[General]\n" + c.keys);
        auto w = folder.openMainWindow();
        EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
        c.check(w->geometry());
    }
}

TEST(WindowPlacement, OnScreenKeepsWhatCanBeTakenHoldOf)
{
    // The two screens sit side by side, so the right edge of all the screens is at x=3200 and the
    // second screen is 56 pixels shorter than the first.
    const QList<QRect> twoScreens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const struct
    {
        const char *what;
        QRect saved;
        QRect kept;
    } cases[] = {
        {"inside the first", QRect(100, 100, 600, 400), QRect(100, 100, 600, 400)},
        {"on the second", QRect(2000, 500, 600, 400), QRect(2000, 500, 600, 400)},
        {"across both", QRect(1700, 100, 600, 400), QRect(1700, 100, 600, 400)},
        {"mostly off the right edge, 100 pixels left", QRect(3100, 100, 600, 400), QRect(3100, 100, 600, 400)},
        {"off the right edge", QRect(3150, 100, 600, 400), QRect(2600, 100, 600, 400)},
        {"where a third screen was", QRect(3500, 1500, 600, 400), QRect(1320, 680, 600, 400)},
        {"title bar above the top", QRect(100, -20, 600, 400), QRect(100, 0, 600, 400)},
        {"taller than the second", QRect(2000, 0, 600, 1500), QRect(2000, 0, 600, 1024)},
        {"nowhere near", QRect(-9000, -9000, 600, 400), QRect(0, 0, 600, 400)},
        {"larger than any", QRect(0, 0, 5000, 5000), QRect(0, 0, 1920, 1080)},
    };
    // At x=3100, 100 pixels stay on screen and the place is kept. At 3150 only 50 stay, so the
    // window moves to 3200-600=2600. Far off, at (3500,1500), it lands at 1920-600=1320,
    // 1080-400=680. A size that is too large is cut down to the screen it is on.
    for (const auto &c : cases)
        EXPECT_EQ(onScreen(c.saved, twoScreens), c.kept) << c.what;
}
