/*
 * Runs one extraction by passing the object's stored options to CodeModule::VBUnzip. The three
 * numeric options are narrowed to 16 bits first, and any UnzipError from the module is thrown
 * again under this class's source name.
 */
#include "unzip/CGUnzipFiles.h"

#include "unzip/CodeModule.h"
#include "unzip/UnzipError.h"

#include <limits>

namespace {

const QString kSource = QStringLiteral("CGUnZipFiles::Unzip");

// A value outside -32768..32767 raises error 6 "Overflow" before the library is called, for
// example MessageLevel 40000.
qint16 toInt16(qint32 value)
{
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw UnzipError(6, QStringLiteral("Overflow"), kSource);
    return static_cast<qint16>(value);
}

} // namespace

CGUnzipFiles::CGUnzipFiles(CodeModule &codeModule) : m_codeModule(codeModule) {}

int CGUnzipFiles::Unzip(const QString &sZipFileName, const QString &sExtractDir)
{
    if (!sZipFileName.isEmpty())
        m_ZipFileName = sZipFileName;
    if (!sExtractDir.isEmpty())
        m_ExtractDir = sExtractDir;

    // The conversions run outside the try, so an Overflow already carries this class's source.
    const qint16 messageLevel = toInt16(m_MessageLevel);
    const qint16 extractList = toInt16(m_ExtractList);
    const qint16 privilege = toInt16(m_Privilege);

    try {
        return m_codeModule.VBUnzip(m_ZipFileName, m_ExtractDir, m_ExtractNewer, m_SpaceToUnderScore,
                                    m_PromptOverwrite, messageLevel, m_WriteToStdOut, m_TestZip, extractList,
                                    m_ExtractOnlyNewer, m_DisplayComment, m_HonorDirectories, m_OverWriteFiles,
                                    m_ConvertCRtoCRLF, m_Verbose, m_CaseSensitive, privilege);
    } catch (const UnzipError &error) {
        // Keeps the number and description but replaces the source.
        throw UnzipError(error.number(), error.description(), kSource);
    }
}

QString CGUnzipFiles::GetLastMessage() const
{
    return m_codeModule.LastMessage();
}
