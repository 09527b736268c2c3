#include "launcher/NameOrderList.h"

#include "platform/Files.h"

#include <QListWidget>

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

    QStringList tail;
    tail.reserve(oldCount - first);
    for (int row = first; row < oldCount; ++row)
        tail.append(list.item(row)->text());

    QStringList merged;
    merged.reserve(tail.size() + names.size());
    std::merge(tail.cbegin(), tail.cend(), names.cbegin(), names.cend(),
               std::back_inserter(merged), Files::nameLess);

    // One bulk insertion at the end, then the moved rows take their new texts: rows carry
    // nothing but their text, and this avoids shifting the row array once per name.
    list.insertItems(oldCount, merged.mid(tail.size()));
    for (int i = 0; i < tail.size(); ++i) {
        if (merged.at(i) != tail.at(i))
            list.item(first + i)->setText(merged.at(i));
    }
}
