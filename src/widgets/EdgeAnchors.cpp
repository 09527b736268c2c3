/*
 * Filters the container's resize events. Each resize moves or stretches every anchored control by
 * the change in size since the previous resize. The constructor makes the container's starting
 * size its minimum, and parenting to the container ties this object's lifetime to it. Controls are
 * held through QPointer, so a deleted control is simply skipped.
 */
#include "widgets/EdgeAnchors.h"

#include <QEvent>
#include <QWidget>

EdgeAnchors::EdgeAnchors(QWidget *container)
    : QObject(container)
    , m_container(container)
    , m_laidOutFor(container->size())
{
    container->setMinimumSize(m_laidOutFor);
    container->installEventFilter(this);
}

void EdgeAnchors::anchor(QWidget *control, Qt::Edges edges)
{
    m_controls.append({control, edges});
}

bool EdgeAnchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize) {
        const QSize now = m_container->size();
        const int dw = now.width() - m_laidOutFor.width();
        const int dh = now.height() - m_laidOutFor.height();
        // The new size is stored before the loop, so the next resize is measured from this one.
        m_laidOutFor = now;
        for (const auto &[control, edges] : std::as_const(m_controls)) {
            if (!control || (dw == 0 && dh == 0))
                continue;
            QRect place = control->geometry();
            // If the container grows 40 px wider, a control anchored on the right only moves 40
            // px, while one anchored left and right grows 40 px wider.
            if (edges & Qt::RightEdge) {
                if (edges & Qt::LeftEdge)
                    place.setWidth(place.width() + dw);
                else
                    place.translate(dw, 0);
            }
            if (edges & Qt::BottomEdge) {
                if (edges & Qt::TopEdge)
                    place.setHeight(place.height() + dh);
                else
                    place.translate(0, dh);
            }
            control->setGeometry(place);
        }
    }
    // The event is passed on, not consumed, so the container still handles its resize.
    return QObject::eventFilter(watched, event);
}
