/*
 * Fills an ArchiveEntry for one index from libzip's stat record and external attributes. From the
 * stored stat it also derives the short method name shown in listings, the saved-space ratio and
 * whether the entry is encrypted.
 */
#include "ArchiveEntry.h"

#include <sys/stat.h>

namespace unzip32 {

bool ArchiveEntry::read(zip_t *archive, zip_uint64_t index, ArchiveEntry &entry)
{
    // Every field is reset first, so nothing from a previous entry survives a failed read.
    entry = ArchiveEntry {};
    entry.index = index;
    if (zip_stat_index(archive, index, 0, &entry.stat) != 0 || !(entry.stat.valid & ZIP_STAT_NAME)) {
        zip_error_clear(archive);
        return false;
    }
    entry.name = entry.stat.name;
    // A trailing '/' or '\\' marks a folder; a Unix directory mode below can also set it.
    entry.isDirectory = !entry.name.empty() && (entry.name.back() == '/' || entry.name.back() == '\\');

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0
        && system == ZIP_OPSYS_UNIX) {
        // Unix external attributes keep st_mode in the high 16 bits.
        const mode_t unixMode = static_cast<mode_t>(attributes >> 16);
        entry.isSymlink = S_ISLNK(unixMode);
        if (S_ISDIR(unixMode))
            entry.isDirectory = true;
        // Permission bits only: no set-user-ID or set-group-ID from an archive.
        if (S_ISREG(unixMode) && (unixMode & 0777) != 0)
            entry.mode = unixMode & 0777;
    }
    // Clears libzip's error state, so a failed attribute lookup does not show up in later calls.
    zip_error_clear(archive);
    if (!(entry.stat.valid & ZIP_STAT_MTIME))
        entry.stat.mtime = 0;
    return true;
}

std::string ArchiveEntry::methodName() const
{
    if (!(stat.valid & ZIP_STAT_COMP_METHOD))
        return "Unk";
    switch (stat.comp_method) {
    case ZIP_CM_STORE:
        return "Stored";
    case ZIP_CM_DEFLATE:
        return "Defl:N";
    case ZIP_CM_DEFLATE64:
        return "Def64";
    case ZIP_CM_BZIP2:
        return "BZip2";
    case ZIP_CM_LZMA:
        return "LZMA";
    default:
        return "Unk:" + std::to_string(stat.comp_method);
    }
}

unsigned ArchiveEntry::ratioPercent() const
{
    if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE) || stat.size == 0
        || stat.comp_size >= stat.size)
        return 0;
    // This is the share of the original size saved, rounded down: 1000 bytes stored in 250 gives
    // 750*100/1000 = 75. Entries that did not shrink give 0.
    return static_cast<unsigned>((stat.size - stat.comp_size) * 100 / stat.size);
}

bool ArchiveEntry::encrypted() const
{
    return (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
}

} // namespace unzip32
