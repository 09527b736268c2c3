#pragma once
// Where the bytes of one entry go. An entry may be read more than once (a wrong
// password shows only at the end), so every sink can start over.

#include <cstddef>
#include <string>

namespace unzip32 {

class Sink
{
public:
    virtual ~Sink() = default;
    virtual bool write(const char *data, std::size_t size) = 0; // false: errno tells why
    virtual bool restart() = 0;                                 // drop everything written so far
};

// Testing an archive: the bytes are only read (libzip checks the CRC).
class NullSink final : public Sink
{
public:
    bool write(const char *, std::size_t) override { return true; }
    bool restart() override { return true; }
};

// Entry data for the print callback, held until the entry proved sound.
class MemorySink final : public Sink
{
public:
    bool write(const char *data, std::size_t size) override
    {
        m_data.append(data, size);
        return true;
    }
    bool restart() override
    {
        m_data.clear();
        return true;
    }
    const std::string &data() const { return m_data; }

private:
    std::string m_data;
};

} // namespace unzip32
