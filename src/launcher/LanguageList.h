#pragma once
// Fills the language selector from the language folder.

#include <QString>

class QComboBox;

// Adds every file of `folder` matching `pattern`, with each exact ".ini" removed, to `combo`
// (after what it already holds), then selects the last entry equal to `current`, matching
// case too, or nothing (-1). A missing folder adds nothing.
void listLanguages(QComboBox &combo, const QString &folder, const QString &pattern,
                   QString current);
