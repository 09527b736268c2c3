#pragma once
// Collects what happened to the entries of one run into one result code.

#include "unzip32.h"

#include <algorithm>

namespace unzip32 {

class Outcome
{
public:
    void note(int code) { m_worst = std::max(m_worst, code); }
    void unpacked() { ++m_unpacked; }
    void passwordSkipped() { m_passwordSkipped = true; }

    int result() const
    {
        if (!m_passwordSkipped)
            return m_worst;
        // Bad passwords are the failure only when nothing else came out, as with UnZip.
        if (m_unpacked == 0 && m_worst <= UZ_WARN)
            return UZ_BADPWD;
        return std::max(m_worst, static_cast<int>(UZ_WARN));
    }

private:
    int m_worst = UZ_OK;
    int m_unpacked = 0;
    bool m_passwordSkipped = false;
};

} // namespace unzip32
