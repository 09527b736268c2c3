#pragma once
// The launcher's side of the unzip32 library: VBUnzip fills the options and callbacks
// records and calls Wiz_SingleEntryUnzip; the callbacks collect the printed text and
// ask the user through UserQuestions. One CodeModule lives for the whole run and
// is shared by every CGUnzipFiles, so LastMessage and PasswordDeclined are shared too.

#include "unzip/unzip32/unzip32.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class QLibrary;
class UserQuestions;

class CodeModule
{
public:
    // Loads the library from `libraryPath` at the first VBUnzip.
    CodeModule(UserQuestions &questions, const QString &libraryPath);
    // Calls `entryPoint` directly: a library linked in, or a stand-in.
    CodeModule(UserQuestions &questions, WizSingleEntryUnzipFn entryPoint);
    ~CodeModule();
    CodeModule(const CodeModule &) = delete;
    CodeModule &operator=(const CodeModule &) = delete;

    // Returns the library's result; throws UnzipError (source "CodeModule::VBUnzip")
    // when the library or its entry point cannot be loaded.
    int VBUnzip(const QString &sZipFileName, const QString &sExtractDir, int ExtractNewer,
                int SpaceToUnderScore, int PromptOverwrite, qint16 MessageLevel, int WriteToStdOut,
                int TestZip, qint16 ExtractList, int ExtractOnlyNewer, int DisplayComment,
                int HonorDirectories, int OverWriteFiles, int ConvertCRtoCRLF, int Verbose,
                int CaseSensitive, qint16 Privilege);

    const QString &LastMessage() const { return m_lastMessage; }
    // The entries the last VBUnzip reported (a listing reports each), with their sizes as the
    // archive's directory gives them.
    struct ListedEntry
    {
        QString name;
        quint64 size = 0;
    };
    const QList<ListedEntry> &Listing() const { return m_listing; }
    // Wildcards naming the only entries later VBUnzip calls process; empty for all.
    void SetIncludeNames(const QStringList &patterns) { m_includeNames = patterns; }
    bool PasswordDeclined() const { return m_passwordDeclined; }

    // What the library's callbacks do; the library reaches them only during VBUnzip.
    int AppendPrintedText(const char *buffer, unsigned long count);
    int AskOverwrite(const char *fileName);
    int AskPassword(char *buffer, int size, const char *prompt, const char *entryName);
    void ReceiveEntryInfo(unsigned long long uncompressedSize, unsigned long long compressedSize,
                          unsigned ratio, unsigned month, unsigned day, unsigned year, unsigned hour,
                          unsigned minute, char ratioSign, const char *entryName, const char *method,
                          unsigned long crc, char encrypted);
    int AcknowledgeEntry(const char *entryName, unsigned long size);

private:
    WizSingleEntryUnzipFn entryPoint();

    UserQuestions &m_questions;
    QString m_libraryPath;
    std::unique_ptr<QLibrary> m_library;
    WizSingleEntryUnzipFn m_entryPoint = nullptr;
    QString m_lastMessage;
    QList<ListedEntry> m_listing;
    QStringList m_includeNames;
    bool m_passwordDeclined = false;
};
