#pragma once
// Reads and writes INI files the way the classic Windows profile functions do.
//
// Names given to a call: the section and key lose the blanks around them before they are
// matched or stored (" k " reads and replaces k, and a new key is stored as k).
//
// Reading:
//  - section and key names match without regard to ASCII case;
//  - blanks around names, '=' and values are trimmed: space, tab, vertical tab, form feed
//    and 0x1A (the DOS end-of-file mark that files copied from old media carry);
//  - a NUL ends the value it is in; blanks before it are trimmed as at a line end;
//  - one matching pair of "..." or '...' around a value is removed;
//  - the first matching section and the first matching key in it win;
//  - a line without '=' is no key, ";k" as any other;
//  - only lines starting with ';' are comments, and only to a listing of keys: a direct read
//    or write of ";k" finds the line ";k=v";
//  - "[name]" ends at the last ']' of the line;
//  - LF, CR and CRLF all end lines; a UTF-8 byte-order mark at the start of the file is
//    skipped, one anywhere else is text (U+FEFF) of the name or value it is in;
//  - a file that starts with a UTF-16 byte-order mark (either byte order, as Notepad's
//    "Unicode" saves it) is UTF-16 throughout; an odd last byte is no character;
//  - values in other files are decoded as UTF-8, or as Windows-1252 when they are not
//    valid UTF-8;
//  - getString gives a missing key's default without its trailing blanks ("dflt   " gives
//    "dflt"), and cuts the value or default to size - 1 characters (254 with the usual 255);
//  - getInt reads a leading integer ("12abc" -> 12), wrapping modulo 2^32; a missing or
//    empty value gives the default.
//
// Writing changes only the line it must and keeps every other byte of the file. A new key
// goes after the last key line of its section (lines starting with ';' do not count); a new
// section goes at the end of the file. New text takes the file's own line ending (LF in a
// file without one) and encoding: UTF-16 in the file's byte order for a UTF-16 file, whose
// mark stays first and odd last byte stays last; UTF-8 otherwise. A name or value with CR or
// LF is refused. A value ends at its first NUL, as a read would end it.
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

#include <QList>
#include <QString>
#include <QStringList>

namespace Profile {

// The key's text, or `defaultValue` without its trailing blanks when the file, section or key
// is missing; at most size - 1 characters either way.
QString getString(const QString &file, const QString &section, const QString &key,
                  const QString &defaultValue, int size = 255);

// One key of many read at once.
struct Read
{
    QString section;
    QString key;
    QString defaultValue;
};

// getString for each read, in order, from one reading of the file.
QStringList getStrings(const QString &file, const QList<Read> &reads, int size = 255);

// The key's value read as a leading integer, or `defaultValue` when it is missing.
int getInt(const QString &file, const QString &section, const QString &key, int defaultValue);

// One write of a batch; names and value as writeString takes them.
struct Write
{
    QString section;
    QString key;
    QString value;
};

// Applies `writes` in order and saves the file once (see "Saving" above). Returns false when
// a write was refused or the file is missing, read-only or could not be saved; `reason` then
// gets a short English reason ("the file is read-only", "No space left on device", ...).
// A refused write alone does not stop the others. When the save failed the file keeps its
// old bytes, but for a failure inside the in-place write.
bool writeStrings(const QString &file, const QList<Write> &writes, QString *reason = nullptr);

// Sets section/key to value (UTF-8, or UTF-16 in a UTF-16 file), adding the key or section
// when missing: writeStrings with one write.
bool writeString(const QString &file, const QString &section, const QString &key,
                 const QString &value);

// Removes the temporary files that saves of `file` left beside it when the program was killed
// midway: exactly the names a save uses, and only those older than a minute (a save under
// way elsewhere is younger).
void removeLeftovers(const QString &file);

} // namespace Profile
