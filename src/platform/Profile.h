#pragma once
// Reads and writes INI files the way the classic Windows profile functions do.
//
// Reading:
//  - the section and key given to a read or a write lose the blanks around them (defined
//    below) before they are matched or stored: " k " reads and replaces k;
//  - section and key names match without regard to ASCII case;
//  - blanks (space, tab, vertical tab, form feed and 0x1A, the DOS end-of-file mark) around
//    names, '=' and values are trimmed;
//  - a NUL ends a value (the rest of its line is not part of it); blanks before the NUL are
//    trimmed and the quotes below are looked for in what is left;
//  - one matching pair of "..." or '...' around a value is removed;
//  - the first matching section and the first matching key in it win;
//  - only lines starting with ';' are comments, and only to a listing of keys: a direct read
//    or write of ";k" finds the line ";k=v" (a new key still goes after the last line that
//    does not start with ';');
//  - "[name]" ends at the last ']' of the line;
//  - LF, CR and CRLF all end lines; a UTF-8 byte-order mark is skipped;
//  - a file that starts with a UTF-16 byte-order mark (either byte order, as Notepad's
//    "Unicode" saves it) is UTF-16 throughout; an odd last byte is no character;
//  - values in other files are decoded as UTF-8, or as Windows-1252 when they are not
//    valid UTF-8;
//  - getString gives its default without the trailing blanks ("dflt   " gives "dflt") and
//    cuts the value or default to size - 1 characters (254 with the usual size 255);
//  - getInt reads a leading integer ("12abc" -> 12); a missing key gives the default.
//
// Writing changes only the line it must and keeps every other byte of the file. A new key
// goes after the last key line of its section; a new section goes at the end of the file.
// New text takes the file's own line ending (LF in a file without one) and encoding: UTF-16
// in the file's byte order for a UTF-16 file (its mark and an odd last byte stay where they
// are: first and last), UTF-8 otherwise.
// The file is replaced atomically (temporary file beside it, flush, rename), so a crash or
// a full disk never leaves a half-written file. A missing file is never created here, and a
// file that cannot be written stays as it was.

#include <QString>

namespace Profile {

// The key's text, or `defaultValue` without its trailing blanks when the file, section or key
// is missing; at most size - 1 characters either way.
QString getString(const QString &file, const QString &section, const QString &key,
                  const QString &defaultValue, int size = 255);

// The key's value read as a leading integer, or `defaultValue` when it is missing.
int getInt(const QString &file, const QString &section, const QString &key, int defaultValue);

// Sets section/key to value (UTF-8), adding the key or section when missing.
// Returns false when the file is missing or could not be written (it is then unchanged).
bool writeString(const QString &file, const QString &section, const QString &key,
                 const QString &value);

} // namespace Profile
