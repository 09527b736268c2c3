#pragma once
// The kinds of picture a game may have, and the order they are looked for in.

#include <QList>

enum class PictureKind {
    BoxArt,
    TitleScreen,
    Snapshot,
    Unsorted, // a picture lying directly in the chosen folder: no layout says what it shows
};

// The three kinds with `first` first, the others in their usual order; Unsorted is never in it.
QList<PictureKind> kindOrder(PictureKind first);

// The PicturesOrder setting ("0" box art, "1" title screen, "2" snapshot; anything else box art).
PictureKind firstKindFromSetting(const QString &text);
