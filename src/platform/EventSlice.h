#pragma once
// Lets pending events run during a long piece of work, about once a frame: often enough for
// repaints and timers, rare enough to cost next to nothing. Running them after every item
// instead makes a large list crawl.

#include <QElapsedTimer>

#include <functional>

class EventSlice
{
public:
    // `beforeEvents`, when given, runs just before each turn of the event loop.
    explicit EventSlice(std::function<void()> beforeEvents = {});

    // Runs pending events when a slice has passed since the last turn (or the start).
    void maybeYield();
    // Runs pending events now.
    void yield();

private:
    std::function<void()> m_beforeEvents;
    QElapsedTimer m_clock;
};
