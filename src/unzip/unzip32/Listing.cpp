/*
 * Lists the archive's entries: a header and a closing byte count go through info, so they appear
 * only at message levels 0 and 1, while each accepted entry's row goes through always. Each row is
 * also reported through the message slot and added to the caller's Totals. An entry that cannot be
 * read sets the result to 3 and is skipped. An entry the filter rejects is skipped silently.
 */
#include "Listing.h"

#include "ArchiveEntry.h"
#include "Extractor.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace unzip32 {

namespace {

std::string dateTime(std::time_t when)
{
    std::tm local {};
    localtime_r(&when, &local);
    char text[32];
    // "%Y-%m-%d %H:%M" gives 16 characters, well inside the 32-byte buffer.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string line(const ArchiveEntry &entry, bool verbose)
{
    // Only the fixed columns go into this buffer. If they were longer, snprintf would cut them
    // short.
    char text[160];
    if (verbose) {
        std::snprintf(text, sizeof text, "%10llu  %-7s %10llu %3u%%  %s  %08lx  ",
                      static_cast<unsigned long long>(entry.stat.size), entry.methodName().c_str(),
                      static_cast<unsigned long long>(entry.stat.comp_size), entry.ratioPercent(),
                      dateTime(entry.stat.mtime).c_str(), static_cast<unsigned long>(entry.stat.crc));
    } else {
        std::snprintf(text, sizeof text, "%10llu  %s   ", static_cast<unsigned long long>(entry.stat.size),
                      dateTime(entry.stat.mtime).c_str());
    }
    // The name is appended outside the buffer, so a long entry name is never cut short.
    return text + entry.name + "\n";
}

} // namespace

int listArchive(zip_t *archive, NameFilter &filter, const Reporter &reporter, bool verbose, Totals &totals)
{
    int result = 0;
    reporter.info(verbose ? "    Length  Method        Size  Cmpr  Date       Time   CRC-32    Name\n"
                          : "    Length  Date       Time    Name\n");
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        ArchiveEntry entry;
        if (!ArchiveEntry::read(archive, static_cast<zip_uint64_t>(i), entry)) {
            // The value 3 equals UZ_BADERR. The loop goes on, so one unreadable entry does not
            // hide the rest of the listing.
            result = 3;
            continue;
        }
        // accepts also marks which include patterns matched, so a listing counts toward the
        // unmatched-pattern check.
        if (!filter.accepts(entry.name))
            continue;
        reporter.always(line(entry, verbose));
        reporter.entryInfo(entry.stat.size, entry.stat.comp_size, entry.ratioPercent(), entry.stat.mtime,
                           entry.name, entry.methodName(), static_cast<unsigned long>(entry.stat.crc),
                           entry.encrypted());
        ++totals.entries;
        totals.uncompressed += entry.stat.size;
        totals.compressed += entry.stat.comp_size;
    }
    // The totals are added to, never reset, so this count includes whatever the caller's Totals
    // held before the call.
    reporter.info(std::to_string(totals.uncompressed) + " bytes in " + std::to_string(totals.entries)
                  + (totals.entries == 1 ? " file\n" : " files\n"));
    return result;
}

} // namespace unzip32
