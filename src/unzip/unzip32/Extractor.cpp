/*
 * Drives one run. run opens the archive and builds an EntryReader over it. It then shows the
 * comment, lists the archive, or walks every entry to test, print or extract it, and finally
 * reports include patterns that matched nothing. Each step notes result codes in m_outcome, which
 * yields the returned code, and adds sizes to m_totals. Per-entry helpers return false only to
 * stop the whole run (disk full, out of memory, write failure); other problems are noted and the
 * walk goes on.
 */
#include "Extractor.h"

#include "EntryPath.h"
#include "Listing.h"
#include "LineEndSink.h"
#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace unzip32 {

namespace {

// These errors mean there is no room to write. They become UZ_DISK and stop the run, where other
// errors only give UZ_ERR.
bool diskFull(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

} // namespace

Extractor::Extractor(const Options &options, NameFilter &filter, const Reporter &reporter)
    : m_options(options), m_filter(filter), m_reporter(reporter)
{
}

Extractor::~Extractor()
{
    // The reader uses the archive pointer, so it is destroyed before the archive is discarded.
    m_reader.reset();
    if (m_archive)
        zip_discard(m_archive);
}

int Extractor::run()
{
    // On failure m_outcome already holds the code that openArchive chose.
    if (!openArchive())
        return m_outcome.result();
    m_reader = std::make_unique<EntryReader>(m_archive, m_reporter);

    // Only one mode runs: the comment takes precedence over a listing, and a listing over entry
    // processing.
    if (m_options.displayComment) {
        showComment();
    } else if (m_options.extractList) {
        m_outcome.note(listArchive(m_archive, m_filter, m_reporter, m_options.verbose, m_totals));
    } else {
        processEntries();
    }

    // Runs after whichever mode ran, so an include pattern that matched no entry raises UZ_FIND.
    for (const std::string &pattern : m_filter.unmatchedIncludes()) {
        m_reporter.problem("caution: filename not matched:  " + pattern + "\n");
        m_outcome.note(UZ_FIND);
    }
    return m_outcome.result();
}

bool Extractor::openArchive()
{
    int error = 0;
    m_archive = zip_open(m_options.archive.c_str(), ZIP_RDONLY, &error);
    if (m_archive) {
        m_reporter.info("Archive:  " + m_options.archive + "\n");
        return true;
    }
    zip_error_t details;
    // Turns the bare code from zip_open into readable text; zip_error_fini releases it afterwards.
    zip_error_init_with_code(&details, error);
    m_reporter.problem("error:  cannot open zipfile [ " + m_options.archive + " ]\n        "
                       + zip_error_strerror(&details) + "\n");
    zip_error_fini(&details);
    switch (error) {
    case ZIP_ER_MEMORY:
        m_outcome.note(UZ_MEM);
        break;
    case ZIP_ER_INCONS:
    case ZIP_ER_MULTIDISK:
        m_outcome.note(UZ_BADERR);
        break;
    default: // missing, unreadable, not a zip at all, or cut short before its directory
        m_outcome.note(UZ_NOZIP);
        break;
    }
    return false;
}

void Extractor::showComment()
{
    int length = 0;
    const char *comment = zip_get_archive_comment(m_archive, &length, 0);
    if (comment && length > 0) {
        m_reporter.always(std::string(comment, static_cast<std::size_t>(length)) + "\n");
        m_totals.commentLength = static_cast<std::size_t>(length);
    }
}

void Extractor::processEntries()
{
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    // A negative count is also reported as an empty zipfile.
    if (count <= 0) {
        m_reporter.problem("warning [" + m_options.archive + "]:  zipfile is empty\n");
        m_outcome.note(UZ_WARN);
        return;
    }
    const bool writesFiles = !m_options.testZip && !m_options.writeToStdOut;
    // The extraction folder is created once, up front, and only when files will be written;
    // testing and printing need no folder.
    if (writesFiles && !makeFolder(m_options.folder)) {
        const int error = errno;
        m_reporter.problem("error:  cannot create extraction folder " + m_options.folder + "\n        "
                           + std::strerror(error) + "\n");
        m_outcome.note(diskFull(error) ? UZ_DISK : UZ_ERR);
        return;
    }

    for (zip_int64_t i = 0; i < count; ++i) {
        ArchiveEntry entry;
        // An entry whose directory record cannot be read is reported and skipped, and the walk
        // carries on.
        if (!ArchiveEntry::read(m_archive, static_cast<zip_uint64_t>(i), entry)) {
            m_reporter.problem("error:  entry " + std::to_string(i) + " cannot be read\n");
            m_outcome.note(UZ_BADERR);
            continue;
        }
        if (!m_filter.accepts(entry.name))
            continue;
        // A false return stops the walk before this entry is added to the totals.
        if (!processEntry(entry))
            break;
        // Totals count every accepted entry whose handling let the run continue, even when its
        // read failed and was only noted.
        ++m_totals.entries;
        m_totals.uncompressed += entry.stat.size;
        m_totals.compressed += entry.stat.comp_size;
        // The reporter can cancel after each entry; it is given the entry's name and uncompressed
        // size.
        if (!m_reporter.keepGoing(entry.name, entry.stat.size)) {
            m_reporter.problem("unzip stopped by the caller\n");
            m_outcome.note(UZ_CTRLC);
            break;
        }
    }
    // The success line is printed only when the outcome is still UZ_OK.
    if (m_options.testZip && m_outcome.result() == UZ_OK)
        m_reporter.info("No errors detected in compressed data of " + m_options.archive + ".\n");
}

bool Extractor::processEntry(const ArchiveEntry &entry)
{
    if (m_options.testZip)
        return testEntry(entry);
    if (m_options.writeToStdOut)
        return printEntry(entry);
    return extractEntry(entry);
}

bool Extractor::testEntry(const ArchiveEntry &entry)
{
    // Folders carry no data to check.
    if (entry.isDirectory)
        return true;
    NullSink sink;
    const EntryReader::Status status = m_reader->read(entry.index, entry.stat, sink);
    if (status != EntryReader::Status::Ok)
        return readFailed(entry, status);
    m_reporter.progress("    testing: " + entry.name + "   OK\n");
    m_outcome.unpacked();
    return true;
}

bool Extractor::printEntry(const ArchiveEntry &entry)
{
    if (entry.isDirectory)
        return true;
    // The whole entry is buffered and handed to the reporter only after a successful read.
    MemorySink memory;
    LineEndSink converted(memory);
    // The converter writes into the same memory sink, so memory.data() holds the result either
    // way.
    Sink &sink = m_options.convertLineEnds ? static_cast<Sink &>(converted) : memory;
    const EntryReader::Status status = m_reader->read(entry.index, entry.stat, sink);
    if (status != EntryReader::Status::Ok)
        return readFailed(entry, status);
    m_reporter.data(memory.data());
    m_outcome.unpacked();
    return true;
}

bool Extractor::extractEntry(const ArchiveEntry &entry)
{
    // Symbolic links are never created, only warned about.
    if (entry.isSymlink) {
        m_reporter.problem("warning:  symbolic link not created: " + entry.name + "\n");
        m_outcome.note(UZ_WARN);
        return true;
    }
    const EntryPath path = sanitiseEntryName(entry.name, m_options.honorDirectories,
                                             m_options.spaceToUnderscore);
    if (path.strippedAbsolute) {
        m_reporter.problem("warning:  stripped absolute path from " + entry.name + "\n");
        m_outcome.note(UZ_WARN);
    }
    if (path.strippedParent) {
        m_reporter.problem("warning:  skipped \"../\" path component(s) in " + entry.name + "\n");
        m_outcome.note(UZ_WARN);
    }
    // A name that strips down to nothing is skipped. A file gets a warning; a folder, such as one
    // dropped when folders are not kept, is skipped silently.
    if (path.relative.empty()) {
        if (!entry.isDirectory) {
            m_reporter.problem("warning:  nothing left of the name " + entry.name + ", skipped\n");
            m_outcome.note(UZ_WARN);
        }
        return true;
    }

    // relative has no ".." and no leading separator, so target stays below the extraction folder.
    const std::string target = m_options.folder + "/" + path.relative;
    if (entry.isDirectory) {
        if (!makeFolder(target))
            return cannotCreate(target, errno);
        m_reporter.progress("   creating: " + target + "/\n");
        return true;
    }
    return extractFile(entry, target);
}

bool Extractor::extractFile(const ArchiveEntry &entry, const std::string &target)
{
    struct stat existing {};
    // lstat examines a symlink at the target itself, not the file it points to.
    const bool exists = ::lstat(target.c_str(), &existing) == 0;
    const bool byTime = m_options.extractOnlyNewer || m_options.freshen;
    // Freshen only updates files that already exist.
    if (!exists && m_options.freshen)
        return true;
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            return cannotCreate(target, EISDIR);
        // Zip times have a 2-second grain.
        if (byTime && existing.st_mtime + 1 >= entry.stat.mtime)
            return true;
        // This point is reached when times are not compared or the entry is newer. With a file at
        // time 100, an entry at 102 passes (101 < 102), but an entry at 101 is skipped.
        if (!mayReplace(target, byTime)) {
            m_reporter.progress("   skipping: " + target + "\n");
            return true;
        }
    }

    // Creates the parent folder, for example "out/a" for "out/a/b.txt"; target always contains a
    // '/'.
    if (!makeFolder(target.substr(0, target.rfind('/'))))
        return cannotCreate(target, errno);
    OutputFile out(target);
    if (!out.open(entry.mode))
        return cannotCreate(target, errno);
    LineEndSink converted(out);
    Sink &sink = m_options.convertLineEnds ? static_cast<Sink &>(converted) : out;
    // The sink's restart lets the reader rewrite the file from the beginning after a wrong
    // password.
    const EntryReader::Status status = m_reader->read(entry.index, entry.stat, sink);
    if (status != EntryReader::Status::Ok)
        return readFailed(entry, status);
    // Commit applies the entry's modification time. A failure here is treated as a disk problem
    // and stops the run.
    if (!out.commit(entry.stat.mtime)) {
        const int error = errno;
        m_reporter.problem(target + ":  write error (disk full?).  " + std::strerror(error) + "\n");
        m_outcome.note(UZ_DISK);
        return false;
    }
    m_outcome.unpacked();
    // Stored entries are reported as "extracting"; all others, including entries whose method is
    // not known, as "inflating".
    const bool stored = (entry.stat.valid & ZIP_STAT_COMP_METHOD) && entry.stat.comp_method == ZIP_CM_STORE;
    m_reporter.progress((stored ? " extracting: " : "  inflating: ") + target + "\n");
    return true;
}

// Decides whether an existing file may be replaced. An earlier All or None answer wins, then the
// prompt if it is enabled, otherwise the overwrite option or a newer entry. Any other prompt
// answer declines just this file.
bool Extractor::mayReplace(const std::string &target, bool entryIsNewer)
{
    if (m_replaceAll)
        return true;
    if (m_replaceNone)
        return false;
    if (m_options.promptOverwrite) {
        switch (m_reporter.replace(target)) {
        case IDM_REPLACE_YES:
            return true;
        case IDM_REPLACE_ALL:
            m_replaceAll = true;
            return true;
        case IDM_REPLACE_NONE:
            m_replaceNone = true;
            return false;
        default:
            return false;
        }
    }
    return m_options.overwriteFiles || entryIsNewer;
}

bool Extractor::makeFolder(const std::string &folder)
{
    // Remembers the last folder made, so entries in the same folder skip the filesystem call.
    if (folder == m_lastFolder)
        return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An error counts only if the path is still not a directory; its code goes into errno for the
    // callers that read it.
    if (error && !std::filesystem::is_directory(folder)) {
        errno = error.value();
        return false;
    }
    m_lastFolder = folder;
    return true;
}

// Returns false only for disk-full errors, which stops the run. Any other error notes UZ_ERR and
// lets the walk move to the next entry.
bool Extractor::cannotCreate(const std::string &path, int error)
{
    m_reporter.problem("error:  cannot create " + path + "\n        " + std::strerror(error) + "\n");
    if (diskFull(error)) {
        m_outcome.note(UZ_DISK);
        return false;
    }
    m_outcome.note(UZ_ERR);
    return true;
}

// Reports a failed read and picks its result code. Only write and memory failures return false and
// stop the run; data, archive, unsupported and password problems just skip the entry.
bool Extractor::readFailed(const ArchiveEntry &entry, EntryReader::Status status)
{
    using S = EntryReader::Status;
    const std::string &reason = m_reader->reason();
    switch (status) {
    case S::Ok:
        return true;
    case S::DataError:
        m_reporter.problem("error:  " + entry.name + ":  bad CRC or invalid compressed data (" + reason + ")\n");
        m_outcome.note(UZ_ERR);
        return true;
    case S::ArchiveError:
        m_reporter.problem("error:  " + entry.name + ":  cannot read (" + reason + ")\n");
        m_outcome.note(UZ_BADERR);
        return true;
    case S::Unsupported:
        m_reporter.problem("skipping: " + entry.name + "  " + reason + "\n");
        m_outcome.note(UZ_UNSUP);
        return true;
    case S::NoPassword:
        m_reporter.problem("skipping: " + entry.name + "  unable to get password\n");
        // Password skips are recorded through the outcome's own method, not noted as a code here.
        m_outcome.passwordSkipped();
        return true;
    case S::BadPassword:
        m_reporter.problem("skipping: " + entry.name + "  incorrect password\n");
        m_outcome.passwordSkipped();
        return true;
    case S::WriteError:
        m_reporter.problem(entry.name + ":  write error (disk full?).  "
                           + std::strerror(m_reader->writeErrno()) + "\n");
        m_outcome.note(UZ_DISK);
        return false;
    case S::Memory:
        m_reporter.problem("error:  out of memory while reading " + entry.name + "\n");
        m_outcome.note(UZ_MEM);
        return false;
    }
    return true;
}

} // namespace unzip32
