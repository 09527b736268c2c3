/*
 * Tests the Profile reader and writer of INI-style settings files with gtest. Table-driven cases
 * put raw bytes into a file in the fixture's temporary folder, call Profile::getString,
 * getStrings, getInt, writeString or writeStrings, and compare the returned text or the exact
 * bytes left on disk. The read cases cover blanks, quotes, comments, NULs, line ends, encodings
 * and length cuts. The write cases check that only the touched line changes and that a batch
 * matches the same writes done one at a time. Later tests watch the folder with inotify, run a
 * separate writer process under a file-size limit or as another user, and mount a small tmpfs, to
 * show that failed saves keep the old bytes and report a reason, and that saves in read-only
 * folders happen in place.
 */
#include "platform/Profile.h"
#include "support/SmallDisk.h"
#include "support/TestBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets a fresh QTemporaryDir, which deletes itself with its contents when the fixture is
// destroyed. Every file a test writes lives inside it.
class ProfileTest : public ::testing::Test
{
protected:
    // Truncate matters because the case loops call this with the same name again and again, and
    // each case must start from its own bytes only. The QFile flushes and closes when it goes out
    // of scope, so the bytes are on disk before the path is used. The name may hold a subfolder,
    // which must already exist; the path is returned even if opening failed, leaving the EXPECT to
    // record it.
    QString writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("test.ini"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Returns the raw bytes, so comparisons see byte-order marks, CRs, NULs and odd trailing bytes
    // exactly as stored.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Root of all files in a test; folders made under it are removed with it unless their
    // permissions were left locked.
    QTemporaryDir m_dir;
};

using testbytes::utf16;

// Passes false as the second argument of testbytes::utf16, while utf16be passes true; the two give
// the byte orders their names say.
QByteArray utf16le(QStringView text)
{
    return utf16(text, false);
}

QByteArray utf16be(QStringView text)
{
    return utf16(text, true);
}

// Bytes of a literal, NULs included.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N counts the literal's terminating NUL, so N - 1 drops only that one. For example,
    // bytes("a\0b") has N = 4 and gives 3 bytes. Building from the bare pointer would stop at the
    // first inner NUL.
    return QByteArray(text, qsizetype(N - 1));
}

// One read scenario: the file's bytes, the names passed to the call, and the text the call must
// return.
struct ReadCase
{
    // Label shown by SCOPED_TRACE when a check in this case fails.
    const char *what;
    QByteArray text;
    // Passed through QString::fromUtf8, and may carry blanks, tabs or DOS end-of-file marks to
    // test how names in the call are trimmed.
    const char *section;
    const char *key;
    // With the default left at "<default>", an expected "<default>" means the key was not found.
    QString expected;
    // Cases that test how the default itself is trimmed override this.
    QString defaultValue = QStringLiteral("<default>");
};

TEST_F(ProfileTest, ReadsTrickyTexts)
{
    // A 300-character value or default always comes back as its first 254 characters.
    const QString longValue(300, QLatin1Char('x'));
    // Notes on some of the rows below. "NUL inside quotes" gives "\"ab" because the value ends at
    // the NUL before the closing quote, so no quote pair is left to strip. "default trimmed before
    // the cut" passes 253 d's plus 3 blanks (256 characters) and gets the 253 d's back. In "UTF-16
    // NUL ends the value", chopped(1) drops the array's terminating NUL but keeps the inner one.
    // Rows with an odd trailing byte or a lone mark show that a half code unit is ignored rather
    // than failing the read.
    const ReadCase cases[] = {
        {"plain", "[General]\nKey=Value\n", "General", "Key", "Value"},
        {"spaces around names and value", "  [ General ]  \n  Key  =  Value  \n", "General", "Key", "Value"},
        {"tabs", "[General]\n\tKey\t=\tValue\t\n", "General", "Key", "Value"},
        {"vertical tabs and form feeds", "[\vGeneral\f]\n\vKey\f=\f" "ab\v\n", "General", "Key", "ab"},
        {"DOS end-of-file mark after the value", "[General]\r\nKey=ab\x1A", "General", "Key", "ab"},
        {"DOS end-of-file marks around names and value", "\x1A[\x1AGeneral\x1A]\x1A\n\x1AKey\x1A=\x1A" "ab\x1A\x1A\n",
         "General", "Key", "ab"},
        {"NUL ends the value", bytes("[General]\nKey=ab\0cd\n"), "General", "Key", "ab"},
        {"NUL after quotes", bytes("[General]\nKey=\"ab\"\0cd\"\n"), "General", "Key", "ab"},
        {"NUL inside quotes", bytes("[General]\nKey=\"ab\0cd\"\n"), "General", "Key", "\"ab"},
        {"blanks before a NUL", bytes("[General]\nKey= ab \0cd\n"), "General", "Key", "ab"},
        {"NUL first", bytes("[General]\nKey=\0cd\n"), "General", "Key", ""},
        {"NUL in a line of another key", bytes("[General]\nA=\0\nKey=2\n"), "General", "Key", "2"},
        {"DOS end-of-file mark inside a value", "[General]\nKey=a\x1A" "b\n", "General", "Key", "a\x1A" "b"},
        {"inner spaces kept", "[General]\nKey=a  b\n", "General", "Key", "a  b"},
        {"double quotes", "[General]\nKey=\" a b \"\n", "General", "Key", " a b "},
        {"single quotes", "[General]\nKey='x'\n", "General", "Key", "x"},
        {"one pair only", "[General]\nKey=\"\"x\"\"\n", "General", "Key", "\"x\""},
        {"mismatched quotes", "[General]\nKey=\"x'\n", "General", "Key", "\"x'"},
        {"lone quote", "[General]\nKey=\"\n", "General", "Key", "\""},
        {"inner quotes", "[General]\nKey=a\"b\"\n", "General", "Key", "a\"b\""},
        {"case of names", "[GENERAL]\nkEy=v\n", "general", "KEY", "v"},
        {"padded key in the call", "[General]\nk=v\n", "General", " k ", "v"},
        {"padded section in the call", "[s]\nk=v\n", "\t s\x1A", "k", "v"},
        {"padded names in the call and the file", "[ s ]\n\tk\x1A=v\n", "s\v", "\fk ", "v"},
        {"inner blanks of a name count", "[General]\na  b=v\n", "General", "a b", "<default>"},
        {"blank-only key is the empty key", "[General]\n=v\n", "General", "  ", "v"},
        {"duplicate key: first wins", "[General]\nKey=1\nKey=2\n", "General", "Key", "1"},
        {"duplicate section: first wins", "[General]\nKey=1\n[General]\nKey=2\n", "General", "Key", "1"},
        {"key only in second duplicate", "[General]\nA=1\n[general]\nKey=2\n", "General", "Key", "<default>"},
        {"later section", "[A]\nKey=1\n[B]\nKey=2\n", "B", "Key", "2"},
        {"key of another section", "[A]\nKey=1\n[B]\nOther=2\n", "B", "Key", "<default>"},
        {"comment line", "[General]\n;Key=1\nKey=2\n", "General", "Key", "2"},
        {"indented comment", "[General]\n  ;Key=1\nKey=2\n", "General", "Key", "2"},
        {"hash is no comment", "[General]\n#Key=1\nKey=2\n", "General", "#Key", "1"},
        {"semicolon inside value", "[General]\nKey=a ; b\n", "General", "Key", "a ; b"},
        {"commented section", ";[General]\nKey=1\n[General]\nKey=2\n", "General", "Key", "2"},
        {"';' key read directly", "[General]\n;k=v\n", "General", ";k", "v"},
        {"indented ';' key with an inner blank", "[General]\n  ; k = v\n", "General", "; k", "v"},
        {"padded ';' key in the call", "[General]\n;k=v\n", "General", " ;k\t", "v"},
        {"';' key: the first wins", "[General]\n;k=1\n;K=2\n", "General", ";k", "1"},
        {"';' key of another section", "[A]\n;k=1\n[B]\nX=2\n", "B", ";k", "<default>"},
        {"';' line without '=' is no key", "[General]\n;k\n;k=2\n", "General", ";k", "2"},
        {"';' line without '=' alone gives the default", "[General]\n;k\n", "General", ";k", "<default>"},
        {"padded ';' line without '=' gives the default", "[General]\n ;k \nX=1\n", "General", ";k", "<default>"},
        {"';' key in a commented section", ";[General]\n;k=1\n[General]\n;k=2\n", "General", ";k", "2"},
        {"equals in value", "[General]\nKey=a=b\n", "General", "Key", "a=b"},
        {"empty value", "[General]\nKey=\n", "General", "Key", ""},
        {"line without equals", "[General]\nKey\nKey=2\n", "General", "Key", "2"},
        {"bracket inside section name", "[a]b] trailing\nKey=1\n", "a]b", "Key", "1"},
        {"CR line ends", "[General]\rA=1\rKey=2\r", "General", "Key", "2"},
        {"CRLF line ends", "[General]\r\nA=1\r\nKey=2\r\n", "General", "Key", "2"},
        {"mixed line ends", "[General]\r\nA=1\nB=2\rKey=3", "General", "Key", "3"},
        {"byte-order mark", "\xEF\xBB\xBF[General]\nKey=1\n", "General", "Key", "1"},
        {"byte-order mark starting a value is text", "[General]\nKey=\xEF\xBB\xBFv\n", "General", "Key",
         QStringLiteral(u"\uFEFFv")},
        {"byte-order mark starting a later name is part of it", "[General]\n\xEF\xBB\xBFKey=1\nKey=2\n",
         "General", "Key", "2"},
        {"byte-order mark starting a section name is part of it", "[A]\n[\xEF\xBB\xBFGeneral]\nKey=1\n",
         "General", "Key", "<default>"},
        {"no final newline", "[General]\nKey=last", "General", "Key", "last"},
        {"UTF-8 value", "[Language]\nKey=Op\xC3\xA7\xC3\xB5" "es\n", "Language", "Key", QStringLiteral(u"Opções")},
        {"Windows-1252 value", "[Language]\nKey=Op\xE7\xF5" "es\n", "Language", "Key", QStringLiteral(u"Opções")},
        {"Windows-1252 high range", "[Language]\nKey=\x80\x96\n", "Language", "Key", QStringLiteral(u"€–")},
        {"300-character value", "[General]\nKey=" + longValue.toLatin1() + "\n", "General", "Key", longValue.left(254)},
        {"missing section", "[General]\nKey=1\n", "Video", "Key", "<default>"},
        {"empty file", "", "General", "Key", "<default>"},
        {"default loses its trailing blanks", "[General]\n", "General", "Key", "dflt", "dflt   "},
        {"default loses trailing tabs and DOS end-of-file marks", "", "General", "Key", "dflt",
         "dflt \t\v\f\x1A"},
        {"default keeps its leading and inner blanks", "[General]\n", "General", "Key", "  d f", "  d f  "},
        {"blank default is empty", "[General]\n", "General", "Key", "", "   "},
        {"default trimmed before the cut", "", "General", "Key", QString(253, QLatin1Char('d')),
         QString(253, QLatin1Char('d')) + QStringLiteral("   ")},
        {"a value found keeps its own text", "[General]\nKey=v\n", "General", "Key", "v", "dflt   "},
        {"an empty value found is no default", "[General]\nKey=\n", "General", "Key", "", "dflt"},
        {"UTF-16 LE", utf16le(u"; Notepad\r\n[General]\r\nKey=Op\u00E7\u00F5es\r\n"), "General", "Key",
         QStringLiteral(u"Opções")},
        {"UTF-16 BE", utf16be(u"; Notepad\r\n[General]\r\nKey=Op\u00E7\u00F5es\r\n"), "General", "Key",
         QStringLiteral(u"Opções")},
        {"UTF-16 with the usual rules", utf16le(u"[GENERAL]\r\n  key = \"a b\" \r\nKey=2\r\n"), "general",
         "Key", "a b"},
        {"UTF-16 blanks and DOS end-of-file marks", utf16be(u"[\x1A General\t]\r\n\vKey\x1A=\f\x1A" "ab\x1A\r\n"),
         "General", "Key", "ab"},
        {"UTF-16 NUL ends the value",
         utf16le(QStringView::fromArray(u"[General]\r\nKey=ab\0cd\r\n").chopped(1)), "General", "Key", "ab"},
        {"UTF-16 padded names in the call", utf16le(u"[s]\r\nk=v\r\n"), " s ", "\tk\x1A", "v"},
        {"UTF-16 ';' key read directly", utf16le(u"[General]\r\n;k=v\r\n"), "General", ";k", "v"},
        {"UTF-16 LF and CR line ends", utf16be(u"[General]\nA=1\rKey=2"), "General", "Key", "2"},
        {"UTF-16 outside the BMP", utf16be(u"[General]\r\nKey=\U0001F47E\r\n"), "General", "Key",
         QStringLiteral(u"\U0001F47E")},
        {"UTF-16 300-character value",
         utf16le(QStringLiteral(u"[General]\r\nKey=") + longValue + QStringLiteral(u"\r\n")), "General", "Key",
         longValue.left(254)},
        {"UTF-16 odd trailing byte", utf16le(u"[General]\r\nKey=v") + 'w', "General", "Key", "v"},
        {"UTF-16 odd trailing byte after a line end", utf16be(u"[General]\r\nKey=v\r\n") + 'w', "General",
         "Key", "v"},
        {"UTF-16 mark only", "\xFF\xFE", "General", "Key", "<default>"},
        {"UTF-16 mark and an odd byte", "\xFE\xFF" "A", "General", "Key", "<default>"},
    };
    // test.ini is rewritten for every case, so each case reads only its own bytes.
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(c.text);
        // A single read with the case's own default.
        EXPECT_EQ(Profile::getString(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                     c.defaultValue),
                  c.expected);
        // Many keys read at once find what each read alone finds.
        const Profile::Read read{QString::fromUtf8(c.section), QString::fromUtf8(c.key), c.defaultValue};
        // No file in the table has an [Other] section, so this request always yields its default
        // "o".
        const Profile::Read other{QStringLiteral("Other"), QStringLiteral("Key"), QStringLiteral("o")};
        // The same request twice around another checks that getStrings gives one result per
        // request, in request order, and that a repeated request finds the same text as a single
        // getString.
        EXPECT_EQ(Profile::getStrings(path, {read, other, read}), (QStringList{c.expected, "o", c.expected}));
    }
}

TEST_F(ProfileTest, MissingFileOrFolderGivesTheDefaultCutToSize)
{
    // The default is cut to 254 characters, just as a value read from a file is.
    const QString longDefault(300, QLatin1Char('d'));
    EXPECT_EQ(Profile::getString(m_dir.filePath("missing.ini"), "General", "Key", longDefault),
              longDefault.left(254));
    // A folder at the path reads like a missing file and gives the default.
    EXPECT_EQ(Profile::getString(m_dir.path(), "General", "Key", "d"), "d");
    // Trailing blanks leave the default even when no file is read.
    EXPECT_EQ(Profile::getString(m_dir.filePath("missing.ini"), "General", "Key", "dflt   "), "dflt");
    const QString path = writeFile("[General]\nKey=abcdef\n");
    // The size argument leaves room for a terminator: size 4 gives at most 3 characters, "abc",
    // and size 1 leaves room for none, so the result is empty.
    EXPECT_EQ(Profile::getString(path, "General", "Key", "", 4), "abc");
    EXPECT_EQ(Profile::getString(path, "General", "Key", "", 1), "");
}

TEST_F(ProfileTest, ReadsLeadingIntegers)
{
    // Parsing takes an optional sign and the leading digits, after blanks and quotes are stripped
    // the way getString strips them. For example, "12abc" gives 12 and "\"15\"" gives 15, while
    // "abc" and a lone "-" have no digits and give 0, not the default.
    const struct
    {
        QByteArray value;
        int expected;
    } cases[] = {
        {"12abc", 12}, {"-7", -7}, {"+3", 3}, {"  42  ", 42}, {"\"15\"", 15},
        {"abc", 0},    {"-", 0},   {"", 7}, // an empty value counts as missing
    };
    // The same file name is rewritten for each value.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.constData());
        const QString path = writeFile("[General]\nKey=" + c.value + "\n");
        EXPECT_EQ(Profile::getInt(path, "General", "Key", 7), c.expected);
    }
    // The section exists but has no Key, so the default 7 comes back.
    const QString path = writeFile("[General]\n");
    EXPECT_EQ(Profile::getInt(path, "General", "Key", 7), 7);
    const QString padded = writeFile("[General]\nKey=42\n", "padded.ini");
    // Names padded with a tab or a DOS end-of-file mark in the call still find the plain names in
    // the file.
    EXPECT_EQ(Profile::getInt(padded, " General\t", "\x1AKey ", 7), 42);
    // A missing file also gives the default, here -1.
    EXPECT_EQ(Profile::getInt(m_dir.filePath("missing.ini"), "General", "Key", -1), -1);
}

// One write scenario: the bytes before, the names and value passed as UTF-8, and the exact bytes
// the file must hold after.
struct WriteCase
{
    const char *what;
    QByteArray before;
    const char *section;
    const char *key;
    const char *value;
    QByteArray after;
};

TEST_F(ProfileTest, WritesChangeOnlyWhatTheyMust)
{
    // 0xDC00 is a low surrogate with no high surrogate before it. The case using this line shows
    // that a write to another section keeps this invalid UTF-16 unit byte for byte.
    const QString loneSurrogate = QStringLiteral("Junk=") + QChar(0xDC00) + QStringLiteral("\r\n");
    // The table shows the rules of a write. Names match without regard to case, and the file keeps
    // its own spelling and its spacing before '='. The old value, with its quotes and trailing
    // blanks, is replaced; an empty value leaves "Key =". A new key goes right after the section's
    // last key line, ahead of any comments and blank lines there. New text uses the line end the
    // file already uses. A missing final line end is added before new text, and the file still
    // ends without one. An empty or mark-only file gets LF.
    const WriteCase cases[] = {
        {"replace a value, keep the rest",
         "\xEF\xBB\xBF; settings\r\n[General]\r\nRomDir = C:\\roms  \r\nLanguage=English\r\n\r\n[Video]\r\nMode=1\r\n",
         "general", "ROMDIR", "/home/roms",
         "\xEF\xBB\xBF; settings\r\n[General]\r\nRomDir = /home/roms\r\nLanguage=English\r\n\r\n[Video]\r\nMode=1\r\n"},
        {"replace a quoted value", "[General]\nKey=\"old\"\nNext=1\n", "General", "Key", "new",
         "[General]\nKey=new\nNext=1\n"},
        {"replace with an empty value", "[General]\nKey = old\n", "General", "Key", "", "[General]\nKey =\n"},
        {"replace in the first duplicate section", "[A]\nKey=1\n[A]\nKey=2\n", "A", "Key", "9",
         "[A]\nKey=9\n[A]\nKey=2\n"},
        {"replace the last line without newline", "[A]\nKey=1", "A", "Key", "2", "[A]\nKey=2"},
        {"add a key after the last key line, LF", "[A]\nX=1\n; note\n\n[B]\nY=2\n", "A", "Key", "v",
         "[A]\nX=1\nKey=v\n; note\n\n[B]\nY=2\n"},
        {"add a key, CRLF", "[A]\r\nX=1\r\n\r\n[B]\r\n", "A", "Key", "v", "[A]\r\nX=1\r\nKey=v\r\n\r\n[B]\r\n"},
        {"add a key, CR", "[A]\rX=1\r[B]\r", "A", "Key", "v", "[A]\rX=1\rKey=v\r[B]\r"},
        {"add a key to an empty section", "[A]\r\n[B]\r\n", "A", "Key", "v", "[A]\r\nKey=v\r\n[B]\r\n"},
        {"add a key to a last section without newline", "[A]\r\nX=1", "a", "Key", "v", "[A]\r\nX=1\r\nKey=v"},
        {"add a section, LF", "[A]\nX=1\n", "B", "Key", "v", "[A]\nX=1\n[B]\nKey=v\n"},
        {"add a section, CRLF", "[A]\r\nX=1\r\n", "B", "Key", "v", "[A]\r\nX=1\r\n[B]\r\nKey=v\r\n"},
        {"add a section without final newline", "[A]\r\nX=1", "B", "Key", "v", "[A]\r\nX=1\r\n[B]\r\nKey=v"},
        {"add a section to an empty file", "", "B", "Key", "v", "[B]\nKey=v\n"},
        {"add a section after a commented one", ";[B]\n", "B", "Key", "v", ";[B]\n[B]\nKey=v\n"},
        {"replace a value ending in a DOS end-of-file mark", "[A]\r\nKey=ab\x1A", "A", "Key", "v", "[A]\r\nKey=v"},
        {"replace a key wrapped in DOS end-of-file marks", "[A]\n\x1AKey\x1A=\x1A" "1\n", "A", "Key", "2",
         "[A]\n\x1AKey\x1A=\x1A" "2\n"},
        {"replace a value holding a NUL, all of it", bytes("[A]\nKey=ab\0cd\nX=\0\n"), "A", "Key", "v",
         bytes("[A]\nKey=v\nX=\0\n")},
        {"padded key replaces the plain one", "[s]\nk=1\n", "s", " k ", "2", "[s]\nk=2\n"},
        {"padded section finds the plain one", "[s]\nk=1\n", " s", "k", "2", "[s]\nk=2\n"},
        {"a second write to a padded section finds the first", "[A]\nX=1\n[s]\nk=1\n", " s", "k", "2",
         "[A]\nX=1\n[s]\nk=2\n"},
        {"new section and key are stored without the padding", "[A]\nX=1\n", " s\t", "\x1A" "k ", "v",
         "[A]\nX=1\n[s]\nk=v\n"},
        {"new key is stored without the padding", "[s]\nX=1\n", "s", "\tk ", "v", "[s]\nX=1\nk=v\n"},
        {"UTF-16 BE: padded key replaces the plain one", utf16be(u"[s]\r\nk=1\r\n"), "s ", " k", "2",
         utf16be(u"[s]\r\nk=2\r\n")},
        {"';' key replaces its line", "[A]\n;k=1\nX=2\n", "A", ";k", "v", "[A]\n;k=v\nX=2\n"},
        {"';' key added after the last key line", "[A]\nX=1\n\n[B]\n", "A", ";k", "v", "[A]\nX=1\n;k=v\n\n[B]\n"},
        {"a plain key is no ';' key", "[A]\n;k=1\nk=2\n", "A", "k", "v", "[A]\n;k=1\nk=v\n"},
        {"a comment with '=' does not move a new key", "[A]\nX=1\n; a=b\n\n[B]\n", "A", "Key", "v",
         "[A]\nX=1\nKey=v\n; a=b\n\n[B]\n"},
        {"UTF-16 BE: ';' key replaces its line", utf16be(u"[A]\r\n;k=1\r\n"), "A", ";k", "v",
         utf16be(u"[A]\r\n;k=v\r\n")},
        {"UTF-8 value", "[A]\nKey=x\n", "A", "Key", "Op\xC3\xA7\xC3\xB5" "es", "[A]\nKey=Op\xC3\xA7\xC3\xB5" "es\n"},
        {"UTF-16 LE: replace a value, keep the rest",
         utf16le(u"; Notepad\r\n[General]\r\nRomDir = C:\\roms  \r\nLanguage=English\r\n\r\n[Video]\r\nMode=1\r\n"),
         "general", "ROMDIR", "/home/jogos a\xC3\xA7\xC3\xA3o",
         utf16le(u"; Notepad\r\n[General]\r\nRomDir = /home/jogos a\u00E7\u00E3o\r\nLanguage=English\r\n\r\n"
                 u"[Video]\r\nMode=1\r\n")},
        {"UTF-16 BE: add a key, CRLF", utf16be(u"[A]\r\nX=1\r\n\r\n[B]\r\n"), "A", "Key", "Op\xC3\xA7\xC3\xB5" "es",
         utf16be(u"[A]\r\nX=1\r\nKey=Op\u00E7\u00F5es\r\n\r\n[B]\r\n")},
        {"UTF-16 LE: add a section, CRLF", utf16le(u"[A]\r\nX=1\r\n"), "B", "Key", "\xF0\x9F\x91\xBE",
         utf16le(u"[A]\r\nX=1\r\n[B]\r\nKey=\U0001F47E\r\n")},
        {"UTF-16 BE: add a section without final newline", utf16be(u"[A]\r\nX=1"), "B", "Key", "v",
         utf16be(u"[A]\r\nX=1\r\n[B]\r\nKey=v")},
        {"UTF-16 LE: add a key, LF", utf16le(u"[A]\nX=1\n[B]\n"), "A", "Key", "v", utf16le(u"[A]\nX=1\nKey=v\n[B]\n")},
        {"UTF-16 LE: mark only", "\xFF\xFE", "B", "Key", "v", utf16le(u"[B]\nKey=v\n")},
        {"UTF-16 LE: odd trailing byte kept on a replace", utf16le(u"[A]\r\nKey=1\r\n") + '\x07', "A", "Key",
         "22", utf16le(u"[A]\r\nKey=22\r\n") + '\x07'},
        {"UTF-16 BE: odd trailing byte stays last", utf16be(u"[A]\r\nX=1") + 'z', "B", "Key", "v",
         utf16be(u"[A]\r\nX=1\r\n[B]\r\nKey=v") + 'z'},
        {"UTF-16 BE: mark and an odd byte", "\xFE\xFF" "A", "B", "Key", "v", utf16be(u"[B]\nKey=v\n") + 'A'},
        {"UTF-16 LE: an unpaired surrogate elsewhere is kept",
         utf16le(loneSurrogate + QStringLiteral(u"[A]\r\nKey=1\r\n")), "A", "Key", "2",
         utf16le(loneSurrogate + QStringLiteral(u"[A]\r\nKey=2\r\n"))},
    };
    // Each case starts from its own before bytes in test.ini.
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(c.before);
        // Every case here must be accepted; refused writes are tested separately.
        EXPECT_TRUE(Profile::writeString(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                         QString::fromUtf8(c.value)));
        // Comparing whole files catches any change outside the written line, such as a lost
        // byte-order mark or a rewritten line end.
        EXPECT_EQ(readFile(path), c.after);
        // Every value in this table reads back unchanged, including writes through padded names
        // and ';' keys.
        EXPECT_EQ(Profile::getString(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key), "?"),
                  QString::fromUtf8(c.value));
    }
}

// What a read returns is what was written: a value ends at its first NUL, a byte-order mark
// inside it is kept.
TEST_F(ProfileTest, WrittenValueReadsBackAsStored)
{
    // A QChar holding zero, used to build values with an embedded NUL.
    const QChar nul(0);
    // value is what is written, after the bytes the file must hold, and read what getString
    // returns afterwards. For NULs only the text before the first NUL is stored, so read equals
    // the stored part, not the value passed.
    const struct
    {
        const char *what;
        QString value;
        QByteArray after;
        QString read;
    } cases[] = {
        {"NUL in the middle", QStringLiteral("ab") + nul + QStringLiteral("cd"), "[A]\nKey=ab\n", "ab"},
        {"NUL first", nul + QStringLiteral("cd"), "[A]\nKey=\n", ""},
        {"NUL last", QStringLiteral("ab") + nul, "[A]\nKey=ab\n", "ab"},
        {"byte-order mark first", QStringLiteral(u"\uFEFFv"), "[A]\nKey=\xEF\xBB\xBFv\n", QStringLiteral(u"\uFEFFv")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from a file holding Key=old.
        const QString path = writeFile("[A]\nKey=old\n");
        EXPECT_TRUE(Profile::writeString(path, "A", "Key", c.value));
        EXPECT_EQ(readFile(path), c.after);
        EXPECT_EQ(Profile::getString(path, "A", "Key", "?"), c.read);
        // In a batch too, and the writes after it still count.
        const QString batch = writeFile("[A]\nKey=old\n");
        // A Next write placed after the NUL-carrying value shows that the NUL does not end the
        // batch.
        EXPECT_TRUE(Profile::writeStrings(batch, {{"A", "Key", c.value}, {"A", "Next", "1"}}));
        // Next is new to [A], so it is added after Key, the section's last key line, using the
        // file's LF line end.
        EXPECT_EQ(readFile(batch), c.after + "Next=1\n");
    }
}

TEST_F(ProfileTest, MissingFileIsNeverCreated)
{
    const QString path = m_dir.filePath("missing.ini");
    // A write to a missing file fails instead of creating it.
    EXPECT_FALSE(Profile::writeString(path, "General", "Key", "v"));
    EXPECT_FALSE(QFile::exists(path));
    // A folder path also fails, and the folder stays empty, so no temporary file is left behind
    // either.
    EXPECT_FALSE(Profile::writeString(m_dir.path(), "General", "Key", "v"));
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(ProfileTest, ReadOnlyFileStaysUntouched)
{
    const QByteArray before = "[General]\r\nKey=old\r\n";
    const QString path = writeFile(before);
    // Mode 0444 removes every write bit from the file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // Both a replace and a write that would add a new section are refused.
    EXPECT_FALSE(Profile::writeString(path, "General", "Key", "new"));
    EXPECT_FALSE(Profile::writeString(path, "Other", "Key", "new"));
    EXPECT_EQ(readFile(path), before);
    // The mode is checked as well as the bytes, so a save may not succeed by changing permissions.
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"test.ini"}); // no stray temporary
}

TEST_F(ProfileTest, WriteKeepsPermissionsAndLeavesNoTemporary)
{
    const QString path = writeFile("[General]\nKey=old\n");
    // An uncommon mode makes it clear whether the saved file kept its own mode or got a default
    // one.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    EXPECT_TRUE(Profile::writeString(path, "General", "Key", "new"));
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // QDir::Hidden also lists dot-named files, so a leftover temporary of any name would show
    // here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
}

TEST_F(ProfileTest, FileInReadOnlyFolderIsRewrittenInPlace)
{
    // The file sits in its own subfolder so that only that folder's permissions change.
    QDir(m_dir.path()).mkdir("locked");
    const QString path = writeFile("[General]\nKey=old\n", "locked/test.ini");
    const QByteArray folder = QFile::encodeName(m_dir.filePath("locked"));
    // A 0555 folder refuses new entries, so a save there cannot make a temporary file beside the
    // target.
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    // The write still succeeds, because the writable file can be rewritten where it is.
    EXPECT_TRUE(Profile::writeString(path, "General", "Key", "new"));
    ::chmod(folder.constData(), 0755);
    // The folder is given back 0755 just above, so the fixture's QTemporaryDir can delete the file
    // at teardown.
    EXPECT_EQ(readFile(path), "[General]\nKey=new\n");
}

TEST_F(ProfileTest, LineBreaksCannotPlantKeys)
{
    const QByteArray before = "[General]\nKey=old\n";
    const QString path = writeFile(before);
    // A line break in a value is refused, so it cannot add a [General] header or an Other key.
    EXPECT_FALSE(Profile::writeString(path, "General", "Key", "x\n[General]\nOther=1"));
    // Line breaks are refused in keys and section names as well.
    EXPECT_FALSE(Profile::writeString(path, "General", "Key\r", "x"));
    EXPECT_FALSE(Profile::writeString(path, "Gen\neral", "Key", "x"));
    // None of the three refused calls may touch the file.
    EXPECT_EQ(readFile(path), before);
}

// The same writes, saved as one batch and one by one, leave the same bytes; a refused write is
// skipped in the batch as it is on its own.
TEST_F(ProfileTest, BatchGivesTheBytesOfTheSameWritesOneByOne)
{
    // Each layout tests the batch against line-end styles, marks, comments, quoting, encodings,
    // duplicate sections and an empty file.
    const struct
    {
        const char *what;
        QByteArray before;
    } files[] = {
        {"LF", "[General]\nRomDir=/roms\nLanguage=English\n\n[Video]\nMode=1\n"},
        {"CRLF, byte-order mark, comments, quoted value",
         "\xEF\xBB\xBF; Kelpa 2600\r\n[General]\r\nRomDir = \"C:\\roms\"  \r\n; note=1\r\n\r\n[Video]\r\nMode=1\r\n"},
        {"CR", "[General]\rRomDir=x\r[Video]\r"},
        {"no final line end", "[General]\r\nRomDir=x"},
        {"UTF-16 LE", utf16le(u"; Notepad\r\n[General]\r\nRomDir=C:\\roms\r\n\r\n[Video]\r\nMode=1\r\n")},
        {"UTF-16 BE without a final line end, odd last byte", utf16be(u"[General]\r\nRomDir=x") + 'z'},
        {"empty", ""},
        {"duplicate sections in other case, a commented one", ";[Sound]\n[general]\nMode=1\n[General]\nMode=2\n"},
        {"Windows-1252 value", "[Language]\nString01=Op\xE7\xF5" "es\nString02=x\n"},
    };
    // The writes hit existing keys, the same key in another case, new sections, padded names, a
    // refused value and a ';' key. Order matters: later writes see the results of earlier ones.
    const QList<Profile::Write> writes = {
        {"General", "RomDir", "/home/roms"},                         // an existing key
        {"general", "ROMDIR", QStringLiteral(u"/home/jogos ação")},  // the same key in other case
        {"General", "Title", "  \"Pitfall!\" 'II'  "},               // quotes and blanks
        {"Video", "Mode", ""},
        {"Sound", "Volume", "7"},                                    // a new section
        {"SOUND", "Rate", "44100"},                                  // a key in the section just added
        {"General", "Planted", "x\r\n[Video]\r\nMode=9"},            // refused
        {" Sound ", "\tVolume ", "8"},                               // padded names, a second write
        {"Video", "Mode", ""},                                       // changes nothing
        {"Language", "String01", QStringLiteral(u"Opções")},
        {"General", ";k", "v"},
    };
    // Index of the "Planted" write, the one holding line breaks (counting from 0).
    const qsizetype refused = 6;
    // Applies the same list without the refused write, to show that a batch without errors gives
    // the same bytes.
    QList<Profile::Write> accepted = writes;
    accepted.removeAt(refused);

    for (const auto &f : files) {
        SCOPED_TRACE(f.what);
        const QString oneByOne = writeFile(f.before, "one.ini");
        // Single writes: each returns true except the one at index refused.
        for (qsizetype i = 0; i < writes.size(); ++i)
            EXPECT_EQ(Profile::writeString(oneByOne, writes[i].section, writes[i].key, writes[i].value),
                      i != refused);
        const QByteArray expected = readFile(oneByOne);
        // Guards against a layout in which the writes change nothing, which would make the
        // comparisons below empty checks.
        ASSERT_NE(expected, f.before);

        const QString batch = writeFile(f.before, "batch.ini");
        SaveFailure failure;
        // The batch reports failure because one write was refused, yet the next checks show that
        // every other write was still saved.
        EXPECT_FALSE(Profile::writeStrings(batch, writes, &failure));
        const QString reason = englishReason(failure);
        // englishReason gives the failure as text, which here must name the line break.
        EXPECT_TRUE(reason.contains("line break")) << reason.toStdString();
        EXPECT_EQ(readFile(batch), expected);

        const QString withoutRefused = writeFile(f.before, "accepted.ini");
        // Clears the failure recorded by the previous batch so the next call starts empty.
        failure = {};
        EXPECT_TRUE(Profile::writeStrings(withoutRefused, accepted, &failure));
        // A fully accepted batch leaves the failure empty.
        EXPECT_EQ(englishReason(failure), "");
        EXPECT_EQ(readFile(withoutRefused), expected);
        // The first Sound write set Volume to 7, and the padded " Sound "/"\tVolume " write later
        // set it to 8, so the trimmed names reach the same key and the last write wins.
        EXPECT_EQ(Profile::getString(batch, "Sound", "Volume", "?"), "8");
        // Mode was written empty, and an empty value reads back as "" rather than the default "?".
        EXPECT_EQ(Profile::getString(batch, "Video", "Mode", "?"), "");
    }
}

// The changes inotify reports in a folder: "moved-to test.ini", "modify test.ini", ...
class FolderWatch
{
public:
    // IN_NONBLOCK lets take() read until the queue is empty instead of blocking, and IN_CLOEXEC
    // keeps the descriptor out of started processes. The watch covers the folder, so events about
    // files in it carry the file name.
    explicit FolderWatch(const QString &folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_GE(::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                      IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO
                                          | IN_DELETE | IN_ATTRIB),
                  0);
    }
    // Closing the inotify descriptor also removes its watch.
    ~FolderWatch() { ::close(m_fd); }

    // The events since the last call; the kernel queues them as the calls happen.
    QStringList take()
    {
        // An event is checked against every mask, so one event whose mask holds several of these
        // bits yields several strings.
        const std::pair<std::uint32_t, const char *> kinds[] = {
            {IN_CREATE, "create"},         {IN_MODIFY, "modify"},     {IN_CLOSE_WRITE, "close-write"},
            {IN_MOVED_FROM, "moved-from"}, {IN_MOVED_TO, "moved-to"}, {IN_DELETE, "delete"},
            {IN_ATTRIB, "attrib"}};
        QStringList events;
        // Aligned for inotify_event so the casts below read properly aligned headers; one read
        // returns only whole events.
        alignas(inotify_event) char buffer[8192];
        // Stops when read returns -1 (EAGAIN once the queue is empty) or 0.
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                for (const auto &[mask, name] : kinds) {
                    if (event->mask & mask)
                        events << QString::fromLatin1(name) + ' ' + QFile::decodeName(event->len ? event->name : "");
                }
                // Each record is the fixed header followed by len name bytes, so the next record
                // starts after both.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return events;
    }

private:
    // inotify descriptor; negative if initialisation failed.
    int m_fd;
};

// A save that renames a new file over the old one gives a new inode, while a save in place keeps
// it.
ino_t inodeOf(const QString &path)
{
    struct stat info{};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_ino;
}

TEST_F(ProfileTest, BatchReplacesTheFileOnceAndAnUnchangedOneNotAtAll)
{
    // For i from 0 to 7 the writes go to [General]: even keys (Key0, Key2, Key4, Key6) exist and
    // are replaced, and odd ones are added. Writes from 8 to 15 go to a [Video] section the file
    // lacks. The old Key8, Key10, Key12 and Key14 lines in [General] stay untouched.
    QByteArray before = "[General]\r\n";
    QList<Profile::Write> writes;
    for (int i = 0; i < 16; ++i) {
        // Half the keys exist, half are new, in two sections.
        if (i % 2 == 0)
            before += "Key" + QByteArray::number(i) + "=old\r\n";
        writes.append({i < 8 ? "General" : "Video", QStringLiteral("Key%1").arg(i), QStringLiteral("new%1").arg(i)});
    }
    const QString path = writeFile(before);
    // Taken before the save, to compare afterwards.
    const ino_t inode = inodeOf(path);

    // Started after writeFile, so only events caused by the save are seen.
    FolderWatch watch(m_dir.path());
    SaveFailure reason;
    ASSERT_TRUE(Profile::writeStrings(path, writes, &reason)) << englishReason(reason).toStdString();
    // Once filtered to events naming test.ini, the only one left is the rename onto it. The file
    // is never opened for writing or modified in place, and the sixteen writes produce a single
    // replacement.
    EXPECT_EQ(watch.take().filter(QRegularExpression(" test\\.ini$")), QStringList{"moved-to test.ini"});
    // The new inode confirms that the file was replaced, not rewritten.
    EXPECT_NE(inodeOf(path), inode);
    for (const Profile::Write &w : writes)
        EXPECT_EQ(Profile::getString(path, w.section, w.key, "?"), w.value);

    const QByteArray after = readFile(path);
    // The same batch again changes nothing in the content.
    ASSERT_TRUE(Profile::writeStrings(path, writes, &reason)) << englishReason(reason).toStdString();
    // An unchanged result causes no file-system events at all, not even a temporary file being
    // created.
    EXPECT_EQ(watch.take(), QStringList{});
    EXPECT_EQ(readFile(path), after);
    // No temporary file is left after either save.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
}

struct ChildSave
{
    // Stays -1 when the child did not exit normally, for example when it was killed or crashed.
    int exitCode = -1;
    // The child's standard error, trimmed, where it prints why a save failed.
    QString reason;
};

// One `batch` save of [General] by the writer child, optionally with a limit on the size of the
// files it writes (a full disk for it), and as the user nobody when this runs as root, so that
// a read-only folder refuses it the temporary file as it refuses any user.
ChildSave saveInChild(const QString &file, const QStringList &pairs, qint64 sizeLimit = 0)
{
    // The path of the writer program comes from the build.
    QStringList command{QStringLiteral(KELPA_SETTINGS_WRITER)};
    // A limit of 0 adds no option, so the child runs with no file-size limit.
    if (sizeLimit > 0)
        command << "--file-size-limit" << QString::number(sizeLimit);
    // Each "Key=value" pair becomes one argument after the file and section.
    command << "batch" << file << "General" << pairs;
    // Root ignores folder permission bits, so setpriv drops to nobody/nogroup with no
    // supplementary groups before running the writer.
    if (::geteuid() == 0)
        command = QStringList{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"} + command;
    QProcess child;
    // The first entry is the program (setpriv or the writer) and the rest are its arguments.
    child.start(command.takeFirst(), command);
    // Waits up to 30 seconds for the child to finish.
    EXPECT_TRUE(child.waitForFinished(30000));
    ChildSave result;
    // Normal exits keep their code; anything else counts as -1.
    result.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    result.reason = QString::fromUtf8(child.readAllStandardError()).trimmed();
    return result;
}

// Puts back a folder's permissions at the end of a test.
struct FolderMode
{
    // The folder path, encoded for the C calls.
    QByteArray folder;
    // The mode applied on construction.
    mode_t mode;
    // Always sets 0755 on destruction, whatever mode the folder had before.
    ~FolderMode() { ::chmod(folder.constData(), 0755); }
    // The mode takes effect at once. Tests keep this object as a local, so the folder is unlocked
    // when the scope ends, even after failed EXPECTs.
    FolderMode(const QString &path, mode_t m) : folder(QFile::encodeName(path)), mode(m)
    {
        EXPECT_EQ(::chmod(folder.constData(), mode), 0);
    }
};

// A failed save leaves the old bytes, no stray file, and says why.
TEST_F(ProfileTest, FailedSaveLeavesTheOldBytesAndGivesAReason)
{
    // InProcess calls writeStrings directly. Child runs the writer process in a writable folder,
    // and ChildInReadOnlyFolder does so in a 0555 folder, where the save must happen in place.
    enum How { InProcess, Child, ChildInReadOnlyFolder };
    // before is 11 + 14 + 3000 + 2 = 3027 bytes, under the 4096-byte limit. The save puts 2000 r's
    // in place of "/roms" and adds "Added=1\r\n", giving 3027 - 5 + 2000 + 9 = 5031 bytes, over
    // the limit.
    const QByteArray before = "[General]\r\nRomDir=/roms\r\n" + QByteArray(3000, ';') + "\r\n";
    const QString longValue(2000, QLatin1Char('r'));
    const struct
    {
        const char *what;
        // Runs after the file has been written with mode 0666; it breaks the setup in its own way.
        std::function<void(const QString &path)> prepare;  // the file is `before` when this runs
        How how;
        qint64 sizeLimit;
    } cases[] = {
        {"read-only file", [](const QString &path) { ::chmod(QFile::encodeName(path).constData(), 0444); },
         InProcess, 0},
        {"missing file", [](const QString &path) { QFile::remove(path); }, InProcess, 0},
        {"folder removed", [](const QString &path) { QDir(QFileInfo(path).path()).removeRecursively(); },
         InProcess, 0},
        {"a folder at the path",
         [](const QString &path) {
             QFile::remove(path);
             QDir().mkdir(path);
         },
         InProcess, 0},
        {"full disk (file size limit)", [](const QString &) {}, Child, 4096},
        {"full disk while saving in place (file size limit)", [](const QString &) {}, ChildInReadOnlyFolder, 4096},
    };

    // QTemporaryDir makes its folder 0700, so this lets a child running as nobody reach the
    // numbered folders inside.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    // Each case gets its own numbered folder, so what one case leaves cannot affect the next.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = m_dir.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString path = folder + "/test.ini";
        writeFile(before, QString::number(n) + "/test.ini");
        // World-writable so the child, even as nobody, may open the file for writing; only the
        // size limit then makes it fail.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        c.prepare(path);
        // The state after prepare is recorded so the checks below can expect it unchanged.
        const bool existed = QFileInfo(path).isFile();
        const bool folderExisted = QFileInfo::exists(folder);
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        bool saved = true;
        QString reason;
        if (c.how == InProcess) {
            SaveFailure failure;
            saved = Profile::writeStrings(path, {{"General", "RomDir", longValue}, {"General", "Added", "1"}},
                                          &failure);
            reason = englishReason(failure);
        } else {
            // The Child case needs a 0777 folder so nobody may create the temporary file; 0555
            // forces the save in place.
            const FolderMode mode(folder, c.how == ChildInReadOnlyFolder ? 0555 : 0777);
            const ChildSave child = saveInChild(path, {"RomDir=" + longValue, "Added=1"}, c.sizeLimit);
            // The writer is expected to exit with code 1 on a failed save.
            EXPECT_EQ(child.exitCode, 1);
            saved = child.exitCode == 0;
            reason = child.reason;
        }
        EXPECT_FALSE(saved);
        EXPECT_FALSE(reason.isEmpty());
        // Only where a file remained is it compared; in the other cases the entry checks below
        // still apply.
        if (existed)
            EXPECT_EQ(readFile(path), before);
        // The folder's entries must be exactly those seen before the save, so nothing stray is
        // left behind.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
        EXPECT_EQ(QFileInfo::exists(folder), folderExisted);
    }
}

// Even root may not change an immutable file.
TEST_F(ProfileTest, ImmutableFileStaysUntouched)
{
    const QByteArray before = "[General]\r\nKey=old\r\n";
    const QString path = writeFile(before);
    // The descriptor is used only for the attribute ioctls, so read-only access is enough.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Sets the saved flags back and closes the descriptor at scope end, so the file can be removed
    // with the temporary folder.
    struct Flags
    {
        int fd;
        int flags = 0;
        bool set = false;
        // Flags are written back only when set is true, that is, only after the immutable bit was
        // actually added.
        ~Flags()
        {
            if (set)
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            ::close(fd);
        }
    } flags{fd};
    // File systems without these attributes make the test skip instead of fail.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags.flags) != 0)
        GTEST_SKIP() << "the file system of " << m_dir.path().toStdString()
                     << " has no file attributes: " << std::strerror(errno);
    // Adds the immutable bit to the flags the file already has, so the other bits stay as they
    // were.
    int immutable = flags.flags | FS_IMMUTABLE_FL;
    if (::ioctl(fd, FS_IOC_SETFLAGS, &immutable) != 0) {
        // EPERM means the process lacks the capability to set the bit.
        if (errno == EPERM)
            GTEST_SKIP() << "setting the immutable attribute needs root (CAP_LINUX_IMMUTABLE)";
        GTEST_SKIP() << "the file system of " << m_dir.path().toStdString()
                     << " does not support the immutable attribute: " << std::strerror(errno);
    }
    flags.set = true;

    SaveFailure reason;
    // Both a replace and a new section must fail on an immutable file.
    EXPECT_FALSE(Profile::writeStrings(path, {{"General", "Key", "new"}, {"Other", "Key", "new"}}, &reason));
    EXPECT_FALSE(englishReason(reason).isEmpty());
    EXPECT_EQ(readFile(path), before);
    // A failed save leaves no temporary file either.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
}

// A real full disk, on a small tmpfs, both for the usual save and for the save in place.
TEST_F(ProfileTest, FullDiskLeavesTheOldBytes)
{
    const QString disk = m_dir.filePath("disk");
    // The disk is unmounted when small goes out of scope; the test skips when mounting failed.
    const SmallDisk small(disk);
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << small.error()
                     << "); the file size limit cases stand in for a full disk";
    // Lets the nobody child used below reach the disk folder inside the 0700 temporary folder.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);

    const QString folder = disk + "/program";
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/test.ini";
    // One page now, two after the save.
    const QByteArray before = "[General]\r\nRomDir=/roms\r\n" + QByteArray(4000, ';') + "\r\n";
    // before is 11 + 14 + 4000 + 2 = 4027 bytes; with 500 r's in place of "/roms" it becomes 4027
    // - 5 + 500 = 4522 bytes, past one 4096-byte page.
    writeFile(before, "disk/program/test.ini");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    {
        // Writes 4096-byte pages until one comes back short, which fills the disk. Unbuffered
        // makes each write reach the file system at once, so the failing write is the one that
        // stops the loop.
        QFile filler(disk + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
    }

    SaveFailure reason;
    EXPECT_FALSE(Profile::writeStrings(path, {{"General", "RomDir", QString(500, QLatin1Char('r'))}}, &reason));
    // The reason is the system's text for ENOSPC.
    EXPECT_EQ(englishReason(reason), "No space left on device");
    EXPECT_EQ(readFile(path), before);

    {
        // The read-only folder makes the child save in place, which also fails for lack of space;
        // the folder is unlocked again at the closing brace.
        const FolderMode mode(folder, 0555);
        const ChildSave child = saveInChild(path, {"RomDir=" + QString(500, QLatin1Char('r'))});
        EXPECT_EQ(child.exitCode, 1);
        EXPECT_EQ(child.reason, "No space left on device");
    }
    // Even the in-place attempt must leave the original bytes.
    EXPECT_EQ(readFile(path), before);
    // Neither attempt leaves a temporary or partial file beside the original.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"test.ini"});
}

// A writable file in a folder that refuses new files is saved in place: same file, new bytes,
// cut to the new length when it shrinks, and no stray file.
TEST_F(ProfileTest, FileInAReadOnlyFolderIsSavedInPlace)
{
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("locked"));
    const QString path = writeFile("[General]\r\nRomDir=/roms\r\nLanguage=English\r\n", "locked/test.ini");
    // World-writable so the writer can open it, even as nobody.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    const ino_t inode = inodeOf(path);
    // The folder stays locked until the end of the test, covering both steps.
    const FolderMode mode(m_dir.filePath("locked"), 0555);

    const struct
    {
        const char *what;
        QStringList pairs;
        QByteArray after;
    } steps[] = {
        {"grows", {"RomDir=/home/someone/Atari 2600/roms", "Added=1"},
         "[General]\r\nRomDir=/home/someone/Atari 2600/roms\r\nLanguage=English\r\nAdded=1\r\n"},
        {"shrinks", {"RomDir=/r", "Language="}, "[General]\r\nRomDir=/r\r\nLanguage=\r\nAdded=1\r\n"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        // Each step is one batch in the child, which must save in place because the folder refuses
        // new files.
        const ChildSave child = saveInChild(path, step.pairs);
        EXPECT_EQ(child.exitCode, 0) << child.reason.toStdString();
        // The shrink step's exact bytes also show that the file was cut to its new length and no
        // old bytes remain at the end.
        EXPECT_EQ(readFile(path), step.after);
        // The same inode after each step shows the file was rewritten, never replaced.
        EXPECT_EQ(inodeOf(path), inode);
        // No temporary or backup file appears in the locked folder.
        EXPECT_EQ(QDir(m_dir.filePath("locked")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"test.ini"});
    }
}

} // namespace
