#pragma once
// The filter box above the game list. It hands the list the keys that belong to it: Down goes
// into the list (as Tab does, the list being next in the tab order), Enter asks for a game to
// start, Escape clears the filter and goes back to the list. Ctrl with a letter reaches the
// window's shortcuts (Ctrl+D opens the directories, not "delete a character"), except the
// editing keys every text box has: cut, copy, paste, undo, redo and select all. Its hint
// ("Type to filter") stays readable on a dark palette that leaves the hint's colour dark.

#include <QLineEdit>

class FilterBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit FilterBox(QWidget *parent = nullptr);

    // The button that empties the box, shown while it holds text; none before the first text.
    QWidget *clearButton() const;
    // Qt gives that button no name a screen reader could speak; this one is kept for it.
    void setClearButtonName(const QString &name);

Q_SIGNALS:
    void downPressed();
    void startRequested();
    // Escape, after the filter was cleared.
    void escaped();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepHintReadable();

    QString m_clearButtonName;
};
