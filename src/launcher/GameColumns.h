#pragma once
// The columns of the game lists: the file-names list's (file name, publisher, year, TV system,
// last played, time played) and the titles view's (title, publisher, year, TV system, versions,
// last played, time played). The first always shows and takes the room the others leave; the
// others show, in the player's order, while the list is wide enough for them beside the first
// at the width it has at the window's classic size: at that size the list looks as it always
// has, and a wider window shows more. A click on a heading sorts by it (again: the other way
// round), the same choice as Options > Sort by (GameViews). Only the columns shown are asked
// for their texts.
//
// ListColumns and TitleColumns in [General] keep the order and widths of the columns after the
// first as the player left them: "Year:50,Publisher:140" (settingName's words); a column not
// named keeps its place after those named, at its own width.

#include "games/GameOrder.h"

#include <QList>
#include <QObject>
#include <QString>

class QAbstractItemView;
class QHeaderView;
struct LanguageTexts;

enum class GameColumn { Name, Publisher, Year, TvSystem, Versions, LastPlayed, TimePlayed };

namespace GameColumns {

// The columns of the titles view, or of the file-names list, in their first order.
QList<GameColumn> of(bool titles);
// The order a click on the column's heading sorts by.
GameOrder::Key orderKey(GameColumn column);
QString settingName(GameColumn column);
QString heading(GameColumn column, bool titles, const LanguageTexts &texts);

} // namespace GameColumns

// The columns of one list's header (`header`, of `view`): which show at the list's width, their
// order and widths kept, the sort shown on its heading and a click on a heading said.
class ShownColumns : public QObject
{
    Q_OBJECT
public:
    // The header's sections are `columns`, the first given `firstWidth` before any other shows.
    ShownColumns(QAbstractItemView &view, QHeaderView &header, QList<GameColumn> columns, int firstWidth,
                 QObject *parent = nullptr);

    const QList<GameColumn> &columns() const { return m_columns; }
    GameColumn columnAt(int logical) const { return m_columns.value(logical, GameColumn::Name); }

    // The order and widths as the settings keep them.
    void restore(const QString &saved);
    QString saved() const;
    // The player moved or resized a column in this run.
    bool isChanged() const { return m_changed; }

    // The sort on the heading of the column that sorts by `key`; none when none does.
    void showOrder(GameOrder::Key key, bool reversed);
    // The header's model took the headings of another language: the widths follow them.
    void headingsChanged();

    // How many columns show at the list's present width.
    int shownCount() const;

Q_SIGNALS:
    // More than the first column shows, or only the first: the header shows, or goes.
    void headerWanted(bool shown);
    void sortWanted(GameColumn column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    int defaultWidth(int logical) const;

    QAbstractItemView &m_view;
    QHeaderView &m_header;
    QList<GameColumn> m_columns;
    int m_firstWidth;
    QList<int> m_widths; // each column's own width, shown or not
    QList<bool> m_own;   // that width the player's (or the settings'), not the one for its heading
    bool m_fitting = false;
    bool m_changed = false;
    bool m_headerShown = false;
};
