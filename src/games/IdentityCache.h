#pragma once
// What was read of each game file, kept between runs so the next start identifies a folder
// from one small file instead of reading every game again. A file's print is kept under its
// folder and name with the size and modification time it had; a file whose size or time
// differs is read again. The prints, not the titles, are kept: a newer software list applies
// at once. Unreadable files are never kept.
//
// The file is text, one line per game ("name size mtime kind romsize crc sha1 member index",
// tab-separated, names percent-encoded) under a line per folder. A file that is missing,
// damaged or of another version reads as empty; the most recently identified folders are
// kept (kMaxFolders).

#include "games/RomPrint.h"

#include <QHash>
#include <QList>
#include <QString>

class IdentityCache
{
public:
    static constexpr int kMaxFolders = 8;
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

    struct Entry
    {
        qint64 fileSize = 0;
        qint64 modified = 0; // nanoseconds since the epoch
        RomPrint print;

        bool operator==(const Entry &) const = default;
    };
    using Folder = QHash<QString, Entry>; // by file name

    void load(const QString &file);
    // Written whole or not at all; false with the reason in `error` when it could not be.
    bool save(const QString &file, QString *error = nullptr) const;

    // The print of `name` in `folder` when the file is still the one read.
    const RomPrint *find(const QString &folder, const QString &name, qint64 fileSize, qint64 modified) const;
    // `entries` become the folder's, which moves to the front. False when that changed nothing.
    bool replaceFolder(const QString &folder, Folder entries);
    // `entries` are added to what the folder had (a stopped run keeps what it read).
    bool mergeIntoFolder(const QString &folder, const Folder &entries);

    qsizetype folderCount() const { return m_folders.size(); }

private:
    QList<QPair<QString, Folder>> m_folders; // most recent first
};
