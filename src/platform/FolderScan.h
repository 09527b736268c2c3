#pragma once
// The scan behind the game list, the language list and the search for an unpacked ROM.

#include <QString>

#include <functional>

// Hands every file of `folder` matching `pattern` (see Files::matchingFiles: no case, hidden
// files included, folders never, name order) to `action`. A missing folder ends the scan
// silently.
//
// Pending events run while the scan works, so the window repaints and timers tick during a
// long scan: every ~16 ms, and once after the last file. Running them after every single file
// would make a large folder crawl. `beforeEvents`, when given, runs just before each turn of
// the event loop, so the caller can show what it has gathered so far.
//
// Each call keeps its own state: a scan started by an event handler in the middle of another
// leaves that one undisturbed.
void scanFolder(const QString &folder, const QString &pattern,
                const std::function<void(const QString &name)> &action,
                const std::function<void()> &beforeEvents = {});
