#pragma once
// Which entries of an archive a launch unpacks, and how much they may weigh. z26 needs the ROM
// only; an archive whose ROM entries outweigh any cartridge is refused from its directory,
// before anything is written. Shared by the zip and 7z ways, and by the zip fuzzer.

#include <QString>
#include <QtGlobal>

class CodeModule;

// The most the ROM entries of an archive may unpack to, each and together. The largest
// bank-switching schemes stay under 1 MB; more is no Atari 2600 game (a zip bomb, say).
inline constexpr quint64 kMaxUnpackedRomBytes = 16 * 1024 * 1024;

// "*.bin" or "*.a26" for a ROM entry's name (any case), else empty.
QString romPatternOf(const QString &name);

// The sizes of an archive's ROM entries, added up as its directory gives them.
class RomSizeTally
{
public:
    // False once the entries added so far would unpack to more than the limit, one or all.
    bool add(quint64 size);
    bool tooLarge() const { return m_tooLarge; }

private:
    quint64 m_total = 0;
    bool m_tooLarge = false;
};

// What unpackZipRoms did.
struct ZipRomUnpack
{
    enum Outcome {
        Unpacked,    // every ROM entry is in the folder (an archive without one unpacks nothing)
        TooLarge,    // refused from the directory; nothing was written
        Failed,      // the library gave `result`, with `message` as its last words
        CouldNotRun  // the library could not be used; `message` says why
    };
    Outcome outcome = Unpacked;
    int result = 0;
    QString message;
};

// Lists `archive`'s directory and, unless its ROM entries are too large, unpacks only them into
// `folder`. Blocks; may run on any thread, the module's questions included (give it questions
// that reach the user from there).
ZipRomUnpack unpackZipRoms(CodeModule &unzip, const QString &archive, const QString &folder);
