// Fuzzes the INI reader and writer: any bytes as the settings file, then reads and writes of
// sections and keys drawn from a small pool (so they meet the file's own names) or made up.
//
// Checked after every write:
//  - a value with a line break (or such a name) is refused and the file keeps every byte;
//  - otherwise the write succeeds and reading the key back (in any letter case) gives the
//    value as the reader documents it: white space trimmed, one pair of matching quotes
//    removed, cut to 254 characters;
//  - every other probed key reads as it did before the write.

#include "platform/Profile.h"
#include "settings/modRegistry.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char *const kSections[] = {"General", "general", "Video", "Language", "", "a]b"};
const char *const kKeys[] = {"RomDir", "ROMDIR", "Key", "k", "", "a b", "x;y"};

// Characters the made-up names and values are built from: blanks, quotes, the INI syntax
// characters, a NUL, Latin-1 and beyond-Latin-1 letters, and a character outside the BMP.
const char16_t kAlphabet[] = {u'a', u'B', u'0', u' ', u'\t', u'\v', u'"', u'\'', u'[', u']',
                              u'=', u';', u'#', u'\0', u'\x00e9', u'\x20ac', u'\r', u'\n'};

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
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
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

// A name the INI syntax can hold so that it reads back as itself.
bool storableSection(const QString &section)
{
    return !hasLineBreak(section) && trimmedBlanks(section) == section;
}

bool storableKey(const QString &key)
{
    return !hasLineBreak(key) && trimmedBlanks(key) == key && !key.contains(u'=')
        && !key.startsWith(u';') && !key.startsWith(u'[');
}

// What a read returns for a written value.
QString asRead(const QString &value)
{
    QString text = trimmedBlanks(value);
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kelpa2600.ini"));

    FuzzedDataProvider in(data, size);
    const std::size_t operations = in.ConsumeIntegralInRange<std::size_t>(1, 4);
    const std::string contents = in.ConsumeRandomLengthString(size);
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        out.write(contents.data(), qsizetype(contents.size()));
    }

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
        const QByteArray old = fileBytes(file);

        const bool written = Profile::writeString(file, section, key, value);
        if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) {
            if (written || fileBytes(file) != old)
                fail("a line break was written", section, key, value);
            continue;
        }
        if (!storableSection(section) || !storableKey(key))
            continue;  // a name the syntax cannot hold as itself; only "no crash" applies
        if (!written)
            fail("write refused", section, key, value);

        const QString expected = asRead(value);
        const Probe target{section, key};
        if (readBack(file, target) != expected)
            fail("read after write", section, key, readBack(file, target) + QStringLiteral(" != ") + expected);
        if (readBack(file, {flippedCase(section), flippedCase(key)}) != expected)
            fail("read in other letter case", section, key, value);

        for (std::size_t i = 0; i < probes.size(); ++i) {
            const Probe &probe = probes[i];
            if (sameName(probe.section, section) && sameName(probe.key, key))
                continue;
            if (readBack(file, probe) != before[i])
                fail("another key changed", probe.section, probe.key, before[i]);
        }
    }
    return 0;
}
