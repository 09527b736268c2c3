// Fuzzes the INI reader and writer: any bytes as the settings file, then reads and writes of
// sections and keys drawn from a small pool (so they meet the file's own names) or made up.
//
// Checked after every write:
//  - a value with a line break (or such a name) is refused and the file keeps every byte;
//  - otherwise the write succeeds and reading the key back (in any letter case, with or
//    without the blanks around the names) gives the value as the reader documents it: cut at
//    a NUL, blanks trimmed, one pair of matching quotes removed, cut to 254 characters;
//  - every other probed key reads as it did before the write;
//  - a UTF-16 file keeps its byte-order mark and its odd last byte.
//
// And the batch: the same writes saved in one writeStrings call on a copy of the file give
// the same bytes, and it reports success exactly when every write succeeded.
//
// And the UTF-16 round trip: a file that is valid UTF-8 gets a UTF-16 twin (byte order and an
// odd last byte drawn from the input). Every probe reads the same in both, and after each
// write the twin is, byte for byte, the UTF-16 form of the 8-bit file.

#include "platform/Profile.h"
#include "settings/modRegistry.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QVariant>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

const char *const kSections[] = {"General", "general", "Video", "Language", "", "a]b"};
const char *const kKeys[] = {"RomDir", "ROMDIR", "Key", "k", "", "a b", "x;y", ";k"};

// Characters the made-up names and values are built from: blanks (the DOS end-of-file mark
// 0x1A among them), quotes, the INI syntax characters, a NUL, Latin-1 and beyond-Latin-1
// letters, and a character outside the BMP.
const char16_t kAlphabet[] = {u'a', u'B', u'0', u' ', u'\t', u'\v', u'\f', u'\x1a', u'"', u'\'', u'[',
                              u']', u'=', u';', u'#', u'\0', u'\x00e9', u'\x20ac', u'\r', u'\n'};

void fail(const char *what, const QString &section, const QString &key, const QString &detail)
{
    std::fprintf(stderr, "profile invariant broken: %s [%s] %s: %s\n", what,
                 section.toUtf8().constData(), key.toUtf8().constData(),
                 detail.toUtf8().constData());
    std::abort();
}

QString madeUp(FuzzedDataProvider &in, std::size_t maxLength)
{
    QString text;
    const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(0, maxLength);
    for (std::size_t i = 0; i < length && in.remaining_bytes() > 0; ++i) {
        const auto pick = in.ConsumeIntegralInRange<std::size_t>(0, std::size(kAlphabet));
        if (pick == std::size(kAlphabet))
            text += QString::fromUcs4(U"\U0001F47E", 1);  // a surrogate pair
        else
            text += QChar(kAlphabet[pick]);
    }
    return text;
}

QString name(FuzzedDataProvider &in, const char *const *pool, std::size_t poolSize)
{
    if (in.ConsumeBool())
        return QString::fromUtf8(pool[in.ConsumeIntegralInRange<std::size_t>(0, poolSize - 1)]);
    return madeUp(in, 12);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\x1a';
}

QString trimmedBlanks(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// A name (without the blanks around it) the INI syntax can hold so that it reads back as itself.
bool storableSection(const QString &section)
{
    return !hasLineBreak(section);
}

bool storableKey(const QString &key)
{
    return !hasLineBreak(key) && !key.contains(u'=') && !key.startsWith(u'[');
}

// What a read returns for a written value.
QString asRead(const QString &value)
{
    QString text = trimmedBlanks(value.left(value.indexOf(QChar(u'\0'))));
    if (text.size() >= 2 && (text[0] == u'"' || text[0] == u'\'') && text.back() == text[0])
        text = text.mid(1, text.size() - 2);
    if (text.size() > 254)
        text.truncate(text[253].isHighSurrogate() ? 253 : 254);
    return text;
}

QString flippedCase(const QString &text)
{
    QString flipped = text;
    for (QChar &c : flipped) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
        else if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return flipped;
}

QString asciiLower(const QString &text)
{
    QString lower = text;
    for (QChar &c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return lower;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Probe
{
    QString section;
    QString key;
};

const QString kMissing = QStringLiteral("\x01missing\x01");

QString readBack(const QString &file, const Probe &probe)
{
    QVariant value;
    modRegistry::ReadValue(file, probe.section, probe.key, QStringLiteral("s"), kMissing, value);
    return value.toString();
}

// Names match without regard to ASCII case only.
bool sameName(const QString &a, const QString &b)
{
    return asciiLower(a) == asciiLower(b);
}

bool startsWithUtf16Mark(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// An 8-bit file's UTF-16 twin, when the file is valid UTF-8 (with no byte-order mark
// anywhere: the 8-bit reader skips one, the UTF-16 reader keeps U+FEFF).
std::optional<QByteArray> utf16Twin(const QByteArray &bytes, bool bigEndian, const QByteArray &oddByte)
{
    if (bytes.contains("\xEF\xBB\xBF"))
        return std::nullopt;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    QByteArray twin = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        twin.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return twin + oddByte;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    out.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kelpa2600.ini"));
    const QString twinFile = dir.filePath(QStringLiteral("twin.ini"));
    const QString batchFile = dir.filePath(QStringLiteral("batch.ini"));

    FuzzedDataProvider in(data, size);
    const std::size_t operations = in.ConsumeIntegralInRange<std::size_t>(1, 4);
    const std::string contents = in.ConsumeRandomLengthString(size);
    const QByteArray original(contents.data(), qsizetype(contents.size()));
    writeFile(file, original);
    writeFile(batchFile, original);
    QList<Profile::Write> batch;
    bool allWritten = true;

    const bool twinBigEndian = in.ConsumeBool();
    const QByteArray twinOddByte = in.ConsumeBool() ? QByteArray(1, char(in.ConsumeIntegral<std::uint8_t>()))
                                                    : QByteArray();
    std::optional<QByteArray> twin = utf16Twin(original, twinBigEndian, twinOddByte);
    if (twin)
        writeFile(twinFile, *twin);

    // Every pool pair, read before and after each write.
    static const std::vector<Probe> probes = [] {
        std::vector<Probe> all;
        for (const char *section : kSections) {
            for (const char *key : kKeys) {
                const Probe probe{QString::fromUtf8(section), QString::fromUtf8(key)};
                bool known = false;
                for (const Probe &p : all)
                    known = known || (sameName(p.section, probe.section) && sameName(p.key, probe.key));
                if (!known)
                    all.push_back(probe);
            }
        }
        return all;
    }();

    for (std::size_t op = 0; op < operations && in.remaining_bytes() > 0; ++op) {
        const QString section = name(in, kSections, std::size(kSections));
        const QString key = name(in, kKeys, std::size(kKeys));
        const QString value = madeUp(in, 300);
        (void)Profile::getInt(file, section, key, -7);

        std::vector<QString> before;
        for (const Probe &probe : probes)
            before.push_back(readBack(file, probe));
        if (twin) {
            for (std::size_t i = 0; i < probes.size(); ++i) {
                if (readBack(twinFile, probes[i]) != before[i])
                    fail("UTF-16 twin reads otherwise", probes[i].section, probes[i].key, before[i]);
            }
        }
        const QByteArray old = fileBytes(file);

        const bool written = Profile::writeString(file, section, key, value);
        const QByteArray now = fileBytes(file);
        batch.append({section, key, value});
        allWritten = allWritten && written;
        if (twin) {
            const bool twinWritten = Profile::writeString(twinFile, section, key, value);
            twin = utf16Twin(now, twinBigEndian, twinOddByte);
            if (twinWritten != written || (twin && fileBytes(twinFile) != *twin))
                fail("UTF-16 twin written otherwise", section, key, value);
        }
        if (startsWithUtf16Mark(old)
            && (now.left(2) != old.left(2) || now.size() % 2 != old.size() % 2
                || (old.size() % 2 != 0 && now.back() != old.back())))
            fail("UTF-16 file lost its mark or odd last byte", section, key, value);
        if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) {
            if (written || now != old)
                fail("a line break was written", section, key, value);
            continue;
        }
        const QString sectionName = trimmedBlanks(section);
        const QString keyName = trimmedBlanks(key);
        if (!storableSection(sectionName) || !storableKey(keyName))
            continue;  // a name the syntax cannot hold as itself; only "no crash" applies
        if (!written)
            fail("write refused", section, key, value);

        const QString expected = asRead(value);
        for (const Probe &target : {Probe{section, key}, Probe{sectionName, keyName},
                                    Probe{flippedCase(section), flippedCase(key)}}) {
            const QString read = readBack(file, target);
            if (read != expected)
                fail("read after write", target.section, target.key,
                     read + QStringLiteral(" != ") + expected);
        }

        for (std::size_t i = 0; i < probes.size(); ++i) {
            const Probe &probe = probes[i];
            if (sameName(probe.section, sectionName) && sameName(probe.key, keyName))
                continue;
            if (readBack(file, probe) != before[i])
                fail("another key changed", probe.section, probe.key, before[i]);
        }
    }

    if (Profile::writeStrings(batchFile, batch) != allWritten || fileBytes(batchFile) != fileBytes(file))
        fail("batch saved otherwise", QString(), QString(), QString::number(batch.size()) + QStringLiteral(" writes"));
    return 0;
}
