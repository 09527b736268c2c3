/*
 * Drives one call of the unzip library's Wiz_SingleEntryUnzip. The entry point is loaded from the
 * library file on first use, or given at construction. Options and callbacks are packed into DCL
 * and USERFUNCTIONS, and the call runs with a thread-local pointer to this module so the library's
 * C callbacks reach its members. Printed text collects into the last message, overwrite and
 * password questions go to UserQuestions, and each reported entry is added to the listing. VBUnzip
 * clears that state before each run, so it describes only the latest call.
 */
#include "unzip/CodeModule.h"

#include "platform/UserQuestions.h"
#include "unzip/UnzipError.h"

#include <QFileInfo>
#include <QLibrary>

#include <vector>

#include <algorithm>
#include <cstring>

namespace {

const QString kSource = QStringLiteral("CodeModule::VBUnzip");
// One printed piece is never scanned further than this for its zero byte.
constexpr unsigned long kMaxPrintedPiece = 32801; // bytes 0 to 32800
// The overwrite prompt's file name is cut to this many bytes.
constexpr int kMaxFileName = 256;

// The library's callbacks carry no pointer of ours, so they find the module whose
// VBUnzip is running through this, set only for the length of that call, on the thread
// that called it (a launch unpacks on a worker thread).
thread_local CodeModule *g_running = nullptr;

class RunningScope
{
public:
    // Saves the previous pointer and restores it on destruction, so a nested run on the same
    // thread, or an exception, leaves the outer pointer in place.
    explicit RunningScope(CodeModule *module) : m_previous(g_running) { g_running = module; }
    ~RunningScope() { g_running = m_previous; }
    RunningScope(const RunningScope &) = delete;
    RunningScope &operator=(const RunningScope &) = delete;

private:
    CodeModule *m_previous;
};

// A callback must never let an exception into the library's C frames.
template <typename Action>
auto guarded(Action action, decltype(action()) fallback) -> decltype(action())
{
    // An exception of any type becomes the callback's fallback result.
    try {
        return action();
    } catch (...) {
        return fallback;
    }
}

int printCallback(char *buffer, unsigned long size)
{
    return g_running ? guarded([&] { return g_running->AppendPrintedText(buffer, size); }, 0) : 0;
}

int replaceCallback(char *fileName)
{
    // A question that throws answers "replace"; with no running module the answer is "do not
    // replace".
    return g_running ? guarded([&] { return g_running->AskOverwrite(fileName); }, int(IDM_REPLACE_YES))
                     : int(IDM_REPLACE_NO);
}

int passwordCallback(char *buffer, int size, const char *prompt, const char *entryName)
{
    // 1 refuses the password, both when asking throws and when no module is running.
    return g_running ? guarded([&] { return g_running->AskPassword(buffer, size, prompt, entryName); }, 1)
                     : 1;
}

void messageCallback(unsigned long long uncompressedSize, unsigned long long compressedSize, unsigned ratio,
                     unsigned month, unsigned day, unsigned year, unsigned hour, unsigned minute,
                     char ratioSign, const char *entryName, const char *method, unsigned long crc,
                     char encrypted)
{
    if (!g_running)
        return;
    try {
        g_running->ReceiveEntryInfo(uncompressedSize, compressedSize, ratio, month, day, year, hour, minute,
                                    ratioSign, entryName, method, crc, encrypted);
    } catch (...) {
    }
}

int serviceCallback(const char *entryName, unsigned long size)
{
    return g_running ? guarded([&] { return g_running->AcknowledgeEntry(entryName, size); }, 0) : 0;
}

// The bytes of a C text up to its zero byte, at most `limit` of them.
QByteArray boundedBytes(const char *text, std::size_t limit)
{
    // A null pointer gives an empty array; with no zero byte among the first `limit` bytes,
    // exactly `limit` bytes are taken.
    if (!text)
        return {};
    const void *zero = std::memchr(text, '\0', limit);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char *>(zero) - text) : limit;
    return QByteArray(text, static_cast<qsizetype>(length));
}

} // namespace

CodeModule::CodeModule(UserQuestions &questions, const QString &libraryPath)
    : m_questions(questions), m_libraryPath(libraryPath)
{
}

CodeModule::CodeModule(UserQuestions &questions, WizSingleEntryUnzipFn entryPoint)
    : m_questions(questions), m_entryPoint(entryPoint)
{
}

CodeModule::~CodeModule() = default;

WizSingleEntryUnzipFn CodeModule::entryPoint()
{
    // A function given at construction, or one found earlier, is returned without touching the
    // library file.
    if (m_entryPoint)
        return m_entryPoint;
    const QString name = QFileInfo(m_libraryPath).fileName();
    if (!QFileInfo(m_libraryPath).isFile())
        throw UnzipError(53, QStringLiteral("File not found: %1").arg(name), kSource);

    // Held locally until the entry point resolves, so any throw deletes the QLibrary object and
    // leaves m_entryPoint null for the next call to try again.
    auto library = std::make_unique<QLibrary>(m_libraryPath);
    if (!library->load()) {
        throw UnzipError(48, QStringLiteral("Error in loading DLL: %1 (%2)").arg(name, library->errorString()),
                         kSource);
    }
    auto function = reinterpret_cast<WizSingleEntryUnzipFn>(library->resolve("Wiz_SingleEntryUnzip"));
    if (!function) {
        throw UnzipError(453, QStringLiteral("Can't find DLL entry point Wiz_SingleEntryUnzip in %1").arg(name),
                         kSource);
    }
    // Kept loaded for the rest of the run: later extractions reuse it.
    m_library = std::move(library);
    m_entryPoint = function;
    return m_entryPoint;
}

int CodeModule::VBUnzip(const QString &sZipFileName, const QString &sExtractDir, int ExtractNewer,
                        int SpaceToUnderScore, int PromptOverwrite, qint16 MessageLevel, int WriteToStdOut,
                        int TestZip, qint16 ExtractList, int ExtractOnlyNewer, int DisplayComment,
                        int HonorDirectories, int OverWriteFiles, int ConvertCRtoCRLF, int Verbose,
                        int CaseSensitive, qint16 Privilege)
{
    // Reset first so the messages, listing and declined password of an earlier run do not carry
    // over.
    m_lastMessage.clear();
    m_listing.clear();
    m_passwordDeclined = false;

    // These arrays own the texts the DCL points into and live until the call returns.
    QByteArray zipFileName = sZipFileName.toLocal8Bit();
    QByteArray extractDir = sExtractDir.toLocal8Bit();
    DCL options {};
    options.ExtractOnlyNewer = ExtractOnlyNewer;
    options.SpaceToUnderScore = SpaceToUnderScore;
    options.PromptOverwrite = PromptOverwrite;
    options.MessageLevel = MessageLevel;
    options.WriteToStdOut = WriteToStdOut;
    options.TestZip = TestZip;
    options.ExtractList = ExtractList;
    options.ExtractNewer = ExtractNewer;
    options.DisplayComment = DisplayComment;
    options.HonorDirectories = HonorDirectories;
    options.OverWriteFiles = OverWriteFiles;
    options.ConvertCRtoCRLF = ConvertCRtoCRLF;
    options.Verbose = Verbose;
    options.CaseSensitive = CaseSensitive;
    options.Privilege = Privilege;
    options.lpszZipFN = zipFileName.data();
    options.lpszExtractDir = extractDir.data();

    USERFUNCTIONS callbacks {}; // totals zeroed
    callbacks.print = printCallback;
    callbacks.sound = nullptr;
    callbacks.replace = replaceCallback;
    callbacks.password = passwordCallback;
    callbacks.SendApplicationMessage = messageCallback;
    callbacks.ServCallBk = serviceCallback;

    const WizSingleEntryUnzipFn unzip = entryPoint();
    // The exclude list is empty: a count of 0 and a single null pointer.
    char *noNames[] = {nullptr};
    std::vector<QByteArray> includeBytes;
    std::vector<char *> include;
    // The char* list is built only after every array exists, ends with a null pointer, and its
    // count passed to unzip leaves that null out.
    for (const QString &pattern : m_includeNames)
        includeBytes.push_back(pattern.toLocal8Bit());
    for (QByteArray &bytes : includeBytes)
        include.push_back(bytes.data());
    include.push_back(nullptr);
    // Callbacks on this thread reach this module only while unzip runs; the pointer is restored
    // when VBUnzip returns or throws.
    RunningScope running(this);
    return unzip(int(includeBytes.size()), include.data(), 0, noNames, &options, &callbacks);
}

int CodeModule::AppendPrintedText(const char *buffer, unsigned long count)
{
    QString text = QString::fromLocal8Bit(boundedBytes(buffer, std::min(count, kMaxPrintedPiece)));
    if (text.startsWith(QLatin1Char('\n')))
        text = QStringLiteral("\r\n");
    m_lastMessage += text;
    return 0;
}

int CodeModule::AskOverwrite(const char *fileName)
{
    // Cancel answers IDM_REPLACE_NONE; Yes and any other answer replace.
    const QString name = QString::fromLocal8Bit(boundedBytes(fileName, kMaxFileName));
    const PromptAnswer answer = m_questions.ask({UserQuestion::Overwrite, name});
    switch (answer) {
    case PromptAnswer::No:
        return IDM_REPLACE_NO;
    case PromptAnswer::Cancel:
        return IDM_REPLACE_NONE;
    default:
        return IDM_REPLACE_YES;
    }
}

int CodeModule::AskPassword(char *buffer, int size, const char *, const char *)
{
    // After one empty answer the user is not asked again in this run; VBUnzip resets the flag.
    if (m_passwordDeclined)
        return 1;
    const QString answer = m_questions.askText({UserQuestion::Password, {}});
    if (answer.isEmpty()) {
        m_passwordDeclined = true;
        return 1;
    }
    // A null or zero-sized buffer refuses the password without writing to it.
    if (!buffer || size <= 0)
        return 1;
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    const QByteArray bytes = answer.toLocal8Bit();
    // Cut to size - 1 bytes so the zero byte always fits: with size 8, a 12-byte answer copies 7
    // bytes and then the zero.
    const qsizetype length = std::min<qsizetype>(bytes.size(), size - 1);
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return 0;
}

// Keeps only each entry's name and uncompressed size; the other reported details are dropped.
void CodeModule::ReceiveEntryInfo(unsigned long long uncompressedSize, unsigned long long, unsigned, unsigned,
                                  unsigned, unsigned, unsigned, unsigned, char, const char *entryName,
                                  const char *, unsigned long, char)
{
    // Whole names (a zip allows 64 KiB): the ending decides what is unpacked.
    m_listing.append({QString::fromLocal8Bit(boundedBytes(entryName, 65536)), quint64(uncompressedSize)});
}

// Answers 0 for every entry.
int CodeModule::AcknowledgeEntry(const char *, unsigned long)
{
    return 0;
}
