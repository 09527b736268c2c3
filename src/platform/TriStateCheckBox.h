#pragma once
// A check box with the classic three values: 0 not ticked, 1 ticked, 2 grey. It starts grey;
// the user's clicks only switch between not ticked and ticked. A caption wider than the box
// wraps at word boundaries, so a box laid out two lines high shows its whole text.

#include <QCheckBox>

class TriStateCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TriStateCheckBox(const QString &text, QWidget *parent = nullptr);

    int value() const;
    // Any value other than 1 or 2 shows not ticked.
    void setValue(int value);

    // Makes room for a caption wider than the box, so no caption is ever cut off: the box
    // first widens up to the next control on its right (or its container's margin), and a
    // caption still too wide wraps, the box growing down as far as its lines need. Call after
    // the caption and the captions of its neighbours are set.
    void growToFitCaption();

protected:
    QString wrappedCaption() const;
    void nextCheckState() override;
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
};
