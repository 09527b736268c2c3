// A check box makes room for a caption too long for its laid-out size.

#include "dialogs/FittingCheckBox.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

TEST(FittingCheckBox, ALongCaptionWidensUpToTheNextControlThenWrapsDownwards)
{
    QWidget frame;
    frame.resize(300, 200);
    auto *neighbour = new QLabel(QStringLiteral("Next:"), &frame);
    neighbour->setGeometry(200, 10, 40, 13);
    auto *box = new FittingCheckBox(QStringLiteral("a caption much too long for its box, by far"), &frame);
    box->setGeometry(10, 10, 100, 13);

    box->growToFitCaption();
    EXPECT_GT(box->width(), 100);
    EXPECT_LT(box->geometry().right(), neighbour->geometry().left());
    EXPECT_GE(box->height(), 2 * box->fontMetrics().lineSpacing());
    EXPECT_EQ(box->geometry().top(), 10);

    auto *shortBox = new FittingCheckBox(QStringLiteral("Short"), &frame);
    shortBox->setGeometry(10, 100, 100, 13);
    shortBox->growToFitCaption();
    EXPECT_EQ(shortBox->geometry(), QRect(10, 100, 100, 13));
}

// A caption beside the box that grew to the left over the box's empty end: the box ends before
// it, so a click there does not tick the box, and its own caption wraps if it must.
TEST(FittingCheckBox, ABoxReachingUnderTheNextCaptionEndsBeforeIt)
{
    QWidget frame;
    frame.resize(300, 200);
    auto *neighbour = new QLabel(QStringLiteral("Longer caption:"), &frame);
    neighbour->setGeometry(120, 10, 100, 13);
    auto *box = new FittingCheckBox(QStringLiteral("Box with a caption"), &frame);
    box->setGeometry(10, 10, 180, 13);

    box->growToFitCaption();
    EXPECT_LT(box->geometry().right(), neighbour->geometry().left());
    EXPECT_EQ(box->geometry().left(), 10);
    EXPECT_GE(box->height(), 2 * box->fontMetrics().lineSpacing());
}
