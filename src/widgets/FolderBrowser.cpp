/*
 * Shows Qt's folders-only dialog with no starting folder. Cancelling, or choosing a path longer
 * than MaxPath characters, gives empty text.
 */
#include "widgets/FolderBrowser.h"

#include <QFileDialog>

QString QtFolderBrowser::browse(QWidget *owner, const QString &title)
{
    const QString folder = QFileDialog::getExistingDirectory(owner, title, QString(),
                                                             QFileDialog::ShowDirsOnly);
    return folder.size() > MaxPath ? QString() : folder;
}
