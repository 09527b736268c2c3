#pragma once
// INI text the way the classic Windows profile functions read and write it, in memory: no file
// is opened here. This comment is the one list of the rules of the text; platform/Profile, the
// file functions over it, adds those of saving a file.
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

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace IniText {

// One key of many read at once.
struct Read
{
    QString section;
    QString key;
    QString defaultValue;
};

// One write of a batch; names and value as a single write takes them.
struct Write
{
    QString section;
    QString key;
    QString value;
};

// The value of section/key in a file's bytes, quotes removed, or nothing when it is missing.
std::optional<QString> value(const QByteArray &bytes, const QString &section, const QString &key);
// value() for each read, in order, from one parse of the bytes.
QList<std::optional<QString>> values(const QByteArray &bytes, const QList<Read> &reads);

// getString's answer: the value found, or the default without its trailing blanks; at most
// size - 1 characters either way.
QString stringOf(const std::optional<QString> &found, const QString &defaultValue, int size);
// getInt's answer: the leading integer of the value found, or the default.
int intOf(const std::optional<QString> &found, int defaultValue);

// A write passed over because a line break cannot be held in one INI line: its names without
// the blanks around them, each at most 40 characters.
struct Refused
{
    QString section;
    QString key;
};
// Its short English words: "[General] RomDir: a line break cannot be stored".
QString reason(const Refused &refused);

// The writes that can be stored, in order, each value ended at its first NUL; `refused`, when
// given and still empty, names the first write passed over.
QList<Write> acceptedWrites(const QList<Write> &writes, std::optional<Refused> *refused);
// The bytes with every accepted write applied in order: exactly the bytes the same writes one
// by one would give.
QByteArray edited(const QByteArray &bytes, const QList<Write> &writes);

} // namespace IniText
