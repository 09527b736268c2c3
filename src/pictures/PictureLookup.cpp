/*
 * Gathers candidate picture paths kind by kind. For each kind, every folder of that kind or
 * Unsorted is asked for every folded name, in the given orders.
 */
#include "pictures/PictureLookup.h"

#include "pictures/PictureIndex.h"

#include <QSet>

QList<PictureCandidate> pictureCandidates(const QList<PictureFolder> &folders, const QList<PictureKind> &kinds,
                                          const QStringList &foldedNames, PictureIndex &index)
{
    QList<PictureCandidate> found;
    QSet<QString> seen;
    for (const PictureKind kind : kinds) {
        for (const PictureFolder &folder : folders) {
            if (folder.kind != kind && folder.kind != PictureKind::Unsorted)
                continue;
            for (const QString &name : foldedNames) {
                for (const QString &path : index.find(folder.path, name)) {
                    // A path is kept only the first time it is seen, so an Unsorted folder matched
                    // under several kinds adds each file once, tagged Unsorted.
                    if (!seen.contains(path)) {
                        seen.insert(path);
                        found.append({path, folder.kind});
                    }
                }
            }
        }
    }
    return found;
}
