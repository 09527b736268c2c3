#pragma once
// The options record read once into plain C++ values.

#include "unzip32.h"

#include <string>

namespace unzip32 {

struct Options
{
    bool extractOnlyNewer = false;
    bool spaceToUnderscore = false;
    bool promptOverwrite = false;
    int messageLevel = 2;
    bool writeToStdOut = false;
    bool testZip = false;
    bool extractList = false;
    bool freshen = false;
    bool displayComment = false;
    bool honorDirectories = true;
    bool overwriteFiles = true;
    bool convertLineEnds = false;
    bool verbose = false;
    bool caseSensitive = true;
    std::string archive;
    std::string folder; // without a trailing '/', "." when none was given

    static Options fromRecord(const DCL &record);
};

} // namespace unzip32
