#pragma once
// A label that works as a link: drawn in the palette's link colour, reached by Tab (with a
// focus frame), opened by a click or by Enter, and known to screen readers as a link that can
// be pressed, named by its text.

#include <QLabel>

class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);
    explicit LinkLabel(QWidget *parent = nullptr)
        : LinkLabel(QString(), parent)
    {
    }

Q_SIGNALS:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
