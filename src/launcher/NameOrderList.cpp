#include "launcher/NameOrderList.h"

#include "platform/EventSlice.h"
#include "platform/Files.h"

#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>

void insertInNameOrder(QListWidget &list, const QStringList &names)
{
    if (names.isEmpty())
        return;
    const int oldCount = list.count();

    // Rows before the first row the batch goes in front of stay as they are.
    int first = 0, last = oldCount;
    while (first < last) {
        const int mid = (first + last) / 2;
        if (Files::nameLess(names.first(), list.item(mid)->text()))
            last = mid;
        else
            first = mid + 1;
    }

    // Rows carry nothing but their text, so moving rows down is rewriting texts. That is done
    // quietly (a change signal per row makes a large merge crawl) and with the list's painting
    // held back, then the list is repainted whole. Events keep running in between, so a very
    // large merge does not freeze the window.
    const bool painting = list.updatesEnabled();
    list.setUpdatesEnabled(false);
    EventSlice slice;
    constexpr int kRowsPerCheck = 2048;

    QStringList tail;
    tail.reserve(oldCount - first);
    for (int row = first; row < oldCount; ++row) {
        tail.append(list.item(row)->text());
        if (row % kRowsPerCheck == 0)
            slice.maybeYield();
    }

    QStringList merged;
    merged.reserve(tail.size() + names.size());
    std::merge(tail.cbegin(), tail.cend(), names.cbegin(), names.cend(),
               std::back_inserter(merged), Files::nameLess);
    slice.maybeYield();
    list.insertItems(oldCount, merged.mid(tail.size()));
    slice.maybeYield();

    for (int i = 0; i < tail.size(); i += kRowsPerCheck) {
        {
            const QSignalBlocker quiet(list.model());
            for (int j = i; j < std::min<qsizetype>(i + kRowsPerCheck, tail.size()); ++j) {
                if (merged.at(j) != tail.at(j))
                    list.item(first + j)->setText(merged.at(j));
            }
        }
        slice.maybeYield();
    }
    list.setUpdatesEnabled(painting);
}
