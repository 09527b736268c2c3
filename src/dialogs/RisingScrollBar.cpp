#include "dialogs/RisingScrollBar.h"

RisingScrollBar::RisingScrollBar(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    // Qt draws the maximum at the top but keeps the arrows' meaning (the top arrow still
    // lowers the value), so every step is turned round before it is applied.
    setInvertedAppearance(true);
    setInvertedControls(true);
    connect(this, &QAbstractSlider::actionTriggered, this, &RisingScrollBar::reverseStep);
}

void RisingScrollBar::setUnitRange(int minimum, int maximum)
{
    setRange(minimum, maximum);
    setSingleStep(1);
    setPageStep(1);
    setValue(minimum);
    setFocusPolicy(Qt::StrongFocus);
}

void RisingScrollBar::reverseStep(int action)
{
    // The slider position already holds the step; the value is set from it afterwards.
    switch (action) {
    case SliderSingleStepAdd:
    case SliderSingleStepSub:
    case SliderPageStepAdd:
    case SliderPageStepSub:
        setSliderPosition(2 * value() - sliderPosition());
        break;
    default:
        break;
    }
}
