#pragma once

#include <QDir>
#include <QFileInfo>
#include <QStringList>

// Every file below `folder`, as paths relative to it, sorted; links are listed, not followed.
inline QStringList filesBelow(const QString &folder)
{
    QStringList found;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        const QString name = info.fileName();
        if (info.isDir() && !info.isSymLink()) {
            for (const QString &inner : filesBelow(info.absoluteFilePath()))
                found << name + QLatin1Char('/') + inner;
        } else {
            found << name;
        }
    }
    found.sort();
    return found;
}
