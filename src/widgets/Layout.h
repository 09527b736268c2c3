#pragma once
// The classic window layouts are given in twips; 15 twips make one pixel at 96 dpi.

#include <QFont>
#include <QRect>
#include <QWidget>

#include <initializer_list>
#include <utility>

namespace Layout {

constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

inline QRect rect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// Places `w` at a rectangle given in twips.
void place(QWidget *w, int left, int top, int width, int height);

// Makes a control of type T on `parent`, named `name` (the classic control name: tests and
// the setting tables find it by that), and places it at a rectangle in twips. `args` go to
// T's constructor ahead of the parent (a caption, say).
template <typename T, typename... Args>
T *add(QWidget *parent, const char *name, int left, int top, int width, int height, Args &&...args)
{
    T *w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    place(w, left, top, width, height);
    return w;
}

// The tab order: each widget of the list after the one before it.
void setTabOrder(std::initializer_list<QWidget *> order);

// Tahoma at the given point size (8.25 by default), sized in pixels at 96 dpi so that text
// keeps its proportion to the pixel layout whatever the screen's dpi. Falls back to the
// nearest sans font when Tahoma is not installed.
QFont classicFont(double points = 8.25);

// Registers Wine's metric-compatible Tahoma when Debian's fonts-wine has it.
void registerClassicFonts();

// A label that "sizes itself to its text": it keeps its right edge when right-aligned,
// else its left edge.
void autoSize(QWidget *label);

} // namespace Layout
