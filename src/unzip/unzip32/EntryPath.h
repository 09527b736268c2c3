#pragma once
// Turns a name stored in an archive into a path that stays below the extraction folder.

#include <string>

namespace unzip32 {

struct EntryPath
{
    std::string relative;          // components joined with '/', never absolute, no "..", may be empty
    bool isDirectory = false;      // the stored name ends with a separator
    bool strippedAbsolute = false; // a leading separator or drive letter was dropped
    bool strippedParent = false;   // one or more ".." components were dropped
};

// Both '/' and '\\' separate components: archives made on Windows use either.
// `keepFolders` false keeps only the last component; `spacesToUnderscores` applies to every component.
EntryPath sanitiseEntryName(const std::string &stored, bool keepFolders, bool spacesToUnderscores);

} // namespace unzip32
