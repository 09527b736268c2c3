#pragma once
// A real small disk (a 64 KiB tmpfs) mounted on a folder while the object lives, for the
// full-disk cases. Mounting needs the right to; without it `mounted()` is false and the test
// skips.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/mount.h>

class SmallDisk
{
public:
    // `size`: another size, for a disk in memory rather than a full one.
    explicit SmallDisk(const QString &folder, const char *size = "64k")
        : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        const QByteArray options = QByteArray("size=") + size + ",mode=0755";
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0;
        if (!m_mounted)
            m_error = std::strerror(errno);
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // Why the mount was refused.
    const std::string &error() const { return m_error; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    std::string m_error;
};
