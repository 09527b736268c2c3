#include "platform/Profile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>
#include <vector>

namespace Profile {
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
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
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

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Offsets into the file's bytes; [start, contentEnd) is the text, [contentEnd, end) the line end.
struct Line
{
    qsizetype start;
    qsizetype contentEnd;
    qsizetype end;
};

std::vector<Line> splitLines(const QByteArray &data)
{
    std::vector<Line> lines;
    qsizetype pos = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < data.size()) {
        qsizetype stop = pos;
        while (stop < data.size() && data[stop] != '\n' && data[stop] != '\r')
            ++stop;
        qsizetype next = stop;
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
QByteArray lineEnding(const QByteArray &data, const std::vector<Line> &lines)
{
    for (const Line &line : lines) {
        if (line.end > line.contentEnd)
            return data.mid(line.contentEnd, line.end - line.contentEnd);
    }
    return "\n";
}

struct Trimmed
{
    qsizetype begin;
    qsizetype end;
};

Trimmed trim(const QByteArray &data, qsizetype begin, qsizetype end)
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
    QString name;
    qsizetype equals = -1;  // Key: offset of '='
    Trimmed value{0, 0};    // Key: the value with white space trimmed
};

Parsed parse(const QByteArray &data, const Line &line)
{
    Parsed result;
    const Trimmed text = trim(data, line.start, line.contentEnd);
    if (text.begin == text.end || data[text.begin] == ';')
        return result;
    if (data[text.begin] == '[') {
        const QByteArrayView view(data.constData() + text.begin, text.end - text.begin);
        const qsizetype close = view.lastIndexOf(']');
        if (close > 0) {
            const Trimmed name = trim(data, text.begin + 1, text.begin + close);
            result.kind = Kind::Section;
            result.name = decode(QByteArrayView(data.constData() + name.begin, name.end - name.begin));
            return result;
        }
    }
    // Only within the line: searching on through the rest of the file made every line
    // without '=' cost the whole file.
    const qsizetype inLine = QByteArrayView(data.constData() + text.begin, text.end - text.begin).indexOf('=');
    if (inLine < 0)
        return result;
    const qsizetype equals = text.begin + inLine;
    const Trimmed name = trim(data, text.begin, equals);
    result.kind = Kind::Key;
    result.name = decode(QByteArrayView(data.constData() + name.begin, name.end - name.begin));
    result.equals = equals;
    result.value = trim(data, equals + 1, text.end);
    return result;
}

struct Location
{
    std::optional<std::size_t> section;  // index of the first matching section line
    std::optional<std::size_t> key;      // index of the first matching key line in it
    std::size_t lastKey = 0;             // last key line of the section (or its header)
    Parsed keyLine;
};

Location locate(const QByteArray &data, const std::vector<Line> &lines, const QString &section,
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
        where.lastKey = i;
        if (!where.key && sameName(parsed.name, key)) {
            where.key = i;
            where.keyLine = parsed;
        }
    }
    return where;
}

std::optional<QByteArray> readFile(const QString &file)
{
    QFile in(file);
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return in.readAll();
}

std::optional<QByteArray> rawValue(const QString &file, const QString &section, const QString &key)
{
    const std::optional<QByteArray> data = readFile(file);
    if (!data)
        return std::nullopt;
    const std::vector<Line> lines = splitLines(*data);
    const Location where = locate(*data, lines, section, key);
    if (!where.key)
        return std::nullopt;
    Trimmed value = where.keyLine.value;
    if (value.end - value.begin >= 2) {
        const char first = (*data)[value.begin];
        if ((first == '"' || first == '\'') && (*data)[value.end - 1] == first) {
            ++value.begin;
            --value.end;
        }
    }
    return data->mid(value.begin, value.end - value.begin);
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

bool isReadOnly(const QString &file)
{
    const QFileInfo info(file);
    // No write bit at all is the read-only attribute here; it holds even for root, as on Windows.
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !info.isWritable() || !(info.permissions() & writeBits);
}

bool replaceFile(const QString &file, const QByteArray &data)
{
    QSaveFile out(file);
    // A folder that refuses new files would block the temporary file; the file itself may
    // still be writable, so rewrite it in place then.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(data) != data.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

QString getString(const QString &file, const QString &section, const QString &key,
                  const QString &defaultValue, int size)
{
    const std::optional<QByteArray> raw = rawValue(file, section, key);
    return cut(raw ? decode(*raw) : defaultValue, size);
}

int getInt(const QString &file, const QString &section, const QString &key, int defaultValue)
{
    const std::optional<QByteArray> raw = rawValue(file, section, key);
    if (!raw || raw->isEmpty())
        return defaultValue;
    const QByteArray &text = *raw;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    quint32 number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = number * 10 + quint32(text[i] - '0');
    // 32-bit wrap-around, as the classic function gives for out-of-range digits.
    return int(negative ? 0u - number : number);
}

bool writeString(const QString &file, const QString &section, const QString &key,
                 const QString &value)
{
    // A line break cannot be held in one INI line; storing it would plant other keys.
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    const std::optional<QByteArray> read = readFile(file);
    if (!read || isReadOnly(file))
        return false;
    const QByteArray &data = *read;
    const std::vector<Line> lines = splitLines(data);
    const QByteArray eol = lineEnding(data, lines);
    const Location where = locate(data, lines, section, key);

    QByteArray updated;
    if (where.key) {
        const Line &line = lines[*where.key];
        const Parsed &parsed = where.keyLine;
        // Keep the name as spelled in the file and the spacing around '=' when there is a value.
        const qsizetype keepTo = value.isEmpty() ? parsed.equals + 1 : parsed.value.begin;
        updated = data.left(keepTo) + value.toUtf8() + data.mid(line.contentEnd);
    } else if (where.section) {
        const Line &anchor = lines[where.lastKey];
        updated = data.left(anchor.contentEnd) + eol + key.toUtf8() + '=' + value.toUtf8()
                + data.mid(anchor.contentEnd);
    } else {
        const QByteArray entry = '[' + section.toUtf8() + ']' + eol + key.toUtf8() + '=' + value.toUtf8();
        const bool endsOpen = !lines.empty() && lines.back().end == lines.back().contentEnd;
        // A file without a final line end keeps it that way.
        updated = endsOpen ? data + eol + entry : data + entry + eol;
    }
    if (updated == data)
        return true;
    return replaceFile(file, updated);
}

} // namespace Profile
