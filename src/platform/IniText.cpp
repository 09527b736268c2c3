#include "platform/IniText.h"

#include <QStringDecoder>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace IniText {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes map to the
// C1 controls, as Windows itself does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decode(QByteArrayView bytes)
{
    // Each piece is a name or value from the middle of the file: a byte-order mark there is
    // text (the one at the start of the file is skipped before parsing).
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Files written on Windows carry their values in the ANSI code page.
    text.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

// The file's text is parsed as code units: bytes in an 8-bit file, 16-bit units in a UTF-16 one.
template <typename Unit>
using Text = std::basic_string_view<Unit>;

template <typename Unit>
using Buffer = std::basic_string<Unit>;

QString toQString(Text<char> units)
{
    return decode(QByteArrayView(units.data(), qsizetype(units.size())));
}

QString toQString(Text<char16_t> units)
{
    return QStringView(units.data(), qsizetype(units.size())).toString();
}

// New text goes into 8-bit files as UTF-8.
void append(Buffer<char> &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), std::size_t(utf8.size()));
}

void append(Buffer<char16_t> &out, const QString &text)
{
    out.append(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

bool sameName(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return false;
    }
    return true;
}

// 0x1A is the DOS end-of-file mark that files copied from old media carry.
template <typename Unit>
bool isBlank(Unit c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0x1A;
}

// A section or key name as the caller gave it, with the blanks around it gone.
QString nameOf(const QString &given)
{
    qsizetype begin = 0;
    qsizetype end = given.size();
    while (begin < end && isBlank(given[begin].unicode()))
        ++begin;
    while (end > begin && isBlank(given[end - 1].unicode()))
        --end;
    return given.mid(begin, end - begin);
}

QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1].unicode()))
        --end;
    return text.left(end);
}

// Offsets into the file's units; [start, contentEnd) is the text, [contentEnd, end) the line end.
struct Line
{
    std::size_t start;
    std::size_t contentEnd;
    std::size_t end;
};

template <typename Unit>
std::vector<Line> splitLines(Text<Unit> data, std::size_t pos)
{
    std::vector<Line> lines;
    while (pos < data.size()) {
        std::size_t stop = pos;
        while (stop < data.size() && data[stop] != '\n' && data[stop] != '\r')
            ++stop;
        std::size_t next = stop;
        if (next < data.size()) {
            if (data[next] == '\r' && next + 1 < data.size() && data[next + 1] == '\n')
                next += 2;
            else
                next += 1;
        }
        lines.push_back({pos, stop, next});
        pos = next;
    }
    return lines;
}

// The file's own line ending, taken from its first line end; LF for a file that has none.
template <typename Unit>
Buffer<Unit> lineEnding(Text<Unit> data, const std::vector<Line> &lines)
{
    for (const Line &line : lines) {
        if (line.end > line.contentEnd)
            return Buffer<Unit>(data.substr(line.contentEnd, line.end - line.contentEnd));
    }
    return Buffer<Unit>(1, Unit('\n'));
}

struct Trimmed
{
    std::size_t begin;
    std::size_t end;
};

template <typename Unit>
Trimmed trim(Text<Unit> data, std::size_t begin, std::size_t end)
{
    while (begin < end && isBlank(data[begin]))
        ++begin;
    while (end > begin && isBlank(data[end - 1]))
        --end;
    return {begin, end};
}

enum class Kind { Other, Section, Key };

struct Parsed
{
    Kind kind = Kind::Other;
    bool comment = false;  // Key: the line starts with ';'
    QString name;
    std::size_t equals = 0;  // Key: offset of '='
    Trimmed value{0, 0};     // Key: the value up to a NUL, blanks trimmed
};

template <typename Unit>
Parsed parse(Text<Unit> data, const Line &line)
{
    Parsed result;
    const Trimmed text = trim(data, line.start, line.contentEnd);
    if (text.begin == text.end)
        return result;
    const Text<Unit> content = data.substr(text.begin, text.end - text.begin);
    if (data[text.begin] == '[') {
        const std::size_t close = content.rfind(Unit(']'));
        if (close != Text<Unit>::npos && close > 0) {
            const Trimmed name = trim(data, text.begin + 1, text.begin + close);
            result.kind = Kind::Section;
            result.name = toQString(data.substr(name.begin, name.end - name.begin));
            return result;
        }
    }
    // Only within the line: searching on through the rest of the file made every line
    // without '=' cost the whole file.
    const std::size_t inLine = content.find(Unit('='));
    if (inLine == Text<Unit>::npos)
        return result;
    const std::size_t equals = text.begin + inLine;
    const Trimmed name = trim(data, text.begin, equals);
    result.kind = Kind::Key;
    // A comment to a listing of keys, but a direct read or write of ";name" finds it.
    result.comment = data[text.begin] == ';';
    result.name = toQString(data.substr(name.begin, name.end - name.begin));
    result.equals = equals;
    // A NUL ends the value, as it ends a C string.
    const std::size_t nul = data.substr(equals + 1, text.end - equals - 1).find(Unit(0));
    result.value = trim(data, equals + 1, nul == Text<Unit>::npos ? text.end : equals + 1 + nul);
    return result;
}

struct Location
{
    std::optional<std::size_t> section;  // index of the first matching section line
    std::optional<std::size_t> key;      // index of the first matching key line in it
    std::size_t lastKey = 0;             // last key line of the section (or its header)
    Parsed keyLine;
};

template <typename Unit>
Location locate(Text<Unit> data, const std::vector<Line> &lines, const QString &section,
                const QString &key)
{
    Location where;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Parsed parsed = parse(data, lines[i]);
        if (!where.section) {
            if (parsed.kind == Kind::Section && sameName(parsed.name, section)) {
                where.section = i;
                where.lastKey = i;
            }
            continue;
        }
        if (parsed.kind == Kind::Section)
            break;
        if (parsed.kind != Kind::Key)
            continue;
        if (!parsed.comment)
            where.lastKey = i;
        if (!where.key && sameName(parsed.name, key)) {
            where.key = i;
            where.keyLine = parsed;
        }
    }
    return where;
}

// A settings file as read: its bytes and, for a file that starts with a UTF-16 byte-order
// mark (as Notepad's "Unicode" saves it), its text as 16-bit units.
struct Contents
{
    QByteArray bytes;
    bool utf16 = false;
    bool bigEndian = false;
    Buffer<char16_t> units;  // UTF-16 only: the units after the mark; an odd last byte is no unit

    Text<char> narrow() const
    {
        return Text<char>(bytes.constData(), std::size_t(bytes.size()));
    }
    // Where the text of an 8-bit file starts: after a UTF-8 byte-order mark.
    std::size_t narrowStart() const { return bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0; }
};

constexpr qsizetype kMarkSize = 2;

Contents contentsOf(QByteArray bytes)
{
    Contents contents;
    contents.bytes = std::move(bytes);
    const QByteArray &data = contents.bytes;
    contents.utf16 = data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF");
    if (!contents.utf16)
        return contents;
    contents.bigEndian = data.startsWith("\xFE\xFF");
    const qsizetype count = (data.size() - kMarkSize) / 2;
    contents.units.resize(std::size_t(count));
    const auto *bytes16 = reinterpret_cast<const unsigned char *>(data.constData()) + kMarkSize;
    for (qsizetype i = 0; i < count; ++i) {
        const unsigned first = bytes16[2 * i];
        const unsigned second = bytes16[2 * i + 1];
        contents.units[std::size_t(i)] =
            char16_t(contents.bigEndian ? first << 8 | second : second << 8 | first);
    }
    return contents;
}

// The file's bytes with its text replaced: same mark, same byte order, and an odd last byte
// kept at the end.
QByteArray utf16Bytes(const Contents &contents, const Buffer<char16_t> &units)
{
    QByteArray out = contents.bytes.left(kMarkSize);
    out.reserve(kMarkSize + qsizetype(units.size()) * 2 + 1);
    for (const char16_t unit : units) {
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        out.append(contents.bigEndian ? high : low);
        out.append(contents.bigEndian ? low : high);
    }
    if ((contents.bytes.size() - kMarkSize) % 2 != 0)
        out.append(contents.bytes.back());
    return out;
}

template <typename Unit>
QString unquotedValue(Text<Unit> data, const Parsed &keyLine)
{
    Trimmed value = keyLine.value;
    if (value.end - value.begin >= 2) {
        const Unit first = data[value.begin];
        if ((first == '"' || first == '\'') && data[value.end - 1] == first) {
            ++value.begin;
            --value.end;
        }
    }
    return toQString(data.substr(value.begin, value.end - value.begin));
}

template <typename Unit>
std::optional<QString> valueIn(Text<Unit> data, std::size_t start, const QString &section,
                               const QString &key)
{
    const std::vector<Line> lines = splitLines(data, start);
    const Location where = locate(data, lines, section, key);
    if (!where.key)
        return std::nullopt;
    return unquotedValue(data, where.keyLine);
}

// Many keys of one file: the lines are parsed once, then each key found as valueIn finds it.
template <typename Unit>
QList<std::optional<QString>> valuesIn(Text<Unit> data, std::size_t start, const QList<Read> &reads)
{
    std::vector<Parsed> parsed;
    for (const Line &line : splitLines(data, start)) {
        Parsed p = parse(data, line);
        if (p.kind == Kind::Section || p.kind == Kind::Key)
            parsed.push_back(std::move(p));
    }
    QList<std::optional<QString>> values;
    for (const Read &read : reads) {
        const QString section = nameOf(read.section);
        const QString key = nameOf(read.key);
        std::optional<QString> value;
        bool inSection = false;
        for (const Parsed &p : parsed) {
            if (p.kind == Kind::Section) {
                if (inSection)
                    break;
                inSection = sameName(p.name, section);
            } else if (inSection && sameName(p.name, key)) {
                value = unquotedValue(data, p);
                break;
            }
        }
        values.append(value);
    }
    return values;
}

QString cut(QString text, int size)
{
    const qsizetype limit = qMax(size - 1, 0);
    if (text.size() > limit) {
        qsizetype keep = limit;
        // Never leave half of a surrogate pair behind.
        if (keep > 0 && text[keep - 1].isHighSurrogate())
            --keep;
        text.truncate(keep);
    }
    return text;
}

// The text with section/key set to value; new text in the file's own encoding and line ending.
template <typename Unit>
Buffer<Unit> edited(Text<Unit> data, std::size_t start, const QString &section, const QString &key,
                    const QString &value)
{
    const std::vector<Line> lines = splitLines(data, start);
    const Buffer<Unit> eol = lineEnding(data, lines);
    const Location where = locate(data, lines, section, key);

    Buffer<Unit> updated;
    updated.reserve(data.size() + std::size_t(section.size() + key.size() + value.size()) * 4 + 16);
    if (where.key) {
        const Line &line = lines[*where.key];
        const Parsed &parsed = where.keyLine;
        // Keep the name as spelled in the file and the spacing around '=' when there is a value.
        const std::size_t keepTo = value.isEmpty() ? parsed.equals + 1 : parsed.value.begin;
        updated.append(data.substr(0, keepTo));
        append(updated, value);
        updated.append(data.substr(line.contentEnd));
    } else if (where.section) {
        const Line &anchor = lines[where.lastKey];
        updated.append(data.substr(0, anchor.contentEnd));
        updated.append(eol);
        append(updated, key);
        updated.push_back(Unit('='));
        append(updated, value);
        updated.append(data.substr(anchor.contentEnd));
    } else {
        updated.append(data);
        const bool endsOpen = !lines.empty() && lines.back().end == lines.back().contentEnd;
        // A file without a final line end keeps it that way.
        if (endsOpen)
            updated.append(eol);
        updated.push_back(Unit('['));
        append(updated, section);
        updated.push_back(Unit(']'));
        updated.append(eol);
        append(updated, key);
        updated.push_back(Unit('='));
        append(updated, value);
        if (!endsOpen)
            updated.append(eol);
    }
    return updated;
}
bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The contents with every write applied in order, as writes one by one would leave them.
QByteArray editedBytes(const Contents &contents, const QList<Write> &writes)
{
    if (contents.utf16) {
        Buffer<char16_t> units = contents.units;
        for (const Write &w : writes)
            units = edited(Text<char16_t>(units), 0, nameOf(w.section), nameOf(w.key), w.value);
        return utf16Bytes(contents, units);
    }
    Contents current = contents;
    for (const Write &w : writes) {
        const Buffer<char> bytes =
            edited(current.narrow(), current.narrowStart(), nameOf(w.section), nameOf(w.key), w.value);
        current.bytes = QByteArray(bytes.data(), qsizetype(bytes.size()));
    }
    return current.bytes;
}

} // namespace

std::optional<QString> value(const QByteArray &bytes, const QString &section, const QString &key)
{
    const Contents contents = contentsOf(bytes);
    if (contents.utf16)
        return valueIn(Text<char16_t>(contents.units), 0, nameOf(section), nameOf(key));
    return valueIn(contents.narrow(), contents.narrowStart(), nameOf(section), nameOf(key));
}

QList<std::optional<QString>> values(const QByteArray &bytes, const QList<Read> &reads)
{
    const Contents contents = contentsOf(bytes);
    if (contents.utf16)
        return valuesIn(Text<char16_t>(contents.units), 0, reads);
    return valuesIn(contents.narrow(), contents.narrowStart(), reads);
}

QString stringOf(const std::optional<QString> &found, const QString &defaultValue, int size)
{
    return cut(found ? *found : withoutTrailingBlanks(defaultValue), size);
}

int intOf(const std::optional<QString> &found, int defaultValue)
{
    if (!found || found->isEmpty())
        return defaultValue;
    const QString &text = *found;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    quint32 number = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        number = number * 10 + quint32(text[i].unicode() - u'0');
    // 32-bit wrap-around, as the classic function gives for out-of-range digits.
    return int(negative ? 0u - number : number);
}

QString reason(const Refused &refused)
{
    return QStringLiteral("[%1] %2: a line break cannot be stored").arg(refused.section, refused.key);
}

QList<Write> acceptedWrites(const QList<Write> &writes, std::optional<Refused> *refused)
{
    // A line break cannot be held in one INI line; storing it would plant other keys.
    QList<Write> accepted;
    for (const Write &w : writes) {
        if (hasLineBreak(w.section) || hasLineBreak(w.key) || hasLineBreak(w.value)) {
            if (refused && !*refused)
                *refused = Refused{nameOf(w.section).left(40), nameOf(w.key).left(40)};
            continue;
        }
        // A read ends the value at a NUL; storing the rest would keep what no read returns.
        const qsizetype nul = w.value.indexOf(QChar(0));
        accepted.append(nul < 0 ? w : Write{w.section, w.key, w.value.left(nul)});
    }
    return accepted;
}

QByteArray edited(const QByteArray &bytes, const QList<Write> &writes)
{
    return editedBytes(contentsOf(bytes), acceptedWrites(writes, nullptr));
}

} // namespace IniText
