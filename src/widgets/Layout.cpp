/*
 * Helpers for laying out widgets from twips: placing and creating widgets, chaining the tab order,
 * and making a Tahoma font sized in pixels. autoSize fits a label to its text while keeping its
 * top edge, and also its right edge when the label is right-aligned. registerClassicFonts should
 * run before classicFont if Wine's Tahoma is to be found.
 */
#include "widgets/Layout.h"

#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <cmath>

void Layout::place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(rect(left, top, width, height));
}

void Layout::setTabOrder(std::initializer_list<QWidget *> order)
{
    QWidget *previous = nullptr;
    for (QWidget *w : order) {
        // Each widget is linked after the one before it. A list of zero or one widgets sets
        // nothing.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QFont Layout::classicFont(double points)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    // Sizing in pixels ignores the screen's dpi: 8.25 points × 96 / 72 rounds to 11 px.
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    return font;
}

void Layout::registerClassicFonts()
{
    static const char *const files[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                        "/usr/share/wine/fonts/tahomabd.ttf"};
    // An installed Tahoma is used as it is. A file that does not exist is skipped.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return;
    for (const char *file : files) {
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
}

void Layout::autoSize(QWidget *w)
{
    auto *label = qobject_cast<QLabel *>(w);
    if (!label)
        return;
    const QRect before = label->geometry();
    label->adjustSize();
    QRect after = label->geometry();
    // adjustSize keeps the left edge, so a right-aligned label is moved back to its old right
    // edge.
    if (label->alignment() & Qt::AlignRight)
        after.moveRight(before.right());
    after.moveTop(before.top());
    label->setGeometry(after);
}
