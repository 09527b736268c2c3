#pragma once
// The scan behind the language list.

#include <QString>

#include <functional>

// Hands every file of `folder` matching `pattern` (see Files::matchingFiles: no case, hidden
// files included, folders never, name order) to `action`. A missing folder ends the scan
// silently. A plain read: a large folder is scanned off the window's thread (OffThread.h).
void scanFolder(const QString &folder, const QString &pattern,
                const std::function<void(const QString &name)> &action);
