#pragma once
// Points the registry stand-in at a temporary folder for one test and restores the
// environment afterwards.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

class RegistryFolder
{
public:
    RegistryFolder()
        : m_hadOld(qEnvironmentVariableIsSet("KELPA_REGISTRY_DIR")),
          m_old(qgetenv("KELPA_REGISTRY_DIR"))
    {
        qputenv("KELPA_REGISTRY_DIR", QFile::encodeName(m_dir.path()));
    }

    ~RegistryFolder()
    {
        if (m_hadOld)
            qputenv("KELPA_REGISTRY_DIR", m_old);
        else
            qunsetenv("KELPA_REGISTRY_DIR");
    }

    RegistryFolder(const RegistryFolder &) = delete;
    RegistryFolder &operator=(const RegistryFolder &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_hadOld;
    QByteArray m_old;
};
