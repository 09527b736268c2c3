/*
 * Gives the version as text, and finds the executable's folder by resolving /proc/self/exe.
 */
#include "platform/AppInfo.h"

#include <QFileInfo>

QString AppVersion::text() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString AppInfo::programFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}
