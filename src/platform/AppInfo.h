#pragma once
// Where the program lives and which version it is.

#include <QString>

struct AppVersion
{
    int major = KELPA_VERSION_MAJOR;
    int minor = KELPA_VERSION_MINOR;
    int revision = KELPA_VERSION_PATCH;

    // "major.minor.revision" in plain decimal.
    QString text() const;
};

namespace AppInfo {

// The folder holding the running executable (from /proc/self/exe).
QString programFolder();

} // namespace AppInfo
