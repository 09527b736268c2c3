/*
 * A filter sink that converts line ends to CRLF for entries that look like text and passes binary
 * entries through unchanged; either way it writes on to the wrapped sink.
 */
#include "LineEndSink.h"

namespace unzip32 {

bool LineEndSink::looksLikeText(const char *data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        // Bytes 0–6, 14–25 and 28–31 mark binary data; 7–13, 26, 27 and everything from 32 up are
        // allowed.
        if (c <= 6 || (c >= 14 && c <= 25) || (c >= 28 && c <= 31))
            return false;
    }
    return true;
}

bool LineEndSink::write(const char *data, std::size_t size)
{
    // The first block decides for the whole entry.
    if (m_kind == Kind::Unknown && size > 0)
        m_kind = looksLikeText(data, size) ? Kind::Text : Kind::Binary;
    if (m_kind != Kind::Text)
        return m_target.write(data, size);

    m_converted.clear();
    m_converted.reserve(size + size / 16);
    // A CR becomes CRLF, and an LF becomes CRLF unless it follows a CR: "a\nb" becomes "a\r\nb",
    // while "a\r\nb" stays as it is. m_lastWasCr carries over between blocks, so a CR at the end
    // of one block still pairs with an LF at the start of the next.
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\r') {
            m_converted += "\r\n";
            m_lastWasCr = true;
        } else if (c == '\n') {
            if (!m_lastWasCr)
                m_converted += "\r\n";
            m_lastWasCr = false;
        } else {
            m_converted += c;
            m_lastWasCr = false;
        }
    }
    return m_target.write(m_converted.data(), m_converted.size());
}

bool LineEndSink::restart()
{
    // A restarted entry is judged afresh from its new first block.
    m_kind = Kind::Unknown;
    m_lastWasCr = false;
    return m_target.restart();
}

} // namespace unzip32
