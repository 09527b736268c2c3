#pragma once
// Lets a classic twips layout grow with its window: each control named here keeps its distance
// to the container's edges it is anchored to, and a control anchored to two opposite edges
// stretches. Controls not named keep their place at the top left. The layout as built is the
// container's smallest size; every resize moves the controls by the change of the container's
// size, so a control that sizes itself meanwhile (a label taking a new caption) keeps what it
// did.

#include <QObject>
#include <QHash>
#include <QPointer>
#include <QSize>

class QWidget;

class EdgeAnchors : public QObject
{
public:
    // Watches `container`, whose present size becomes its smallest.
    explicit EdgeAnchors(QWidget *container);

    // `edges`: Qt::LeftEdge | Qt::TopEdge is the default place, Qt::RightEdge alone follows
    // the right edge, both stretch; likewise for top and bottom.
    void anchor(QWidget *control, Qt::Edges edges);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_container;
    QSize m_laidOutFor;
    QList<QPair<QPointer<QWidget>, Qt::Edges>> m_controls;
};
