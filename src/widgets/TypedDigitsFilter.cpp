/*
 * Swallows a key press by returning true, and lets it through by returning false. Navigation and
 * dialog keys and keys typing no text always pass, pasting is always swallowed, and typed text
 * passes only as a single 0-9 character.
 */
#include "widgets/TypedDigitsFilter.h"

#include <QKeyEvent>

bool TypedDigitsFilter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    if (key->matches(QKeySequence::Paste))
        return true;
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const bool digit = text.size() == 1 && text.at(0) >= QLatin1Char('0')
                       && text.at(0) <= QLatin1Char('9');
    return !digit;
}
