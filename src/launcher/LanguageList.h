#pragma once
// Fills the language selector from the language folder.

#include <QString>

class QComboBox;

// Adds a language for every file of `folder` matching `pattern` to `combo` (after what it
// already holds): the item's data is the file name with each exact ".ini" removed, the name the
// settings keep; it shows the language's own name (its slot 59, read alone), or that file name
// when the file has none. The languages go in the order of what they show, files of one name in
// folder order. Then selects the last entry whose file name equals `current`, matching case
// too, or nothing (-1). A missing folder adds nothing.
void listLanguages(QComboBox &combo, const QString &folder, const QString &pattern,
                   QString current);
