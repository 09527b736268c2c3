// The class in front of the library: properties, the records VBUnzip hands over,
// and the errors raised when the library cannot run.

#include "UnzipTestSupport.h"
#include "unzip/UnzipError.h"

#include <QLibraryInfo>

#include <array>
#include <cstring>

using namespace unziptest;

namespace {

// A stand-in for the library's entry point that keeps what it was given.
struct Received
{
    // Counts entry-point calls; the overflow test expects it to stay at 0, which shows that Unzip
    // raised before reaching the library.
    int calls = 0;
    int includeCount = -1;
    int excludeCount = -1;
    // The first fifteen 32-bit fields of the DCL record, copied in record order so that a test can
    // compare them all at once.
    std::array<int32_t, 15> options {};
    QByteArray zipFileName;
    QByteArray extractDir;
    // These flags are worked out during the call, because the USERFUNCTIONS record is only
    // reachable while the entry point runs.
    bool soundIsNull = false;
    bool totalsZeroed = false;
    bool slotsFilled = false;
};
// Global because the entry point is a plain function pointer with no context argument; SetUp
// resets it before every test.
Received g_received;

// Records what the library would receive, prints one piece through the print slot to exercise the
// message path, and returns 42 so a test can see the library's result pass through Unzip
// unchanged.
int recordingEntryPoint(int ifnc, char **, int xfnc, char **, DCL *dcl, USERFUNCTIONS *uf)
{
    Received &r = g_received;
    ++r.calls;
    r.includeCount = ifnc;
    r.excludeCount = xfnc;
    // Assumes the DCL record begins with fifteen consecutive int32 option fields; the expected
    // arrays in the tests rely on this layout.
    std::memcpy(r.options.data(), dcl, sizeof(int32_t) * 15);
    r.zipFileName = dcl->lpszZipFN;
    r.extractDir = dcl->lpszExtractDir;
    r.soundIsNull = uf->sound == nullptr;
    r.totalsZeroed = uf->TotalSizeComp == 0 && uf->TotalSize == 0 && uf->CompFactor == 0 && uf->NumMembers == 0
        && uf->cchComment == 0;
    r.slotsFilled = uf->print && uf->replace && uf->password && uf->SendApplicationMessage && uf->ServCallBk;
    // sizeof piece - 1 leaves out the terminating zero, so 17 bytes are passed, and GetLastMessage
    // is expected to hold exactly those bytes.
    char piece[] = "inflating: a.bin\n";
    uf->print(piece, sizeof piece - 1);
    return 42;
}

class CGUnzipFilesTest : public UnzipTest
{
protected:
    // Clears g_received so that calls starts at 0 in each test.
    void SetUp() override { g_received = {}; }
    // A CodeModule that calls recordingEntryPoint instead of loading a library, sharing the
    // fixture's prompts.
    CodeModule m_standIn {m_prompts, &recordingEntryPoint};
};

// Compares every property's default with the value the library receives, and checks that the name,
// the folder, both name-list counts, the sound slot and the callback slots reach the entry point
// as the record expects.
TEST_F(CGUnzipFilesTest, DefaultsReachTheLibraryInTheRecordsOrder)
{
    CGUnzipFiles unz(m_standIn);
    EXPECT_FALSE(unz.ExtractNewer());
    EXPECT_FALSE(unz.SpaceToUnderScore());
    EXPECT_FALSE(unz.PromptOverwrite());
    EXPECT_EQ(unz.MessageLevel(), 2);
    EXPECT_FALSE(unz.WriteToStdOut());
    EXPECT_FALSE(unz.TestZip());
    EXPECT_EQ(unz.ExtractList(), 0);
    EXPECT_FALSE(unz.ExtractOnlyNewer());
    EXPECT_FALSE(unz.DisplayComment());
    EXPECT_TRUE(unz.HonorDirectories());
    EXPECT_TRUE(unz.OverWriteFiles());
    EXPECT_FALSE(unz.ConvertCRtoCRLF());
    EXPECT_FALSE(unz.Verbose());
    EXPECT_TRUE(unz.CaseSensitive());
    EXPECT_EQ(unz.Privilege(), 0);
    EXPECT_TRUE(unz.ZipFileName().isEmpty());
    EXPECT_TRUE(unz.ExtractDir().isEmpty());

    // A non-ASCII name checks that the archive name is passed in the local 8-bit encoding,
    // compared on the next lines with toLocal8Bit.
    const QString archive = QStringLiteral("/roms/Jogo é bom.zip");
    EXPECT_EQ(unz.Unzip(archive, QStringLiteral("/prog/_tmp")), 42) << "the library's result comes back unchanged";

    ASSERT_EQ(g_received.calls, 1);
    // Record order is not property order: ExtractOnlyNewer is first and ExtractNewer eighth, so
    // the default MessageLevel 2 is fourth and the three true defaults are 10, 11 and 14.
    EXPECT_EQ(g_received.options, (std::array<int32_t, 15> {0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}));
    EXPECT_EQ(g_received.zipFileName, archive.toLocal8Bit());
    EXPECT_EQ(g_received.extractDir, QByteArray("/prog/_tmp"));
    EXPECT_EQ(g_received.includeCount, 0);
    EXPECT_EQ(g_received.excludeCount, 0);
    EXPECT_TRUE(g_received.soundIsNull);
    EXPECT_TRUE(g_received.totalsZeroed);
    EXPECT_TRUE(g_received.slotsFilled);
    EXPECT_EQ(unz.GetLastMessage(), QStringLiteral("inflating: a.bin\n"));
}

// Each property is given a value other than its default, so a property written into the wrong slot
// would show in the array.
TEST_F(CGUnzipFilesTest, EachPropertyGoesToItsOwnPlaceInTheRecord)
{
    CGUnzipFiles unz(m_standIn);
    unz.ExtractNewer(true);     // position 8
    unz.SpaceToUnderScore(true); // 2
    unz.PromptOverwrite(true);  // 3
    // -5 must still be -5 after the 16-bit step, so the value is sign-extended and not masked.
    unz.MessageLevel(-5);       // 4, sign kept through the 16-bit step
    unz.WriteToStdOut(true);    // 5
    unz.TestZip(true);          // 6
    unz.ExtractList(7);         // 7
    unz.ExtractOnlyNewer(true); // 1
    unz.DisplayComment(true);   // 9
    unz.HonorDirectories(false); // 10
    unz.OverWriteFiles(false);  // 11
    unz.ConvertCRtoCRLF(true);  // 12
    unz.Verbose(true);          // 13
    unz.CaseSensitive(false);   // 14
    // -32768 is the lowest 16-bit value and must pass without an overflow error.
    unz.Privilege(-32768);      // 15
    unz.Unzip(QStringLiteral("a.zip"), QStringLiteral("d"));

    EXPECT_EQ(g_received.options, (std::array<int32_t, 15> {1, 1, 1, -5, 1, 1, 7, 1, 1, 0, 0, 1, 1, 0, -32768}));
}

// Values just outside the signed 16-bit range, 32768 and -32769, and also 100000, are set outside
// the try block, so the setters must accept them; only Unzip raises error 6, "Overflow".
TEST_F(CGUnzipFilesTest, ValuesOutsideSixteenBitsRaiseFromUnzipAlone)
{
    struct Case
    {
        const char *property;
        void (*set)(CGUnzipFiles &);
    } const cases[] = {
        {"MessageLevel", [](CGUnzipFiles &u) { u.MessageLevel(32768); }},
        {"ExtractList", [](CGUnzipFiles &u) { u.ExtractList(-32769); }},
        {"Privilege", [](CGUnzipFiles &u) { u.Privilege(100000); }},
    };
    for (const Case &c : cases) {
        CGUnzipFiles unz(m_standIn);
        c.set(unz);
        try {
            unz.Unzip(QStringLiteral("a.zip"), QStringLiteral("d"));
            ADD_FAILURE() << c.property << ": no error raised";
        } catch (const UnzipError &error) {
            EXPECT_EQ(error.number(), 6) << c.property;
            EXPECT_EQ(error.description(), QStringLiteral("Overflow"));
            EXPECT_EQ(error.source(), QStringLiteral("CGUnZipFiles::Unzip"));
        }
    }
    // Checked once after all three cases, because g_received is only reset in SetUp.
    EXPECT_EQ(g_received.calls, 0) << "the library is not called";
}

// Three load failures: a missing file gives 53, a file that is not a shared library gives 48, and
// a real library without the entry point gives 453. Unzip must then pass on the same number and
// description under its own source name.
TEST_F(CGUnzipFilesTest, ALibraryThatCannotBeLoadedRaisesTwiceWithNumberAndDescriptionKept)
{
    writeFile(path(QStringLiteral("broken/libunzip32.so")), "not a shared library");
    // Qt Core is used because it is sure to exist and does not export Wiz_SingleEntryUnzip.
    const QString withoutEntryPoint =
        QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
    ASSERT_TRUE(QFileInfo::exists(withoutEntryPoint));

    struct Case
    {
        QString library;
        int number;
        QString descriptionStart;
    } const cases[] = {
        {path(QStringLiteral("nowhere/libunzip32.so")), 53, QStringLiteral("File not found: libunzip32.so")},
        {path(QStringLiteral("broken/libunzip32.so")), 48, QStringLiteral("Error in loading DLL")},
        {withoutEntryPoint, 453, QStringLiteral("Can't find DLL entry point Wiz_SingleEntryUnzip")},
    };
    for (const Case &c : cases) {
        CodeModule module(m_prompts, c.library);
        int number = 0;
        QString description;
        try {
            // The arguments are the default option values in record order, the same fifteen
            // numbers checked in the defaults test.
            module.VBUnzip(QStringLiteral("a.zip"), QStringLiteral("d"), 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0);
            ADD_FAILURE() << "VBUnzip did not raise for " << c.library.toStdString();
        } catch (const UnzipError &error) {
            EXPECT_EQ(error.source(), QStringLiteral("CodeModule::VBUnzip"));
            number = error.number();
            description = error.description();
        }
        EXPECT_EQ(number, c.number) << c.library.toStdString();
        EXPECT_TRUE(description.startsWith(c.descriptionStart)) << description.toStdString();

        // A CGUnzipFiles on the failing module must raise the same number and description, with
        // only the source changed.
        CGUnzipFiles unz(module);
        try {
            unz.Unzip(QStringLiteral("a.zip"), QStringLiteral("d"));
            ADD_FAILURE() << "Unzip did not raise for " << c.library.toStdString();
        } catch (const UnzipError &error) {
            EXPECT_EQ(error.source(), QStringLiteral("CGUnZipFiles::Unzip"));
            EXPECT_EQ(error.number(), number);
            EXPECT_EQ(error.description(), description);
        }
    }
}

// After two runs the message holds the print piece once, so each Unzip call clears the message
// before it calls the library.
TEST_F(CGUnzipFilesTest, EveryRunStartsWithAnEmptyMessage)
{
    CGUnzipFiles unz(m_standIn);
    unz.Unzip(QStringLiteral("a.zip"), QStringLiteral("d"));
    unz.Unzip(QString(), QString());
    EXPECT_EQ(unz.GetLastMessage(), QStringLiteral("inflating: a.bin\n"));

    CGUnzipFiles other(m_standIn);
    // A second CGUnzipFiles on the same module sees the same text, so the message is kept in the
    // CodeModule and not in CGUnzipFiles.
    EXPECT_EQ(other.GetLastMessage(), unz.GetLastMessage()) << "the message belongs to the shared module";
}

} // namespace
