#pragma once
// Reads and writes INI files the way the classic Windows profile functions do. The rules of
// the text (names, reading, writing) are listed in platform/IniText.h.
//
// Saving: a batch of writes (writeStrings) is applied in order to the file's text in memory
// and the file is saved once; its bytes are exactly those of the same writes made one by one.
// A refused write (line break) is skipped as it would be on its own, the others are still
// saved, and the call returns false. A batch that changes nothing writes nothing.
//  - The file is read again inside the call, under an advisory lock (flock) on the file
//    itself, held from the read to the replacement; the lock is retaken when another process
//    renamed a new file over the path meanwhile. Two saves (from any number of processes
//    using this code) never lose each other's keys. On a file system without flock the save
//    goes ahead unlocked.
//  - The file is replaced atomically (temporary file beside it, written whole, fsync,
//    rename), so a crash or a full disk never leaves a half-written file.
//  - When the folder refuses the temporary file but the file itself is writable, the file is
//    rewritten in place: it is first extended to the new size (posix_fallocate), so a full
//    disk fails there before any byte changes, then written from the start, cut to the new
//    length and fsynced. A crash or power loss in the middle of that write can leave a mix of
//    old and new bytes; on a copy-on-write file system a full disk can still stop it midway.
//  - A missing file is never created. A file without any write bit is read-only, even for
//    root (as the Windows attribute is); neither it nor a file this user may not write
//    (immutable, or no permission) is saved. Every failure leaves the file's bytes as they
//    were, except a failure inside the in-place write above.
// The save is WholeFile::update's; these rules are the ones it keeps.

#include "platform/IniText.h"
#include "platform/SaveFailure.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Profile {

// The key's text, or `defaultValue` without its trailing blanks when the file, section or key
// is missing; at most size - 1 characters either way.
QString getString(const QString &file, const QString &section, const QString &key,
                  const QString &defaultValue, int size = 255);

// One key of many read at once.
using Read = IniText::Read;

// getString for each read, in order, from one reading of the file.
QStringList getStrings(const QString &file, const QList<Read> &reads, int size = 255);

// The key's value read as a leading integer, or `defaultValue` when it is missing.
int getInt(const QString &file, const QString &section, const QString &key, int defaultValue);

// One write of a batch; names and value as writeString takes them.
using Write = IniText::Write;

// Applies `writes` in order and saves the file once (see "Saving" above). Returns false when
// a write was refused or the file is missing, read-only or could not be saved; `failure` then
// says why (the file's failure first, else the refused write).
// A refused write alone does not stop the others. When the save failed the file keeps its
// old bytes, but for a failure inside the in-place write.
bool writeStrings(const QString &file, const QList<Write> &writes, SaveFailure *failure = nullptr);

// Sets section/key to value (UTF-8, or UTF-16 in a UTF-16 file), adding the key or section
// when missing: writeStrings with one write.
bool writeString(const QString &file, const QString &section, const QString &key,
                 const QString &value);

// Removes the temporary files that saves of `file` left beside it when the program was killed
// midway (WholeFile::removeLeftovers).
void removeLeftovers(const QString &file);

} // namespace Profile
