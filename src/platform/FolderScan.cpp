/*
 * Hands each name from Files::matchingFiles, already in name order, to the action.
 */
#include "platform/FolderScan.h"

#include "platform/Files.h"

void scanFolder(const QString &folder, const QString &pattern,
                const std::function<void(const QString &name)> &action)
{
    for (const QString &name : Files::matchingFiles(folder, pattern))
        action(name);
}
