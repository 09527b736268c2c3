#include "launcher/FilterBox.h"

#include <QKeyEvent>
#include <QToolButton>

FilterBox::FilterBox(QWidget *parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
}

QWidget *FilterBox::clearButton() const
{
    return findChild<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}

static bool isEditingKey(const QKeyEvent *key)
{
    for (QKeySequence::StandardKey editing : {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
                                              QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        if (key->matches(editing))
            return true;
    return false;
}

bool FilterBox::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrlLetter = (key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A
                                && key->key() <= Qt::Key_Z;
        if (ctrlLetter && !isEditingKey(key)) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void FilterBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        Q_EMIT downPressed();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT startRequested();
        return;
    case Qt::Key_Escape:
        clear();
        Q_EMIT escaped();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}
