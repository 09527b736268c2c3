#pragma once
// The one way the program writes a file whole. The new bytes go into a temporary file beside
// the target (a link's target, as the link leads), are fsynced, and the temporary file is
// renamed over the target; then the folder is fsynced. A crash or a full disk leaves the old
// file or the new one, never a mix. The temporary file has no name where the file system
// allows it; elsewhere, and for the moment before the rename, it is the target's name, a dot
// and six letters or digits (removeLeftovers knows that name). A replaced file keeps its
// permissions.
//
// A file to be replaced that has no write bit is read-only, even for root (as the Windows
// attribute is), and a file this user may not write (immutable, no permission) is refused too.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

namespace WholeFile {

// Why a write failed; the caller words it (or takes reason()'s English).
enum class Failure {
    None,
    Missing,          // update: there is no file to update
    NotAFile,         // a folder or another kind of entry at the path
    ReadOnly,         // no write bit at all
    Exists,           // a write that only makes a missing file found one
    ReplacedMeanwhile, // the in-place rewrite found another file at the path
    System,           // `error` holds the errno
};

struct Result
{
    Failure failure = Failure::None;
    int error = 0;

    bool ok() const { return failure == Failure::None; }
};

// A short English reason: "the file is read-only", "No space left on device", ...
QString reason(const Result &result);

struct Options
{
    // False: only a missing file is made; an existing one is kept and the write gives Exists.
    bool replace = true;
    // A new file's permissions; without them 0666 less the umask. A replaced file keeps its own.
    std::optional<mode_t> newFileMode;
};

// Writes `bytes` as the whole file.
Result write(const QString &file, const QByteArray &bytes, const Options &options = {});

// The new bytes made of the file's current ones, or nothing to leave the file as it is.
using Edit = std::function<std::optional<QByteArray>(const QByteArray &current)>;

// Reads the file and writes what `edit` makes of it, under an advisory lock (flock) on the file
// itself held from the read to the replacement, so two updates (from any number of processes)
// never lose each other's changes. The lock is taken again when another process renamed a new
// file over the path meanwhile. On a file system without flock the update goes ahead unlocked.
// A missing file is never created; a read-only one is refused before `edit` is asked.
//
// When the folder refuses the temporary file but the file itself is writable, the file is
// rewritten in place: first extended to the new size (posix_fallocate), so a full disk fails
// there before any byte changes, then written from the start, cut to the new length and
// fsynced. A crash in the middle of that write can leave a mix of old and new bytes; on a
// copy-on-write file system a full disk can still stop it midway. Every other failure leaves
// the file's bytes as they were.
Result update(const QString &file, const Edit &edit);

// Removes the temporary files that writes of `file` left beside it when the program was killed
// midway: exactly the names a write uses, and only those older than a minute (a write under
// way elsewhere is younger).
void removeLeftovers(const QString &file);

} // namespace WholeFile
