/*
 * Reads and writes game-name lists one line per name. encodeName escapes the bytes a line could
 * not carry; decodeLine undoes that and rejects comments, control bytes and bad UTF-8; parse
 * splits a file's bytes into lines. update drives WholeFile: it reparses the current text, applies
 * the change and writes only when the text differs, creating the file when it is missing.
 */
#include "games/GameNameFile.h"

#include "platform/WholeFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Larger than any real collection's list; a bigger file is not ours.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Bytes 0x00 to 0x1f and DEL; UTF-8 bytes of non-ASCII letters are 0x80 and up, so they are
    // never caught.
    return byte < 0x20 || byte == 0x7f;
}

} // namespace

QByteArray GameNameFile::encodeName(const QString &name)
{
    const QByteArray bytes = name.toUtf8();
    QByteArray line;
    line.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool edge = i == 0 || i == bytes.size() - 1;
        // Blanks are escaped only as first or last byte, '#' only as first: " a " gives "%20a%20",
        // "#1" gives "%231", "100%" gives "100%25".
        const bool escaped = c == '%' || isControl(c) || (edge && c == ' ') || (i == 0 && c == '#');
        if (escaped)
            line += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
        else
            line += c;
    }
    return line;
}

QString GameNameFile::decodeLine(const QByteArray &line)
{
    // Since encodeName escapes a leading '#', a raw one can only start a comment.
    if (line.isEmpty() || line.startsWith('#'))
        return {};
    // Raw control bytes are checked before decoding, so an escaped one still passes.
    for (char c : line) {
        if (isControl(c))
            return {};
    }
    // Stateless: a line that ends inside a character counts as an error rather than waiting for
    // more bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString name = utf8.decode(QByteArray::fromPercentEncoding(line));
    return utf8.hasError() ? QString() : name;
}

QStringList GameNameFile::parse(const QByteArray &bytes)
{
    // Checked here too, for bytes that did not come through read.
    if (bytes.size() > kMaxFileSize)
        return {};
    QStringList names;
    for (QByteArray line : bytes.split('\n')) {
        // Lines ending in CR LF read the same as LF.
        if (line.endsWith('\r'))
            line.chop(1);
        const QString name = decodeLine(line);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QStringList GameNameFile::read(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > kMaxFileSize)
        return {};
    return parse(in.readAll());
}

static QByteArray fileText(const QString &heading, const QStringList &names)
{
    QByteArray text = "# " + heading.toUtf8() + '\n';
    for (const QString &name : names)
        text += GameNameFile::encodeName(name) + '\n';
    return text;
}

bool GameNameFile::update(const QString &file, const QString &heading, const QStringList &whenMissing,
                          const Change &change, QStringList *names, SaveFailure *error)
{
    QStringList changed;
    WholeFile::Result saved;
    // A missing file is made, never over one that another launcher made meanwhile: that one
    // is then updated like any other.
    for (int attempt = 0; attempt < 3; ++attempt) {
        saved = WholeFile::update(file, [&](const QByteArray &current) -> std::optional<QByteArray> {
            changed = change(parse(current));
            QByteArray text = fileText(heading, changed);
            // Returning nullopt when nothing would change leaves the file as it is.
            return text == current ? std::nullopt : std::optional<QByteArray>(std::move(text));
        });
        if (saved.failure != WholeFile::Failure::Missing)
            break;
        changed = change(whenMissing);
        // replace = false fails with Exists when another launcher made the file first; the next
        // round then updates that file. After three rounds the last result stands.
        saved = WholeFile::write(file, fileText(heading, changed), {.replace = false, .newFileMode = std::nullopt});
        if (saved.failure != WholeFile::Failure::Exists)
            break;
    }
    if (!saved.ok()) {
        if (error)
            *error = {.file = saved};
        return false;
    }
    if (names)
        *names = changed;
    return true;
}
