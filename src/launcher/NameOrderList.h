#pragma once
// Keeps a list widget's rows in name order without regard to case (Files::nameLess).
// QListWidget's own sorting is case-sensitive and inserts one row at a time, which gets slow
// beyond a few thousand rows; this merges a whole batch at once.

#include <QStringList>

class QListWidget;

// Adds `names`, already in nameLess order, to `list`, whose rows are in that order too.
// A large merge lets pending events run (see EventSlice) while the list does not repaint.
void insertInNameOrder(QListWidget &list, const QStringList &names);
