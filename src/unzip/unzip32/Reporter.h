#pragma once
// The caller's callbacks, each guarded against a null slot, and the message level.

#include "unzip32.h"

#include <cstddef>
#include <ctime>
#include <string>

namespace unzip32 {

class Reporter
{
public:
    Reporter(USERFUNCTIONS *callbacks, int messageLevel);

    void progress(const std::string &line) const; // level 0 only
    void info(const std::string &line) const;     // levels 0 and 1
    void problem(const std::string &line) const;  // always: warnings and errors
    void always(const std::string &line) const;   // output the caller asked for (listings, comments)
    void data(const std::string &bytes) const;    // entry data in pieces the print slot takes

    int replace(const std::string &path) const; // IDM_REPLACE_*; "no" without a replace slot
    // 0 and a password in `buffer`, or nonzero when none was given.
    int password(char *buffer, int size, const char *prompt, const std::string &entryName) const;
    void entryInfo(unsigned long long size, unsigned long long compressed, unsigned ratio,
                   std::time_t modified, const std::string &name, const std::string &method,
                   unsigned long crc, bool encrypted) const;
    bool keepGoing(const std::string &entryName, unsigned long long size) const; // service slot

    USERFUNCTIONS *callbacks() const { return m_callbacks; }

private:
    void print(const char *text, std::size_t size) const;

    USERFUNCTIONS *m_callbacks;
    int m_level;
};

} // namespace unzip32
