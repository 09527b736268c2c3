#pragma once
// One file being extracted: written under a temporary name beside its target and
// renamed over it only when the entry proved sound, so a failed entry leaves nothing.

#include "Sink.h"

#include <ctime>
#include <string>
#include <sys/types.h>

namespace unzip32 {

class OutputFile final : public Sink
{
public:
    explicit OutputFile(std::string target);
    ~OutputFile() override; // removes the temporary file unless committed
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Creates the temporary file with `mode` (the umask applies). False: errno tells why.
    bool open(mode_t mode);
    bool write(const char *data, std::size_t size) override;
    bool restart() override;
    // Sets the modification time, closes, and puts the file in place.
    bool commit(std::time_t modified);

private:
    void discard();

    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
};

} // namespace unzip32
