#include "platform/Profile.h"

#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The settings file as read: its bytes and, for a file that starts with a UTF-16 byte-order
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

std::optional<Contents> readFile(const QString &file)
{
    QFile in(file);
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return contentsOf(in.readAll());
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

std::optional<QString> rawValue(const QString &file, const QString &section, const QString &key)
{
    const std::optional<Contents> contents = readFile(file);
    if (!contents)
        return std::nullopt;
    if (contents->utf16)
        return valueIn(Text<char16_t>(contents->units), 0, section, key);
    return valueIn(contents->narrow(), contents->narrowStart(), section, key);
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

// strerror's text in English whatever the locale, as the reasons are.
QString errnoText(int error)
{
    if (error == ENOENT)
        return QStringLiteral("the file does not exist");
    const char *text = ::strerrordesc_np(error);
    return text ? QString::fromLatin1(text) : QStringLiteral("error %1").arg(error);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The settings file opened and locked for one save; the lock goes with the descriptor.
struct LockedFile
{
    int fd = -1;
    struct stat info{};

    LockedFile() = default;
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;
    ~LockedFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool lockFile(const QByteArray &path, LockedFile &locked, QString &reason)
{
    // Another save may rename a new file over the path while this one waits for the lock;
    // the lock on the old file then guards nothing, so take it again on the new one. No limit:
    // each retry means another save finished, and a busy writer can win many in a row.
    for (;;) {
        // O_NONBLOCK: a FIFO at the path must not hang the save.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            reason = errnoText(errno);
            return false;
        }
        if (locked.fd >= 0)
            ::close(locked.fd);
        locked.fd = fd;
        if (::fstat(fd, &locked.info) != 0) {
            reason = errnoText(errno);
            return false;
        }
        if (!S_ISREG(locked.info.st_mode)) {
            reason = QStringLiteral("not a file");
            return false;
        }
        int result;
        do
            result = ::flock(fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        // A file system without locks (some network shares) still gets its settings saved.
        if (result != 0)
            return true;
        struct stat named{};
        if (::stat(path.constData(), &named) != 0) {
            reason = errnoText(errno);
            return false;
        }
        if (sameFile(named, locked.info))
            return true;
    }
}

std::optional<QByteArray> readAll(int fd, QString &reason)
{
    QByteArray data;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0)
            return data;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = errnoText(errno);
            return std::nullopt;
        }
        data.append(chunk, qsizetype(got));
    }
}

// Why this user may not save the file, or nothing.
std::optional<QString> whyNotWritable(const QByteArray &path, const struct stat &info)
{
    // No write bit at all is the read-only attribute here; it holds even for root, as on Windows.
    if (!(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return QStringLiteral("the file is read-only");
    // Also catches an immutable file, which even root may not change.
    if (::access(path.constData(), W_OK) != 0)
        return errnoText(errno);
    return std::nullopt;
}

bool writeAllAt(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t put = ::pwrite(fd, data.constData() + done, std::size_t(data.size() - done), done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put == 0)
            errno = EIO;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// For a writable file in a folder that refuses the temporary file. The space is taken before
// any byte changes, so a full disk leaves the old file; only a crash midway can mix the two.
bool rewriteInPlace(const QByteArray &path, const struct stat &locked, const QByteArray &data,
                    QString &reason)
{
    // No O_TRUNC: the old bytes stay until the new ones are known to fit.
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = errnoText(errno);
        return false;
    }
    auto fail = [&](int error) {
        reason = errnoText(error);
        ::close(fd);
        return false;
    };
    struct stat opened{};
    if (::fstat(fd, &opened) != 0)
        return fail(errno);
    if (!sameFile(opened, locked)) {
        ::close(fd);
        reason = QStringLiteral("the file was replaced during the save");
        return false;
    }
    if (!data.isEmpty()) {
        const int allocated = ::posix_fallocate(fd, 0, off_t(data.size()));
        if (allocated != 0) {
            // A partly done allocation can leave the file longer; give it back its length.
            struct stat now{};
            // Nothing more can be done when this fails too: the old bytes are still there.
            if (::fstat(fd, &now) == 0 && now.st_size != opened.st_size && ::ftruncate(fd, opened.st_size) != 0)
                qWarning("could not give %s back its length", path.constData());
            return fail(allocated);
        }
    }
    if (!writeAllAt(fd, data))
        return fail(errno);
    if (::ftruncate(fd, off_t(data.size())) != 0)
        return fail(errno);
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        reason = errnoText(errno);
        return false;
    }
    return true;
}

bool folderRefusesNewFiles(const QString &file)
{
    // QSaveFile puts its temporary file beside the link's target.
    const QFileInfo target(QFileInfo(file).canonicalFilePath());
    return ::access(QFile::encodeName(target.absolutePath()).constData(), W_OK | X_OK) != 0;
}

bool replaceFile(const QString &file, const LockedFile &locked, const QByteArray &data,
                 QString &reason)
{
    QSaveFile out(file);
    // Unbuffered: commit() ignores a failed flush of the buffer and renames the short
    // temporary file over the settings, so a full disk must fail here, in write().
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (folderRefusesNewFiles(file))
            return rewriteInPlace(QFile::encodeName(file), locked.info, data, reason);
        reason = out.errorString();
        return false;
    }
    // A short write carries no error; writing the rest then fails with the reason.
    for (qsizetype done = 0; done < data.size();) {
        const qint64 put = out.write(data.constData() + done, data.size() - done);
        if (put <= 0 || out.error() != QFileDevice::NoError) {
            reason = out.errorString();
            out.cancelWriting();
            return false;
        }
        done += qsizetype(put);
    }
    // commit() ignores a failed sync too; some file systems only report a full disk there.
    if (::fsync(out.handle()) != 0) {
        reason = errnoText(errno);
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        reason = out.errorString();
        return false;
    }
    return true;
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

QString getString(const QString &file, const QString &section, const QString &key,
                  const QString &defaultValue, int size)
{
    const std::optional<QString> raw = rawValue(file, nameOf(section), nameOf(key));
    return cut(raw ? *raw : withoutTrailingBlanks(defaultValue), size);
}

QStringList getStrings(const QString &file, const QList<Read> &reads, int size)
{
    const std::optional<Contents> contents = readFile(file);
    QList<std::optional<QString>> raw;
    if (!contents)
        raw.resize(reads.size());
    else if (contents->utf16)
        raw = valuesIn(Text<char16_t>(contents->units), 0, reads);
    else
        raw = valuesIn(contents->narrow(), contents->narrowStart(), reads);
    QStringList values;
    for (qsizetype i = 0; i < reads.size(); ++i)
        values.append(cut(raw[i] ? *raw[i] : withoutTrailingBlanks(reads[i].defaultValue), size));
    return values;
}

int getInt(const QString &file, const QString &section, const QString &key, int defaultValue)
{
    const std::optional<QString> raw = rawValue(file, nameOf(section), nameOf(key));
    if (!raw || raw->isEmpty())
        return defaultValue;
    const QString &text = *raw;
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

bool writeStrings(const QString &file, const QList<Write> &writes, QString *reason)
{
    QString why;
    auto failed = [&](const QString &text) {
        if (reason)
            *reason = text;
        return false;
    };

    // A line break cannot be held in one INI line; storing it would plant other keys. Such a
    // write is skipped, as it would be on its own, and the batch says so.
    QList<Write> accepted;
    QString refused;
    for (const Write &w : writes) {
        if (hasLineBreak(w.section) || hasLineBreak(w.key) || hasLineBreak(w.value)) {
            if (refused.isEmpty())
                refused = QStringLiteral("[%1] %2: a line break cannot be stored")
                              .arg(nameOf(w.section).left(40), nameOf(w.key).left(40));
            continue;
        }
        // A read ends the value at a NUL; storing the rest would keep what no read returns.
        const qsizetype nul = w.value.indexOf(QChar(0));
        accepted.append(nul < 0 ? w : Write{w.section, w.key, w.value.left(nul)});
    }
    if (accepted.isEmpty() && !refused.isEmpty())
        return failed(refused);

    const QByteArray path = QFile::encodeName(file);
    LockedFile locked;
    if (!lockFile(path, locked, why))
        return failed(why);
    // Read under the lock, so keys another program saved meanwhile are kept.
    std::optional<QByteArray> read = readAll(locked.fd, why);
    if (!read)
        return failed(why);
    if (const std::optional<QString> notWritable = whyNotWritable(path, locked.info))
        return failed(*notWritable);

    const Contents contents = contentsOf(std::move(*read));
    const QByteArray updated = editedBytes(contents, accepted);
    if (updated != contents.bytes && !replaceFile(file, locked, updated, why))
        return failed(why);
    return refused.isEmpty() ? true : failed(refused);
}

bool writeString(const QString &file, const QString &section, const QString &key,
                 const QString &value)
{
    return writeStrings(file, {Write{section, key, value}});
}

void removeLeftovers(const QString &file)
{
    // QSaveFile's name for its temporary file: the file's name, a dot and six letters.
    const QFileInfo info(file);
    const QRegularExpression name(QRegularExpression::escape(info.fileName())
                                  + QStringLiteral("\\.[A-Za-z0-9]{6}"));
    Files::removeOldFiles(info.absolutePath(), name, std::chrono::minutes(1));
}

} // namespace Profile
