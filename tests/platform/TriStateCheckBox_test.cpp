// The three-valued check box: values, what a click does, and room for long captions.

#include "platform/TriStateCheckBox.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

// A new box reads 2, the grey state. Clicks then alternate 0, 1, 0, 1 and never return to 2.
TEST(TriStateCheckBox, StartsGreyAndClicksOnlySwitchBetweenTickedAndNotTicked)
{
    TriStateCheckBox box(QStringLiteral("Box"));
    box.resize(120, 20);
    EXPECT_EQ(box.value(), 2);
    const int expected[] = {0, 1, 0, 1};
    for (int value : expected) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(100, 10)); // on the caption's row
        EXPECT_EQ(box.value(), value);
    }
}

TEST(TriStateCheckBox, ValuesOutsideZeroToTwoShowNotTicked)
{
    TriStateCheckBox box(QStringLiteral("Box"));
    // 1 and 2 read back as set. Any other value, 3 and -1 included, reads back as 0.
    for (auto [set, shown] : {std::pair{1, 1}, {2, 2}, {3, 0}, {-1, 0}, {0, 0}}) {
        box.setValue(set);
        EXPECT_EQ(box.value(), shown) << set;
    }
}

// The caption needs more than 100 pixels. The box may widen only up to the neighbour at x 200 and
// then gains height for at least two lines, keeping its top.
TEST(TriStateCheckBox, ALongCaptionWidensUpToTheNextControlThenWrapsDownwards)
{
    QWidget frame;
    frame.resize(300, 200);
    auto *neighbour = new QLabel(QStringLiteral("Next:"), &frame);
    neighbour->setGeometry(200, 10, 40, 13);
    auto *box = new TriStateCheckBox(QStringLiteral("a caption much too long for its box, by far"), &frame);
    box->setGeometry(10, 10, 100, 13);

    box->growToFitCaption();
    EXPECT_GT(box->width(), 100);
    EXPECT_LT(box->geometry().right(), neighbour->geometry().left());
    EXPECT_GE(box->height(), 2 * box->fontMetrics().lineSpacing());
    EXPECT_EQ(box->geometry().top(), 10);

    // A caption that already fits leaves the geometry exactly as set.
    auto *shortBox = new TriStateCheckBox(QStringLiteral("Short"), &frame);
    shortBox->setGeometry(10, 100, 100, 13);
    shortBox->growToFitCaption();
    EXPECT_EQ(shortBox->geometry(), QRect(10, 100, 100, 13));
}
