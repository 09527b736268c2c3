#pragma once
// The error the zip extraction raises: a number, a description, and the source
// ("Module::Procedure") of the code that raised it.

#include <QByteArray>
#include <QString>

#include <exception>

class UnzipError : public std::exception
{
public:
    UnzipError(int number, const QString &description, const QString &source);

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }

    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};
