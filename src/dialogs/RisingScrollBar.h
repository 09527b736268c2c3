#pragma once
// A vertical scroll bar with its maximum at the top, as the classic layouts drew it: the up
// arrow, a click in the trough above the handle and the Up key raise the value.

#include <QScrollBar>

class RisingScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit RisingScrollBar(QWidget *parent = nullptr);

    // The option dialogs' bars: minimum..maximum in steps of one (arrow and trough alike),
    // starting at the minimum, reachable with Tab.
    void setUnitRange(int minimum, int maximum);

private:
    void reverseStep(int action);
};
