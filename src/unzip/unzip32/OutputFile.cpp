/*
 * Writes one entry to a temporary file created with O_EXCL in the target's folder. commit sets the
 * file's time, closes it and renames it over the target. discard, which the destructor also calls,
 * closes the file and unlinks it. open must succeed before write, restart or commit is called.
 */
#include "OutputFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace unzip32 {

namespace {

std::string temporaryName(const std::string &folder)
{
    // The process id, a per-process random salt and an atomic counter keep names apart across
    // threads and processes. Any clash that remains is retried in open.
    static std::atomic<unsigned> counter {0};
    static const unsigned salt = std::random_device {}();
    return folder + "/.unzip32-" + std::to_string(::getpid()) + "-" + std::to_string(salt) + "-"
        + std::to_string(counter++);
}

} // namespace

OutputFile::OutputFile(std::string target) : m_target(std::move(target)) {}

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::open(mode_t mode)
{
    const std::string::size_type slash = m_target.rfind('/');
    // With no slash the folder is ".". For "/x", the substring is empty, so the temporary name
    // becomes "/.unzip32-…" in the root folder.
    const std::string folder = slash == std::string::npos ? std::string(".") : m_target.substr(0, slash);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(folder);
        // O_EXCL: never write through something already lying there.
        m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (m_fd >= 0) {
            m_temporary = std::move(name);
            return true;
        }
        // Only a name clash is retried, up to 100 times. Any other failure leaves errno from open
        // for the caller.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool OutputFile::write(const char *data, std::size_t size)
{
    while (size > 0) {
        // Short writes are continued from where they stopped, and EINTR is retried.
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write of zero bytes would loop forever, so it is reported as ENOSPC to give the caller
        // an errno.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool OutputFile::restart()
{
    // Truncating and rewinding together make a second pass start at offset 0 of an empty file.
    return ::ftruncate(m_fd, 0) == 0 && ::lseek(m_fd, 0, SEEK_SET) == 0;
}

bool OutputFile::commit(std::time_t modified)
{
    const timespec times[2] = {{modified, 0}, {modified, 0}};
    (void)::futimens(m_fd, times); // a wrong time is no reason to lose the file
    // m_fd is set to -1 before the close, so a later discard never closes the same descriptor
    // twice.
    const int fd = std::exchange(m_fd, -1);
    // On failure discard unlinks the temporary file, and the target is left untouched.
    if (::close(fd) != 0 || ::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        discard();
        return false;
    }
    // Clearing the name keeps the destructor's discard from unlinking that path after the rename.
    m_temporary.clear();
    return true;
}

void OutputFile::discard()
{
    // errno is saved so the caller sees the errno of the failure, not one left by close or unlink.
    const int saved = errno;
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
    errno = saved;
}

} // namespace unzip32
