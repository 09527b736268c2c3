#pragma once
// What the view shown counts, for the count beside the line under the list: files in the
// file-names view; in the titles view the games the software list knows and, apart, the files
// it does not (each a row of its own), so that the figures agree with the collection window.

struct GameCounts
{
    bool titles = false;
    int shown = 0;        // files, or known games, shown
    int all = 0;          // in the folder
    int unknownShown = 0; // the titles view's unknown files
    int unknownAll = 0;

    bool narrowed() const { return shown < all || unknownShown < unknownAll; }
};
