/*
 * Wraps the USERFUNCTIONS slots, and every method checks both the record and the slot for null
 * first. Text goes to print filtered by the message level: progress at level 0 or below, info at 1
 * or below, and problem and always at any level. Text is copied into zero-terminated buffers
 * because the slots take non-const char pointers.
 */
#include "Reporter.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace unzip32 {

namespace {
// The launcher's print slot takes at most this much of one piece.
constexpr std::size_t kPrintPiece = 32768;
}

Reporter::Reporter(USERFUNCTIONS *callbacks, int messageLevel)
    : m_callbacks(callbacks), m_level(messageLevel)
{
}

void Reporter::print(const char *text, std::size_t size) const
{
    // Empty text is never sent to the callback.
    if (!m_callbacks || !m_callbacks->print || size == 0)
        return;
    std::vector<char> copy(text, text + size);
    copy.push_back('\0');
    // The size passed to the callback does not count the added zero.
    m_callbacks->print(copy.data(), static_cast<unsigned long>(size));
}

void Reporter::progress(const std::string &line) const
{
    if (m_level <= 0)
        print(line.data(), line.size());
}

void Reporter::info(const std::string &line) const
{
    if (m_level <= 1)
        print(line.data(), line.size());
}

void Reporter::problem(const std::string &line) const
{
    print(line.data(), line.size());
}

void Reporter::always(const std::string &line) const
{
    print(line.data(), line.size());
}

void Reporter::data(const std::string &bytes) const
{
    // For example, 70000 bytes go out as pieces of 32768, 32768 and 4464 bytes.
    for (std::size_t at = 0; at < bytes.size(); at += kPrintPiece)
        print(bytes.data() + at, std::min(kPrintPiece, bytes.size() - at));
}

int Reporter::replace(const std::string &path) const
{
    // Without a replace slot the answer is "no", so existing files are kept.
    if (!m_callbacks || !m_callbacks->replace)
        return IDM_REPLACE_NO;
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    return m_callbacks->replace(name.data());
}

int Reporter::password(char *buffer, int size, const char *prompt, const std::string &entryName) const
{
    // Returning 1 means no password was given. `size` must be at least 1, because buffer[size - 1]
    // is written.
    if (!m_callbacks || !m_callbacks->password)
        return 1;
    // The buffer is zeroed before the call, so a short answer without a terminator still reads as
    // text.
    std::fill(buffer, buffer + size, '\0');
    const int answer = m_callbacks->password(buffer, size, prompt, entryName.c_str());
    buffer[size - 1] = '\0'; // whatever the callback did, the text ends inside the buffer
    return answer;
}

void Reporter::entryInfo(unsigned long long size, unsigned long long compressed, unsigned ratio,
                         std::time_t modified, const std::string &name, const std::string &method,
                         unsigned long crc, bool encrypted) const
{
    if (!m_callbacks || !m_callbacks->SendApplicationMessage)
        return;
    std::tm local {};
    localtime_r(&modified, &local);
    // struct tm counts months from 0 and years from 1900, hence the +1 and +1900. The ratio sign
    // is always a blank.
    m_callbacks->SendApplicationMessage(size, compressed, ratio, static_cast<unsigned>(local.tm_mon + 1),
                                        static_cast<unsigned>(local.tm_mday),
                                        static_cast<unsigned>(local.tm_year + 1900),
                                        static_cast<unsigned>(local.tm_hour),
                                        static_cast<unsigned>(local.tm_min), ' ', name.c_str(),
                                        method.c_str(), crc, encrypted ? 'E' : ' ');
}

bool Reporter::keepGoing(const std::string &entryName, unsigned long long size) const
{
    if (!m_callbacks || !m_callbacks->ServCallBk)
        return true;
    // Processing goes on only when the service slot returns 0.
    return m_callbacks->ServCallBk(entryName.c_str(), static_cast<unsigned long>(size)) == 0;
}

} // namespace unzip32
