/*
 * Maps the check box's Qt check states to the numbers 0, 1 and 2 and keeps user clicks between not
 * ticked and ticked. It also makes the caption fit: growToFitCaption first widens the box towards
 * its right-hand neighbour, then makes it taller for as many lines as `wrapped` produces.
 * paintEvent draws that same wrapped text. wrappedCaption measures against the style's contents
 * rectangle, so the line breaks counted for layout and the ones painted are the same.
 */
#include "platform/TriStateCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace {

// The width of a caption as drawn: "&" marks the access key and takes no room, "&&" is one "&".
int captionWidth(const QFontMetrics &metrics, QString caption)
{
    // A placeholder keeps "&&" from being removed along with the single ampersands; e.g. "Save &&
    // &Quit" is measured as "Save & Quit".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return metrics.horizontalAdvance(caption);
}

QString wrapped(const QString &caption, const QFontMetrics &metrics, int width)
{
    // A caption that already fits comes back unchanged, with no line breaks.
    if (captionWidth(metrics, caption) <= width)
        return caption;
    QStringList lines;
    QString line;
    // Greedy wrapping: each word joins the current line until adding it would exceed `width`. The
    // check is skipped while the line is empty, so a single word wider than `width` still gets a
    // line of its own.
    for (const QString &word : caption.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && captionWidth(metrics, longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop only pushes a line when the next word overflows it, so the line still being built
    // at the end is added here.
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TriStateCheckBox::TriStateCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    setTristate(true);
    // The box starts grey, value 2, until setValue or a click changes it.
    setCheckState(Qt::PartiallyChecked);
}

int TriStateCheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void TriStateCheckBox::setValue(int value)
{
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void TriStateCheckBox::nextCheckState()
{
    // Grey, like ticked, goes to not ticked: a click never makes a box grey.
    setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

// The whole widget rectangle counts as the button, so a click anywhere on a widened or wrapped
// caption toggles the box.
bool TriStateCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

QString TriStateCheckBox::wrappedCaption() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // Wrapping uses the style's contents rectangle rather than the widget's width, since the
    // indicator takes room beside the text.
    const QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    return wrapped(option.text, option.fontMetrics, textRect.width());
}

void TriStateCheckBox::growToFitCaption()
{
    // The box only widens when the style's preferred width exceeds the current one. The limit
    // starts at the container's right edge less an 8-pixel margin.
    if (QWidget *container = parentWidget(); container && sizeHint().width() > width()) {
        const QRect me = geometry();
        const int margin = 8;
        int right = container->width() - margin;
        for (const QWidget *other : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect r = other->geometry();
            // Only siblings that start right of this box and overlap it vertically limit it. E.g.
            // a control at x 200 on the same row caps the right edge at 192.
            if (other != this && r.left() > me.left() && r.top() <= me.bottom() && r.bottom() >= me.top())
                right = std::min(right, r.left() - margin);
        }
        // The width is the size hint, never narrower than now and never past the limit. When the
        // limit lies left of the current edge, std::max keeps the current width, so clamp's bounds
        // stay ordered.
        resize(std::clamp(sizeHint().width(), width(), std::max(width(), right - me.left())), height());
    }
    // One line always shows in a box laid out one line high.
    const int lines = int(wrappedCaption().count(QLatin1Char('\n'))) + 1;
    // E.g. three lines at a line spacing of 16 need 48 pixels. The box only ever grows taller
    // here, never shorter.
    const int needed = lines * fontMetrics().lineSpacing();
    if (lines > 1 && needed > height())
        resize(width(), needed);
}

void TriStateCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Swapping in the wrapped text makes the style break lines exactly where growToFitCaption
    // counted them.
    option.text = wrappedCaption();
    painter.drawControl(QStyle::CE_CheckBox, option);
}
