#pragma once
// Makes a folder impossible to remove, or to move out of its place, while the object lives,
// for root and other users alike: root may remove or rename anything but what is immutable
// (so the folder and a file put in it are made so), another user nothing in a folder whose
// parent it cannot write.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <unistd.h>

class UnremovableFolder
{
public:
    explicit UnremovableFolder(const QString &folder)
        : m_folder(folder)
        , m_parent(QFileInfo(folder).absolutePath())
    {
        QDir().mkpath(folder);
        if (::geteuid() == 0) {
            m_locked = folder + QStringLiteral("/busy.bin");
            QFile file(m_locked);
            m_set = file.open(QIODevice::WriteOnly) && file.write("rom") == 3;
            file.close();
            m_set = m_set && chattr("+i");
        } else {
            m_permissions = QFile::permissions(m_parent);
            m_set = QFile::setPermissions(m_parent, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
    }
    ~UnremovableFolder()
    {
        if (!m_set)
            return;
        if (m_locked.isEmpty())
            QFile::setPermissions(m_parent, m_permissions);
        else
            chattr("-i");
    }
    UnremovableFolder(const UnremovableFolder &) = delete;
    UnremovableFolder &operator=(const UnremovableFolder &) = delete;

    // False only where the file system has no immutable files (root).
    bool isSet() const { return m_set; }

private:
    bool chattr(const char *flag) const
    {
        return QProcess::execute(QStringLiteral("chattr"), {QLatin1String(flag), m_locked, m_folder}) == 0;
    }

    QString m_folder;
    QString m_parent;
    QString m_locked;
    QFileDevice::Permissions m_permissions;
    bool m_set = false;
};
