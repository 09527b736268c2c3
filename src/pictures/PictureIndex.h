#pragma once
// What picture files each folder holds, read once into an index of folded names and read again
// when the folder's modification time changes (a file added, removed or renamed) or after
// forgetAll(). File systems stamp times with a coarse clock, so a folder read within a moment
// of its last change could change again unseen under the same time: such an index is read again
// at the next lookup, until the folder's time is older than that. A lookup is a hash lookup, never a stat per name tried; a folder's time is
// checked once per lookup of that folder.
//
// Safe to use from several threads: the pictures are looked up on workers.

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

class PictureIndex
{
public:
    // The endings a picture may have, in the order they are tried.
    static const QStringList &endings();

    // The files of `folder` named `foldedName` (PictureNames::folded, without ending), as paths,
    // in the order of endings(). Empty when there are none, or the folder cannot be read.
    QStringList find(const QString &folder, const QString &foldedName);

    // Every folder is read again at its next lookup (the user chose other folders).
    void forgetAll();

    // How many times a folder was read: what the tests and the benchmark watch.
    int readCount() const;

private:
    struct Folder
    {
        qint64 modified = -1; // nanoseconds since the epoch; -1: no folder
        bool settled = false; // read well after its last change
        QHash<QString, QStringList> files; // folded name -> file names, in ending order
    };
    static Folder read(const QString &folder);

    mutable QMutex m_mutex;
    QHash<QString, Folder> m_folders;
    int m_reads = 0;
};
