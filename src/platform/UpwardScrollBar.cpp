#include "platform/UpwardScrollBar.h"

#include <QMouseEvent>

UpwardScrollBar::UpwardScrollBar(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    // Drawn with the maximum at the top; keys and wheel then move the value the same way.
    setInvertedAppearance(true);
    setInvertedControls(false);
    connect(this, &QAbstractSlider::actionTriggered, this, &UpwardScrollBar::reverseMouseStep);
}

void UpwardScrollBar::mousePressEvent(QMouseEvent *event)
{
    m_mouseHeld = true;
    QScrollBar::mousePressEvent(event);
}

void UpwardScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    QScrollBar::mouseReleaseEvent(event);
    m_mouseHeld = false;
}

// The arrows and the trough act by where they stand (the top arrow "subtracts"), whatever way
// the bar is drawn; on a bar drawn upside down that must be turned round.
void UpwardScrollBar::reverseMouseStep(int action)
{
    if (!m_mouseHeld)
        return;
    switch (action) {
    case SliderSingleStepAdd:
        setSliderPosition(value() - singleStep());
        break;
    case SliderSingleStepSub:
        setSliderPosition(value() + singleStep());
        break;
    case SliderPageStepAdd:
        setSliderPosition(value() - pageStep());
        break;
    case SliderPageStepSub:
        setSliderPosition(value() + pageStep());
        break;
    default:
        break;
    }
}
