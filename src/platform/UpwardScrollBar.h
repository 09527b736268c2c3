#pragma once
// A vertical scroll bar with its maximum at the top, as the classic toolkit draws a bar whose
// Max is above its Min: the up arrow, a click above the handle, the Up key and the wheel
// turned up all raise the value by one step.

#include <QScrollBar>

class UpwardScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit UpwardScrollBar(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void reverseMouseStep(int action);

    bool m_mouseHeld = false;
};
