#pragma once
// What the run needs to know about one entry, read from the central directory.

#include <ctime>
#include <string>
#include <sys/types.h>
#include <zip.h>

namespace unzip32 {

struct ArchiveEntry
{
    zip_uint64_t index = 0;
    zip_stat_t stat {};
    std::string name;
    bool isSymlink = false;
    bool isDirectory = false;
    mode_t mode = 0666; // permissions for a new file; the umask applies

    // False when libzip cannot describe the entry.
    static bool read(zip_t *archive, zip_uint64_t index, ArchiveEntry &entry);

    std::string methodName() const;
    unsigned ratioPercent() const;
    bool encrypted() const;
};

} // namespace unzip32
