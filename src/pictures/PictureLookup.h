#pragma once
// Which files may be a game's picture, best first: for each kind in the order asked for, each
// folder of that kind in the order of pictureFolders() (the chosen folder's loose pictures count
// for every kind), each name of PictureNames::forGame, each ending. The caller takes the first
// that decodes; a file that does not is passed over for the next.

#include "pictures/PictureKinds.h"
#include "pictures/PicturePlaces.h"

#include <QList>
#include <QString>

class PictureIndex;

struct PictureCandidate
{
    QString path;
    PictureKind kind;

    bool operator==(const PictureCandidate &) const = default;
};

QList<PictureCandidate> pictureCandidates(const QList<PictureFolder> &folders, const QList<PictureKind> &kinds,
                                          const QStringList &foldedNames, PictureIndex &index);
