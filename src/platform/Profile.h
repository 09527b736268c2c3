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
//  - only lines starting with ';' are comments, and only to a listing of keys: a direct read
//    or write of ";k" finds the line ";k=v";
//  - "[name]" ends at the last ']' of the line;
//  - LF, CR and CRLF all end lines; a UTF-8 byte-order mark is skipped;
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
// LF is refused.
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

// Sets section/key to value (UTF-8, or UTF-16 in a UTF-16 file), adding the key or section
// when missing.
// Returns false when the file is missing or could not be written (it is then unchanged).
bool writeString(const QString &file, const QString &section, const QString &key,
                 const QString &value);

} // namespace Profile
