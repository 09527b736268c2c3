/*
 * Runs the event loop from inside long work. The clock restarts after each turn, so maybeYield
 * yields only once kSliceMs has passed.
 */
#include "platform/EventSlice.h"

#include <QCoreApplication>

namespace {
constexpr qint64 kSliceMs = 16;
}

EventSlice::EventSlice(std::function<void()> beforeEvents)
    : m_beforeEvents(std::move(beforeEvents))
{
    m_clock.start();
}

void EventSlice::maybeYield()
{
    if (m_clock.elapsed() >= kSliceMs)
        yield();
}

void EventSlice::yield()
{
    if (m_beforeEvents)
        m_beforeEvents();
    QCoreApplication::processEvents();
    m_clock.restart();
}
