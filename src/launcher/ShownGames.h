#pragma once
// What the game list shows: every game of the ROM folder, narrowed by the filter box
// (GameFilter) and, when "favourites only" is on, to the favourites; a favourite carries a
// star before its name. It holds the folder's whole list, in the list's own order, so a new
// filter never reads the folder again; the list widget holds the games shown, and nothing
// else, so its keys (Home, End, letters that jump) move among them only.
// A new filter keeps the game picked when it is still shown.
//
// The games are shown in the order given (setOrder: by name unless told otherwise, see
// games/GameOrder.h); the filter and "favourites only" narrow that order, and a new order keeps
// the game picked.
//
// A folder's games (setGames) reach the list in steps of a few thousand rows, each step an
// event of its own: a list of 100,000 rows made in one go would hold the window's thread for
// far longer than a frame. The list is not repainted until the last step.

#include "games/GameFilter.h"

#include <QIcon>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class Favourites;
class QListWidget;

class ShownGames : public QObject
{
    Q_OBJECT
public:
    ShownGames(QListWidget &list, const Favourites &favourites, QObject *parent = nullptr);

    // The folder's games, in name order, in place of the ones before; filled() says when the
    // list holds them. Nothing is picked meanwhile.
    void setGames(const QStringList &games);
    bool isFilling() const { return m_filling; }

    void setFilter(const QString &typed);
    void setFavouritesOnly(bool on);
    bool favouritesOnly() const { return m_favouritesOnly; }
    // After a game was marked or unmarked.
    void favouritesChanged();
    // Rows took other texts (another order): the stars go where their games went.
    void markFavourites();

    // What the filter matches besides a game's name (its title and publisher, once known).
    using OtherTexts = std::function<QStringList(const QString &name)>;
    void setOtherTexts(OtherTexts texts) { m_otherTexts = std::move(texts); }
    // Some games' other texts changed: the filter looks again.
    void otherTextsChanged();
    // Every game of the folder, shown or not, in name order.
    const QStringList &allGames() const { return m_all; }

    // The order to show: given the folder's games in name order, their places in the order
    // to show them in; empty places (or no order) keep name order.
    using Order = std::function<QList<int>(const QStringList &games)>;
    void setOrder(Order order) { m_order = std::move(order); }
    // What the order reads changed (another key, plays, identification): the games are put in
    // order again, the game picked stays picked.
    void reorder();

    int allCount() const { return int(m_all.size()); }
    // The favourites' star, `size` pixels square.
    static QIcon starIcon(int size);
    int shownCount() const;

    // Which games keep settings of their own (none: no game does): their rows carry
    // GameTreeModel::OwnSettingsRole, and say `words` after the name to a screen reader.
    void setOwnSettings(std::function<bool(const QString &entry)> has, const QString &words);

Q_SIGNALS:
    // The games shown, or the games in the folder, changed.
    void changed();
    // The list holds the games setGames gave it.
    void filled();

private:
    void markOwnSettings();

    // The games of `among` (all of them in order, or those shown when the change can only
    // narrow) that pass the filter and "favourites only".
    QStringList matching(const QStringList &among) const;
    void applyOrder();
    bool passes(const QString &name) const;
    void showAgain(const QStringList &among);
    // One step of setGames: `rows` more rows take their text, or leave.
    bool fillRows(int rows);
    void fillStep();
    void finishFilling();

    QListWidget &m_list;
    const Favourites &m_favourites;
    QStringList m_all;
    QStringList m_ordered; // m_all in the order shown
    QStringList m_shown;  // what the list holds
    Order m_order;
    GameFilter m_filter;
    OtherTexts m_otherTexts;
    bool m_favouritesOnly = false;
    QIcon m_star;
    int m_stars = 0; // rows that carry the star
    std::function<bool(const QString &entry)> m_hasOwnSettings;
    QString m_ownSettingsWords;
    int m_owned = 0; // rows that carry the mark
    bool m_filling = false;
    QTimer m_fillStep;
    int m_filledRows = 0; // rows that hold their game while the list fills
};
