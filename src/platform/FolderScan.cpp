#include "platform/FolderScan.h"

#include "platform/EventSlice.h"
#include "platform/Files.h"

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
    slice.yield();
}
