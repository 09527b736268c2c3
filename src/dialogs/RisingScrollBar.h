#pragma once
// A vertical scroll bar with its maximum at the top, as the classic layouts drew it: the up
// arrow, a click in the trough above the handle and the Up key raise the value.

#include <QScrollBar>

class RisingScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit RisingScrollBar(QWidget *parent = nullptr);

private:
    void reverseStep(int action);
};
