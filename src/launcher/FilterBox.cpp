#include "launcher/FilterBox.h"

#include "widgets/AccessibleNames.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QToolButton>

#include <algorithm>
#include <cmath>

FilterBox::FilterBox(QWidget *parent)
    : QLineEdit(parent)
{
    // Made with the first text, when it first shows: finding its icon reads the icon theme's
    // folders, which the window need not wait for when it opens.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty() || isClearButtonEnabled())
            return;
        setClearButtonEnabled(true);
        setClearButtonName(m_clearButtonName);
    });
    // The box's own palette holds the hint's colour, so a new desktop palette that differs from
    // the last only there reaches the box as no change at all: the parent's palette tells.
    if (parent)
        parent->installEventFilter(this);
    keepHintReadable();
}

namespace {

double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// How a colour with its transparency looks over an opaque background.
QColor over(const QColor &c, const QColor &background)
{
    const double a = c.alphaF();
    return QColor::fromRgbF(float(c.redF() * a + background.redF() * (1 - a)),
                            float(c.greenF() * a + background.greenF() * (1 - a)),
                            float(c.blueF() * a + background.blueF() * (1 - a)));
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Qt 6.4 takes a KDE colour scheme's text and base colours but keeps the default hint colour,
// half-transparent black: invisible on a dark base. The hint then takes the text colour, half
// as strong. A readable hint of the desktop's own is left alone.
void FilterBox::keepHintReadable()
{
    const QPalette inherited = parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
    const QColor base = inherited.color(QPalette::Base);
    // Empty: every role follows the window; at most the hint's colour is ours.
    QPalette own;
    if (contrast(over(inherited.color(QPalette::PlaceholderText), base), base) < 3.0) {
        QColor readable = inherited.color(QPalette::Text);
        readable.setAlpha(128);
        own.setColor(QPalette::PlaceholderText, readable);
    }
    setPalette(own);
}

bool FilterBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::PaletteChange)
        keepHintReadable();
    return QLineEdit::eventFilter(watched, event);
}

QWidget *FilterBox::clearButton() const
{
    return findChild<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}

void FilterBox::setClearButtonName(const QString &name)
{
    m_clearButtonName = name;
    if (QWidget *clear = clearButton())
        AccessibleNames::setName(clear, name);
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
