/*
 * Builds the search order of the three picture kinds and maps the setting's text to the kind
 * placed first.
 */
#include "pictures/PictureKinds.h"

#include <QString>

QList<PictureKind> kindOrder(PictureKind first)
{
    QList<PictureKind> order{PictureKind::BoxArt, PictureKind::TitleScreen, PictureKind::Snapshot};
    // Unsorted is not in the list, so it is never prepended.
    if (first != PictureKind::Unsorted) {
        order.removeOne(first);
        order.prepend(first);
    }
    return order;
}

PictureKind firstKindFromSetting(const QString &text)
{
    const QString value = text.trimmed();
    if (value == QLatin1String("1"))
        return PictureKind::TitleScreen;
    if (value == QLatin1String("2"))
        return PictureKind::Snapshot;
    return PictureKind::BoxArt;
}
