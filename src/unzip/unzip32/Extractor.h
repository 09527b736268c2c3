/*
 * Declares the class that performs one run over one archive, and the sums it gathers. The options,
 * name filter and reporter are held by reference, so they must outlive the Extractor.
 */
#pragma once
// One run over one archive: open it, then list, test, print or extract its entries.

#include "ArchiveEntry.h"
#include "EntryReader.h"
#include "NameFilter.h"
#include "Options.h"
#include "Outcome.h"
#include "Reporter.h"

#include <memory>
#include <string>
#include <zip.h>

namespace unzip32 {

// Sums filled by the listing or the entry walk, using sizes from the central directory, plus the
// comment length when the comment is shown.
struct Totals
{
    unsigned long long compressed = 0;
    unsigned long long uncompressed = 0;
    unsigned long long entries = 0;
    std::size_t commentLength = 0;
};

class Extractor
{
public:
    Extractor(const Options &options, NameFilter &filter, const Reporter &reporter);
    ~Extractor();
    Extractor(const Extractor &) = delete;
    Extractor &operator=(const Extractor &) = delete;

    // Opens the archive, performs the selected mode and returns the run's result code.
    int run();
    const Totals &totals() const { return m_totals; }

private:
    bool openArchive();
    void processEntries();
    bool processEntry(const ArchiveEntry &entry); // false stops the run
    bool extractEntry(const ArchiveEntry &entry);
    bool extractFile(const ArchiveEntry &entry, const std::string &target);
    bool testEntry(const ArchiveEntry &entry);
    bool printEntry(const ArchiveEntry &entry);
    bool mayReplace(const std::string &target, bool entryIsNewer);
    bool makeFolder(const std::string &folder);
    bool readFailed(const ArchiveEntry &entry, EntryReader::Status status);
    bool cannotCreate(const std::string &path, int error);
    void showComment();

    const Options &m_options;
    NameFilter &m_filter;
    const Reporter &m_reporter;
    // Owned by the Extractor and discarded in the destructor, after the reader is gone.
    zip_t *m_archive = nullptr;
    std::unique_ptr<EntryReader> m_reader;
    Outcome m_outcome;
    Totals m_totals;
    std::string m_lastFolder;
    // Set by an All or None answer at the overwrite prompt, and kept for the rest of the run.
    bool m_replaceAll = false;
    bool m_replaceNone = false;
};

} // namespace unzip32
