#pragma once
// Finding a game: the filter box above the list (Ctrl+F takes the keyboard to it), "favourites
// only" beside it and the count of the games shown (the window puts it beside the line under
// the list). It says what the user asks for (a filter,
// favourites only, a start, the way back to the list) and shows the counts it is given; the
// views do the narrowing (GameViews). "Favourites only" sizes itself to its caption and keeps its
// right edge; the filter box ends where it begins.

#include <QObject>

class EdgeAnchors;
class FilterBox;
class QAction;
class QCheckBox;
class QLabel;
class QWidget;
struct GameCounts;
struct LanguageTexts;

class GameFinder : public QObject
{
    Q_OBJECT
public:
    // The controls are made in `client` and follow its edges through `anchors`; Ctrl+F is an
    // action of `window`.
    GameFinder(QWidget &client, EdgeAnchors &anchors, QWidget &window, const LanguageTexts &texts);

    FilterBox *filterBox() const { return txtFilter; }
    QCheckBox *favouritesBox() const { return chkFavouritesOnly; }
    QLabel *countLabel() const { return lblGameCount; }

    bool favouritesOnly() const;
    void setFavouritesOnly(bool on);

    // What the view shown counts, in the language's words ("12 of 1,580 files", "744 games and 1
    // unknown file"); nothing before the language is read.
    void showCount(const GameCounts &counts);
    static QString countText(const LanguageTexts &texts, const GameCounts &counts);
    void retranslate();

Q_SIGNALS:
    void filterChanged(const QString &typed);
    void favouritesOnlyChanged(bool on);
    // Enter in the filter box.
    void startRequested();
    // Down, or Escape after the filter was cleared: the list takes the keyboard; Down also picks
    // the first game shown when none is.
    void listWanted(bool pickFirst);

private:
    const LanguageTexts &m_texts;
    FilterBox *txtFilter = nullptr;
    QCheckBox *chkFavouritesOnly = nullptr;
    QLabel *lblGameCount = nullptr;
    QAction *actFindGame = nullptr;
};
