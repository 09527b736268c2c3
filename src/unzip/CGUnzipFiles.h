/*
 * Holds the options of one zip extraction and hands them to the CodeModule it references when
 * Unzip runs. Flags are kept as 0/1 integers and shown as bools, reading true only when exactly 1.
 * MessageLevel, ExtractList and Privilege are plain 32-bit numbers that Unzip narrows to 16 bits,
 * failing with Overflow when they do not fit. The archive and folder may be set by property or
 * passed to Unzip, which replaces them only with non-empty arguments. Defaults are message level 2
 * with directories honoured, existing files overwritten and case-sensitive matching, and every
 * other flag off.
 */
#pragma once
// The zip extraction's options as properties, and Unzip. An object lives for one
// launch; the CodeModule it is given outlives it.
//
//   CGUnzipFiles unz(codeModule);
//   int result = unz.Unzip(archivePath, extractDir); // 0 = success
//
// Each property is read with its name and set with its name and one argument.

#include <QString>
#include <QtGlobal>

class CodeModule;

class CGUnzipFiles
{
public:
    explicit CGUnzipFiles(CodeModule &codeModule);

    // The getters compare with 1, and the setters store only 0 or 1.
    bool ExtractNewer() const { return m_ExtractNewer == 1; }
    void ExtractNewer(bool bExtractNewer) { m_ExtractNewer = bExtractNewer ? 1 : 0; }
    bool SpaceToUnderScore() const { return m_SpaceToUnderScore == 1; }
    void SpaceToUnderScore(bool bConvert) { m_SpaceToUnderScore = bConvert ? 1 : 0; }
    bool PromptOverwrite() const { return m_PromptOverwrite == 1; }
    void PromptOverwrite(bool bPrompt) { m_PromptOverwrite = bPrompt ? 1 : 0; }
    // Kept as given; Unzip refuses values outside the 16-bit range.
    qint32 MessageLevel() const { return m_MessageLevel; }
    void MessageLevel(qint32 iLevel) { m_MessageLevel = iLevel; }
    bool WriteToStdOut() const { return m_WriteToStdOut == 1; }
    void WriteToStdOut(bool bWrite) { m_WriteToStdOut = bWrite ? 1 : 0; }
    bool TestZip() const { return m_TestZip == 1; }
    void TestZip(bool bTest) { m_TestZip = bTest ? 1 : 0; }
    qint32 ExtractList() const { return m_ExtractList; }
    void ExtractList(qint32 zExType) { m_ExtractList = zExType; }
    bool ExtractOnlyNewer() const { return m_ExtractOnlyNewer == 1; }
    void ExtractOnlyNewer(bool bOnlyNewer) { m_ExtractOnlyNewer = bOnlyNewer ? 1 : 0; }
    bool DisplayComment() const { return m_DisplayComment == 1; }
    void DisplayComment(bool bDisplay) { m_DisplayComment = bDisplay ? 1 : 0; }
    bool HonorDirectories() const { return m_HonorDirectories == 1; }
    void HonorDirectories(bool bHonor) { m_HonorDirectories = bHonor ? 1 : 0; }
    bool OverWriteFiles() const { return m_OverWriteFiles == 1; }
    void OverWriteFiles(bool bOverWrite) { m_OverWriteFiles = bOverWrite ? 1 : 0; }
    bool ConvertCRtoCRLF() const { return m_ConvertCRtoCRLF == 1; }
    void ConvertCRtoCRLF(bool bConvert) { m_ConvertCRtoCRLF = bConvert ? 1 : 0; }
    bool Verbose() const { return m_Verbose == 1; }
    void Verbose(bool bVerbose) { m_Verbose = bVerbose ? 1 : 0; }
    bool CaseSensitive() const { return m_CaseSensitive == 1; }
    void CaseSensitive(bool bCaseSensitive) { m_CaseSensitive = bCaseSensitive ? 1 : 0; }
    qint32 Privilege() const { return m_Privilege; }
    void Privilege(qint32 zPriv) { m_Privilege = zPriv; }
    QString ZipFileName() const { return m_ZipFileName; }
    void ZipFileName(const QString &sZipFileName) { m_ZipFileName = sZipFileName; }
    QString ExtractDir() const { return m_ExtractDir; }
    void ExtractDir(const QString &sExtractDir) { m_ExtractDir = sExtractDir; }

    // Empty arguments keep the archive and folder set before. Returns the library's
    // result; throws UnzipError (source "CGUnZipFiles::Unzip") when it cannot run.
    int Unzip(const QString &sZipFileName, const QString &sExtractDir);
    QString GetLastMessage() const;

private:
    // A reference member, so the class has no copy assignment. GetLastMessage reads the module's
    // message, which any other object using the same module shares.
    CodeModule &m_codeModule;
    qint32 m_ExtractNewer = 0;
    qint32 m_SpaceToUnderScore = 0;
    qint32 m_PromptOverwrite = 0;
    qint32 m_MessageLevel = 2;
    qint32 m_WriteToStdOut = 0;
    qint32 m_TestZip = 0;
    qint32 m_ExtractList = 0;
    qint32 m_ExtractOnlyNewer = 0;
    qint32 m_DisplayComment = 0;
    // These three and m_CaseSensitive start on; every other flag starts at 0.
    qint32 m_HonorDirectories = 1;
    qint32 m_OverWriteFiles = 1;
    qint32 m_ConvertCRtoCRLF = 0;
    qint32 m_Verbose = 0;
    qint32 m_CaseSensitive = 1;
    qint32 m_Privilege = 0;
    // Empty until set; Unzip passes whatever is held, empty or not.
    QString m_ZipFileName;
    QString m_ExtractDir;
};
