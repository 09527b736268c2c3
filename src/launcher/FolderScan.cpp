/*
 * Lists the files of a folder that match a pattern and runs an action on each name. Whenever about
 * a frame's time has passed, it gives the event loop a turn, both while the list is read and while
 * names are handled. `beforeEvents`, when set, runs just before each turn.
 */
#include "launcher/FolderScan.h"

#include "platform/Files.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// About one frame: often enough for repaints and timers, rare enough to cost nothing.
constexpr qint64 kSliceMs = 16;

class EventSlice
{
public:
    explicit EventSlice(const std::function<void()> &beforeEvents)
        : m_beforeEvents(beforeEvents)
    {
        m_clock.start();
    }

    void maybeYield()
    {
        if (m_clock.elapsed() >= kSliceMs)
            yield();
    }

    void yield()
    {
        if (m_beforeEvents)
            m_beforeEvents();
        QCoreApplication::processEvents();
        m_clock.restart();
    }

private:
    // A reference to the caller's function, so that function must live as long as the slice; in
    // `scanFolder` it is the parameter.
    const std::function<void()> &m_beforeEvents;
    QElapsedTimer m_clock;
};

} // namespace

void scanFolder(const QString &folder, const QString &pattern,
                const std::function<void(const QString &name)> &action,
                const std::function<void()> &beforeEvents)
{
    EventSlice slice(beforeEvents);
    const QStringList names = Files::matchingFiles(folder, pattern, [&] { slice.maybeYield(); });
    for (const QString &name : names) {
        action(name);
        slice.maybeYield();
    }
    // A last turn even if less than a slice has passed, so events queued by the last actions are
    // handled before the scan returns.
    slice.yield();
}
