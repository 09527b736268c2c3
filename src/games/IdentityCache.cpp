/*
 * Reads and writes the identity cache as text: a header line, then folder lines, each followed by
 * tab-separated entry lines. The folders sit in a list with the most recent first. load rebuilds
 * that list, and save writes it back in the same order. find answers only when the stored size and
 * modification time still match. replaceFolder and mergeIntoFolder move a folder to the front and
 * cut the list to kMaxFolders.
 */
#include "games/IdentityCache.h"

#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

const QByteArray kHeader = "kelpa2600 identified games 1";
const QByteArray kFolderMark = "folder\t";

QByteArray encoded(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QString decoded(const QByteArray &text)
{
    return QUrl::fromPercentEncoding(text);
}

// A line must have nine fields: name, file size, mtime, kind byte, ROM size, CRC in hex (as save
// writes it), SHA-1 in hex, member and index. Any count other than nine, a kind longer than one
// byte, a bad number, an unknown kind, an empty name or a SHA-1 that is neither empty nor 20 bytes
// rejects the line.
bool parseEntry(const QByteArray &line, QString *name, IdentityCache::Entry *entry)
{
    const QList<QByteArray> f = line.split('\t');
    if (f.size() != 9 || f.at(3).size() != 1)
        return false;
    bool ok[5] = {};
    entry->fileSize = f.at(1).toLongLong(&ok[0]);
    entry->modified = f.at(2).toLongLong(&ok[1]);
    RomPrint &p = entry->print;
    p.kind = RomPrint::Kind(f.at(3).at(0));
    p.size = f.at(4).toLongLong(&ok[2]);
    p.crc = f.at(5).toUInt(&ok[3], 16);
    p.sha1 = QByteArray::fromHex(f.at(6));
    p.member = decoded(f.at(7));
    p.index = f.at(8).toLongLong(&ok[4]);
    *name = decoded(f.at(0));
    const bool kindKnown = p.kind == RomPrint::Rom || p.kind == RomPrint::NoRom || p.kind == RomPrint::TooLarge;
    return ok[0] && ok[1] && ok[2] && ok[3] && ok[4] && kindKnown && !name->isEmpty()
           && (p.sha1.isEmpty() || p.sha1.size() == 20);
}

} // namespace

void IdentityCache::load(const QString &file)
{
    // Cleared first, so a missing, oversized or foreign file leaves an empty cache rather than
    // what was loaded before.
    m_folders.clear();
    QFile in(file);
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly) || in.size() > kMaxFileBytes)
        return;
    const QByteArray content = in.readAll();
    const QList<QByteArray> lines = content.split('\n');
    if (lines.isEmpty() || lines.first() != kHeader)
        return;
    Folder *current = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (line.startsWith(kFolderMark)) {
            // Once kMaxFolders folders are read, current becomes null and the extra folder's entry
            // lines are skipped. Entry lines before any folder line are skipped the same way.
            if (m_folders.size() >= kMaxFolders) {
                current = nullptr;
                continue;
            }
            m_folders.append({decoded(line.mid(kFolderMark.size())), Folder()});
            current = &m_folders.last().second;
            continue;
        }
        QString name;
        Entry entry;
        if (current && parseEntry(line, &name, &entry))
            current->insert(name, entry);
    }
}

bool IdentityCache::save(const QString &file, QString *error) const
{
    // Names and members are percent-encoded, so a tab or newline in them cannot split a field or a
    // line.
    QByteArray out = kHeader + '\n';
    for (const auto &[folder, entries] : m_folders) {
        out += kFolderMark + encoded(folder) + '\n';
        // In name order, so the same cache is the same file.
        QStringList names = entries.keys();
        names.sort();
        for (const QString &name : names) {
            const Entry &e = *entries.constFind(name);
            const RomPrint &p = e.print;
            out += encoded(name) + '\t' + QByteArray::number(e.fileSize) + '\t' + QByteArray::number(e.modified)
                   + '\t' + char(p.kind) + '\t' + QByteArray::number(p.size) + '\t' + QByteArray::number(p.crc, 16)
                   + '\t' + p.sha1.toHex() + '\t' + encoded(p.member) + '\t' + QByteArray::number(p.index) + '\n';
        }
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    const WholeFile::Result written = WholeFile::write(file, out);
    if (!written.ok() && error)
        *error = WholeFile::reason(written);
    return written.ok();
}

const RomPrint *IdentityCache::find(const QString &folder, const QString &name, qint64 fileSize,
                                    qint64 modified) const
{
    for (const auto &[path, entries] : m_folders) {
        if (path != folder)
            continue;
        const auto it = entries.constFind(name);
        // A name that is present but has another size or mtime gives nullptr, so that file is read
        // again.
        if (it == entries.cend() || it->fileSize != fileSize || it->modified != modified)
            return nullptr;
        return &it->print;
    }
    return nullptr;
}

bool IdentityCache::replaceFolder(const QString &folder, Folder entries)
{
    // Only an identical folder already at the front counts as unchanged. The same entries further
    // back still move to the front and return true.
    if (!m_folders.isEmpty() && m_folders.first().first == folder && m_folders.first().second == entries)
        return false;
    for (qsizetype i = 0; i < m_folders.size(); ++i) {
        if (m_folders.at(i).first == folder) {
            m_folders.removeAt(i);
            break;
        }
    }
    m_folders.prepend({folder, std::move(entries)});
    // After prepending, the oldest folders fall off: a ninth folder makes the list drop its last
    // one.
    while (m_folders.size() > kMaxFolders)
        m_folders.removeLast();
    return true;
}

bool IdentityCache::mergeIntoFolder(const QString &folder, const Folder &entries)
{
    // Starts empty when the folder is not kept. Entries of the same name replace the old ones.
    Folder merged;
    for (const auto &[path, old] : m_folders) {
        if (path == folder)
            merged = old;
    }
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        merged.insert(it.key(), it.value());
    return replaceFolder(folder, std::move(merged));
}
