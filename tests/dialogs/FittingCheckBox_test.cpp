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
