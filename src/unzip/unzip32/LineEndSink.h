#pragma once
// Makes every line end of a text entry CR LF (lone LF and lone CR included) on the way
// to another sink. Binary entries pass through unchanged.

#include "Sink.h"

#include <string>

namespace unzip32 {

class LineEndSink final : public Sink
{
public:
    explicit LineEndSink(Sink &target) : m_target(target) {}

    bool write(const char *data, std::size_t size) override;
    bool restart() override;

    // Text by content: no control bytes other than tab, line ends, form feed and escape.
    static bool looksLikeText(const char *data, std::size_t size);

private:
    enum class Kind { Unknown, Text, Binary };

    Sink &m_target;
    Kind m_kind = Kind::Unknown;
    bool m_lastWasCr = false;
    std::string m_converted;
};

} // namespace unzip32
