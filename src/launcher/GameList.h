#pragma once
// The game list. Keyboard moves select the game they land on, even when it already was the
// current row (Qt leaves a current-but-unselected first row unselected on Home or Up, so a
// keyboard user's first pick would select nothing), and Enter asks for the game to start.
// Its context menu is asked for by the right mouse button (on the game, which it selects),
// the Menu key or Shift+F10 (at the current game).

#include <QListWidget>

class QContextMenuEvent;
class QHeaderView;

// Where a game list's context menu opens: at the mouse, or from the keyboard under the current
// row (at the list's top when there is none). In global coordinates.
QPoint contextMenuPlace(const QAbstractItemView &view, const QContextMenuEvent &event);

class GameList : public QListWidget
{
    Q_OBJECT
public:
    explicit GameList(QWidget *parent = nullptr);

    // The headings of the columns a wide list shows (GameColumns.h); the rows are drawn in them
    // while the header shows.
    QHeaderView *header() const { return m_header; }
    void setHeadings(const QStringList &headings);
    void setHeaderShown(bool shown);

Q_SIGNALS:
    // Enter or Return was pressed in the list.
    void startRequested();
    void contextMenuWanted(const QPoint &globalPos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void updateGeometries() override;

private:
    QHeaderView *m_header = nullptr;
};
