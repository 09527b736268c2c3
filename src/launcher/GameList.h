#pragma once
// The game list. Keyboard moves select the game they land on, even when it already was the
// current row (Qt leaves a current-but-unselected first row unselected on Home or Up, so a
// keyboard user's first pick would select nothing), and Enter asks for the game to start.

#include <QListWidget>

class GameList : public QListWidget
{
    Q_OBJECT
public:
    explicit GameList(QWidget *parent = nullptr);

Q_SIGNALS:
    // Enter or Return was pressed in the list.
    void startRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
