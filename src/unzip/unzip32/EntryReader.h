#pragma once
// Reads one entry into a sink, asking for a password when the entry is encrypted.
// A wrong password can pass the quick check in the encryption header, so an
// entry is trusted only once it was read to its end and its CRC matched.

#include "Reporter.h"
#include "Sink.h"

#include <string>
#include <vector>
#include <zip.h>

namespace unzip32 {

class EntryReader
{
public:
    enum class Status {
        Ok,
        DataError,    // CRC or compressed data wrong
        ArchiveError, // the archive could not be read where the entry lies
        Unsupported,  // compression or encryption method
        NoPassword,   // none given
        BadPassword,  // every password given was wrong
        WriteError,   // the sink failed; errno tells why
        Memory
    };

    EntryReader(zip_t *archive, const Reporter &reporter);

    Status read(zip_uint64_t index, const zip_stat_t &stat, Sink &sink);
    const std::string &reason() const { return m_reason; } // libzip's text for the last failure
    int writeErrno() const { return m_writeErrno; }

private:
    Status readOnce(zip_uint64_t index, const char *password, Sink &sink);
    Status readEncrypted(zip_uint64_t index, const zip_stat_t &stat, Sink &sink);
    Status failure(int zipError, bool whileReading);

    zip_t *m_archive;
    const Reporter &m_reporter;
    std::vector<char> m_buffer;
    std::string m_password; // the last one that worked is tried first on the next entry
    std::string m_reason;
    int m_writeErrno = 0;
};

} // namespace unzip32
