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
    if (line.isEmpty() || line.startsWith('#'))
        return {};
    for (char c : line) {
        if (isControl(c))
            return {};
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString name = utf8.decode(QByteArray::fromPercentEncoding(line));
    return utf8.hasError() ? QString() : name;
}

QStringList GameNameFile::read(const QString &file, bool *read)
{
    QFile in(file);
    const bool opened = in.open(QIODevice::ReadOnly);
    if (read)
        *read = opened;
    if (!opened || in.size() > kMaxFileSize)
        return {};
    QStringList names;
    for (QByteArray line : in.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString name = decodeLine(line);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

bool GameNameFile::write(const QString &file, const QString &heading, const QStringList &names, SaveFailure *error)
{
    QByteArray text = "# " + heading.toUtf8() + '\n';
    for (const QString &name : names)
        text += encodeName(name) + '\n';
    const WholeFile::Result written = WholeFile::write(file, text);
    if (!written.ok() && error)
        *error = {.file = written};
    return written.ok();
}
