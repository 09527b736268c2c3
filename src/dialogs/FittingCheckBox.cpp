/*
 * Measures and wraps a check box caption and resizes the box around it. growToFitCaption widens
 * the box toward the nearest sibling on its right or the container's margin, then makes it taller
 * for as many lines as wrappedCaption yields. paintEvent draws the box through the style with that
 * same wrapped text, so the lines painted are the lines the height was worked out for. A click
 * anywhere in the box toggles it, wrapped lines included.
 */
#include "dialogs/FittingCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace {

// The width of a caption as drawn: "&" marks the access key and takes no room, "&&" is one "&".
int captionWidth(const QFontMetrics &metrics, QString caption)
{
    // A placeholder keeps each escaped pair apart from the single markers, so "Save && &Exit"
    // measures as "Save & Exit".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return metrics.horizontalAdvance(caption);
}

QString wrapped(const QString &caption, const QFontMetrics &metrics, int width)
{
    if (captionWidth(metrics, caption) <= width)
        return caption;
    QStringList lines;
    QString line;
    // Words split on single spaces and are added while the line still fits; a word wider than the
    // width on its own still gets a line of its own, unbroken.
    for (const QString &word : caption.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && captionWidth(metrics, longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

FittingCheckBox::FittingCheckBox(const QString &text, QWidget *parent)
    : GreyCheckBox(parent)
{
    setText(text);
}

bool FittingCheckBox::hitButton(const QPoint &pos) const
{
    // The whole widget rectangle counts as the button, so a click on any wrapped line ticks the
    // box, not only a click on the indicator and the first line.
    return rect().contains(pos);
}

QString FittingCheckBox::wrappedCaption() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The width left for text is what the style allots beside the indicator, so the wrap follows
    // the box's current width.
    const QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    return wrapped(option.text, option.fontMetrics, textRect.width());
}

void FittingCheckBox::growToFitCaption()
{
    if (QWidget *container = parentWidget()) {
        const QRect me = geometry();
        const int margin = 8;
        int neighbour = QWIDGETSIZE_MAX;
        // Only direct siblings whose left edge lies right of this box's left edge and whose
        // vertical span overlaps it limit the width; the nearest one, less the 8-pixel margin,
        // wins. Example: a box at x 10 and a sibling at x 150 in a 300-wide container give
        // neighbour 142 and right 142.
        for (const QWidget *other : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect r = other->geometry();
            if (other != this && r.left() > me.left() && r.top() <= me.bottom() && r.bottom() >= me.top())
                neighbour = std::min(neighbour, r.left() - margin);
        }
        const int right = std::min(container->width() - margin, neighbour);
        if (me.right() > neighbour) {
            // A longer caption beside it reaches under the box, where a click would tick it:
            // the box ends before it and wraps instead.
            resize(std::max(neighbour - me.left(), margin), height());
        } else if (sizeHint().width() > width()) {
            // The box never narrows here: with width 100 and a hint of 200 in the example above,
            // the clamp gives max(100, 142 - 10) = 132, and the rest of the caption wraps.
            resize(std::clamp(sizeHint().width(), width(), std::max(width(), right - me.left())), height());
        }
    }
    // One line always shows in a box laid out one line high.
    const int lines = int(wrappedCaption().count(QLatin1Char('\n'))) + 1;
    // Height counts whole line spacings of the widget font; a box that is already tall enough
    // keeps its height.
    const int needed = lines * fontMetrics().lineSpacing();
    if (lines > 1 && needed > height())
        resize(width(), needed);
}

void FittingCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = wrappedCaption();
    painter.drawControl(QStyle::CE_CheckBox, option);
}
