/*
 * Builds the error and keeps the what() text as UTF-8 bytes of the form source, colon,
 * description.
 */
#include "unzip/UnzipError.h"

UnzipError::UnzipError(int number, const QString &description, const QString &source)
    : m_number(number),
      m_description(description),
      m_source(source),
      m_what((source + QStringLiteral(": ") + description).toUtf8())
{
}
