#pragma once
// A zip's ROM entries unpacked for a launch: its directory listed, the size limit (RomLimit.h)
// checked, then only the ROM entries written. Used by the launch's worker and the zip fuzzer.

#include <QString>

class CodeModule;

// What unpackZipRoms did.
struct ZipRomUnpack
{
    enum Outcome {
        Unpacked,    // every ROM entry is in the folder (an archive without one unpacks nothing)
        TooLarge,    // refused from the directory; nothing was written
        Failed,      // the library gave `result`, with `message` as its last words
        CouldNotRun  // the library could not be used: `result` is the unzip layer's error number
                     // (UnzipError), `message` says why
    };
    Outcome outcome = Unpacked;
    int result = 0;
    QString message;
};

// Lists `archive`'s directory and, unless its ROM entries are too large, unpacks only them into
// `folder`. Blocks; may run on any thread, the module's questions included (give it questions
// that reach the user from there).
ZipRomUnpack unpackZipRoms(CodeModule &unzip, const QString &archive, const QString &folder);
