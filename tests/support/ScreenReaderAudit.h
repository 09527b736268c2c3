#pragma once
// What a screen reader learns of a window's controls, read through Qt's accessibility
// interface (the tree that Orca reads through AT-SPI).

#include <QStringList>

class QWidget;

// The name a screen reader speaks for `control`: the text of the labels that name it (their
// buddy), else its own name (caption or accessible name). Two fallbacks do not count, as they
// do not say what the control is: the title of the frame it stands in, and a combo box's own
// name, which Qt on Linux makes its current item.
QString spokenName(QWidget *control);

// The controls of `window` (shown with it; its popups left out) that a user works and a
// screen reader cannot name, as "objectName (role)": buttons, check and radio boxes, combo
// and spin boxes, text boxes, lists, tables, scroll bars (not a list's own), sliders, links.
QStringList controlsWithoutNames(QWidget *window);
