#include "platform/Profile.h"
#include "support/TestBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class ProfileTest : public ::testing::Test
{
protected:
    QString writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("test.ini"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir m_dir;
};

using testbytes::utf16;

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
    return QByteArray(text, qsizetype(N - 1));
}

struct ReadCase
{
    const char *what;
    QByteArray text;
    const char *section;
    const char *key;
    QString expected;
    QString defaultValue = QStringLiteral("<default>");
};

TEST_F(ProfileTest, ReadsTrickyTexts)
{
    const QString longValue(300, QLatin1Char('x'));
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
        {"';' key in a commented section", ";[General]\n;k=1\n[General]\n;k=2\n", "General", ";k", "2"},
        {"equals in value", "[General]\nKey=a=b\n", "General", "Key", "a=b"},
        {"empty value", "[General]\nKey=\n", "General", "Key", ""},
        {"line without equals", "[General]\nKey\nKey=2\n", "General", "Key", "2"},
        {"bracket inside section name", "[a]b] trailing\nKey=1\n", "a]b", "Key", "1"},
        {"CR line ends", "[General]\rA=1\rKey=2\r", "General", "Key", "2"},
        {"CRLF line ends", "[General]\r\nA=1\r\nKey=2\r\n", "General", "Key", "2"},
        {"mixed line ends", "[General]\r\nA=1\nB=2\rKey=3", "General", "Key", "3"},
        {"byte-order mark", "\xEF\xBB\xBF[General]\nKey=1\n", "General", "Key", "1"},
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
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(c.text);
        EXPECT_EQ(Profile::getString(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                     c.defaultValue),
                  c.expected);
    }
}

TEST_F(ProfileTest, MissingFileOrFolderGivesTheDefaultCutToSize)
{
    const QString longDefault(300, QLatin1Char('d'));
    EXPECT_EQ(Profile::getString(m_dir.filePath("missing.ini"), "General", "Key", longDefault),
              longDefault.left(254));
    EXPECT_EQ(Profile::getString(m_dir.path(), "General", "Key", "d"), "d");
    EXPECT_EQ(Profile::getString(m_dir.filePath("missing.ini"), "General", "Key", "dflt   "), "dflt");
    const QString path = writeFile("[General]\nKey=abcdef\n");
    EXPECT_EQ(Profile::getString(path, "General", "Key", "", 4), "abc");
    EXPECT_EQ(Profile::getString(path, "General", "Key", "", 1), "");
}

TEST_F(ProfileTest, ReadsLeadingIntegers)
{
    const struct
    {
        QByteArray value;
        int expected;
    } cases[] = {
        {"12abc", 12}, {"-7", -7}, {"+3", 3}, {"  42  ", 42}, {"\"15\"", 15},
        {"abc", 0},    {"-", 0},   {"", 7}, // an empty value counts as missing
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.constData());
        const QString path = writeFile("[General]\nKey=" + c.value + "\n");
        EXPECT_EQ(Profile::getInt(path, "General", "Key", 7), c.expected);
    }
    const QString path = writeFile("[General]\n");
    EXPECT_EQ(Profile::getInt(path, "General", "Key", 7), 7);
    const QString padded = writeFile("[General]\nKey=42\n", "padded.ini");
    EXPECT_EQ(Profile::getInt(padded, " General\t", "\x1AKey ", 7), 42);
    EXPECT_EQ(Profile::getInt(m_dir.filePath("missing.ini"), "General", "Key", -1), -1);
}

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
    const QString loneSurrogate = QStringLiteral("Junk=") + QChar(0xDC00) + QStringLiteral("\r\n");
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
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(c.before);
        EXPECT_TRUE(Profile::writeString(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                         QString::fromUtf8(c.value)));
        EXPECT_EQ(readFile(path), c.after);
        EXPECT_EQ(Profile::getString(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key), "?"),
                  QString::fromUtf8(c.value));
    }
}

TEST_F(ProfileTest, MissingFileIsNeverCreated)
{
    const QString path = m_dir.filePath("missing.ini");
    EXPECT_FALSE(Profile::writeString(path, "General", "Key", "v"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(Profile::writeString(m_dir.path(), "General", "Key", "v"));
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(ProfileTest, ReadOnlyFileStaysUntouched)
{
    const QByteArray before = "[General]\r\nKey=old\r\n";
    const QString path = writeFile(before);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    EXPECT_FALSE(Profile::writeString(path, "General", "Key", "new"));
    EXPECT_FALSE(Profile::writeString(path, "Other", "Key", "new"));
    EXPECT_EQ(readFile(path), before);
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"test.ini"}); // no stray temporary
}

TEST_F(ProfileTest, WriteKeepsPermissionsAndLeavesNoTemporary)
{
    const QString path = writeFile("[General]\nKey=old\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    EXPECT_TRUE(Profile::writeString(path, "General", "Key", "new"));
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
}

TEST_F(ProfileTest, FileInReadOnlyFolderIsRewrittenInPlace)
{
    QDir(m_dir.path()).mkdir("locked");
    const QString path = writeFile("[General]\nKey=old\n", "locked/test.ini");
    const QByteArray folder = QFile::encodeName(m_dir.filePath("locked"));
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    EXPECT_TRUE(Profile::writeString(path, "General", "Key", "new"));
    ::chmod(folder.constData(), 0755);
    EXPECT_EQ(readFile(path), "[General]\nKey=new\n");
}

TEST_F(ProfileTest, LineBreaksCannotPlantKeys)
{
    const QByteArray before = "[General]\nKey=old\n";
    const QString path = writeFile(before);
    EXPECT_FALSE(Profile::writeString(path, "General", "Key", "x\n[General]\nOther=1"));
    EXPECT_FALSE(Profile::writeString(path, "General", "Key\r", "x"));
    EXPECT_FALSE(Profile::writeString(path, "Gen\neral", "Key", "x"));
    EXPECT_EQ(readFile(path), before);
}

} // namespace
