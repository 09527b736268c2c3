// The library's C interface on its own: the service and message slots, name lists,
// and arguments it must refuse.

#include "UnzipTestSupport.h"

#include <QLibrary>

#include <string>
#include <vector>

using namespace unziptest;

namespace {

// Collects what the two callbacks receive during one run.
struct Seen
{
    std::vector<std::string> served;
    std::vector<std::string> listed;
    std::vector<std::string> methods;
    std::vector<unsigned long long> sizes;
    std::vector<char> encrypted;
    int stopAfter = -1;
};
// Global because the callbacks are plain function pointers; SetUp and the test reset it between
// runs.
Seen g_seen;

// Returns 1 on the call whose count equals stopAfter, which stops the run. The -1 default matches
// no count, so every entry is served.
int servedEntry(const char *name, unsigned long)
{
    g_seen.served.emplace_back(name);
    return static_cast<int>(g_seen.served.size()) == g_seen.stopAfter ? 1 : 0;
}

// Records the size, name, method text and encryption mark of each listed entry; the other
// arguments are ignored.
void listedEntry(unsigned long long size, unsigned long long, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,
                 char, const char *name, const char *method, unsigned long, char encrypted)
{
    g_seen.listed.emplace_back(name);
    g_seen.methods.emplace_back(method);
    g_seen.sizes.push_back(size);
    g_seen.encrypted.push_back(encrypted);
}

class Unzip32Library : public UnzipTest
{
protected:
    // Loads the built library directly, builds a three-entry archive, and sets the DCL to the
    // launcher's usual options: message level 2, folders kept, files overwritten, names
    // case-sensitive.
    void SetUp() override
    {
        g_seen = {};
        m_library.setFileName(QStringLiteral(KELPA_UNZIP32_PATH));
        m_unzip = reinterpret_cast<WizSingleEntryUnzipFn>(m_library.resolve("Wiz_SingleEntryUnzip"));
        ASSERT_NE(m_unzip, nullptr) << m_library.errorString().toStdString();
        makeZip(QStringLiteral("three.zip"), {{QStringLiteral("Games/Pitfall.bin"), romBytes(4096, 40)},
                                              {QStringLiteral("Games/river.a26"), QByteArray(5000, 'r')},
                                              {QStringLiteral("readme.txt"), "read me\n"}});
        // Kept as members because the DCL holds raw pointers into these arrays, which must stay
        // valid through every run.
        m_archive = path(QStringLiteral("three.zip")).toLocal8Bit();
        m_folder = path(QStringLiteral("_tmp")).toLocal8Bit();
        m_dcl.MessageLevel = 2;
        m_dcl.HonorDirectories = 1;
        m_dcl.OverWriteFiles = 1;
        m_dcl.CaseSensitive = 1;
        m_dcl.lpszZipFN = m_archive.data();
        m_dcl.lpszExtractDir = m_folder.data();
        m_callbacks.ServCallBk = servedEntry;
        m_callbacks.SendApplicationMessage = listedEntry;
    }

    // The interface takes char**, hence the const_cast. An empty list passes a count of 0 with
    // whatever pointer an empty vector gives.
    int run(std::vector<const char *> include = {}, std::vector<const char *> exclude = {})
    {
        return m_unzip(static_cast<int>(include.size()), const_cast<char **>(include.data()),
                       static_cast<int>(exclude.size()), const_cast<char **>(exclude.data()), &m_dcl, &m_callbacks);
    }

    QLibrary m_library;
    WizSingleEntryUnzipFn m_unzip = nullptr;
    QByteArray m_archive;
    QByteArray m_folder;
    DCL m_dcl {};
    USERFUNCTIONS m_callbacks {}; // no print, replace or password slot: the library copes
};

TEST_F(Unzip32Library, TheServiceSlotHearsOfEveryEntryOnceAndCanStopTheRun)
{
    // The totals are filled in on return: 3 entries, 4096 + 5000 + 8 = 9104 bytes.
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(g_seen.served, (std::vector<std::string> {"Games/Pitfall.bin", "Games/river.a26", "readme.txt"}));
    EXPECT_EQ(m_callbacks.NumMembers, 3u);
    EXPECT_EQ(m_callbacks.TotalSize, 4096u + 5000u + 8u);

    QDir(path(QStringLiteral("_tmp"))).removeRecursively();
    g_seen = {};
    g_seen.stopAfter = 1;
    // When the service slot returns 1 after the first entry, the run gives 80 and only that entry
    // is written.
    EXPECT_EQ(run(), 80);
    EXPECT_EQ(g_seen.served.size(), 1u);
    EXPECT_EQ(filesBelow(path(QStringLiteral("_tmp"))), QStringList {QStringLiteral("Games/Pitfall.bin")});
}

// With ExtractList set to 1, each entry is reported through the message slot and nothing is
// extracted, not even the _tmp folder.
TEST_F(Unzip32Library, ListingReportsEachEntryThroughTheMessageSlot)
{
    m_dcl.ExtractList = 1;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(g_seen.listed, (std::vector<std::string> {"Games/Pitfall.bin", "Games/river.a26", "readme.txt"}));
    EXPECT_EQ(g_seen.sizes, (std::vector<unsigned long long> {4096, 5000, 8}));
    // Entry 1 is 5000 copies of 'r', which is listed as deflated.
    EXPECT_EQ(g_seen.methods[1], "Defl:N");
    EXPECT_EQ(g_seen.encrypted, (std::vector<char> {' ', ' ', ' '}));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("_tmp"))));
}

TEST_F(Unzip32Library, NameListsSelectEntries)
{
    struct Case
    {
        std::vector<const char *> include, exclude;
        bool caseSensitive;
        int result;
        QStringList files;
    } const cases[] = {
        {{"*.bin"}, {}, true, 0, {QStringLiteral("Games/Pitfall.bin")}},
        {{"games/*"}, {}, false, 0, {QStringLiteral("Games/Pitfall.bin"), QStringLiteral("Games/river.a26")}},
        {{"games/*"}, {}, true, 11, {}},
        {{"Games/*", "*.zzz"}, {"*.a26"}, true, 11, {QStringLiteral("Games/Pitfall.bin")}},
        {{}, {"Games/*"}, true, 0, {QStringLiteral("readme.txt")}},
    };
    for (const Case &c : cases) {
        QDir(path(QStringLiteral("_tmp"))).removeRecursively();
        m_dcl.CaseSensitive = c.caseSensitive ? 1 : 0;
        EXPECT_EQ(run(c.include, c.exclude), c.result);
        EXPECT_EQ(filesBelow(path(QStringLiteral("_tmp"))), c.files);
    }
}

// A null DCL, a null archive name, or an include count with no list each gives 10; a null callback
// record is accepted and the run succeeds.
TEST_F(Unzip32Library, MissingArgumentsAreRefused)
{
    EXPECT_EQ(m_unzip(0, nullptr, 0, nullptr, nullptr, &m_callbacks), 10);
    m_dcl.lpszZipFN = nullptr;
    EXPECT_EQ(m_unzip(0, nullptr, 0, nullptr, &m_dcl, &m_callbacks), 10);
    m_dcl.lpszZipFN = m_archive.data();
    EXPECT_EQ(m_unzip(2, nullptr, 0, nullptr, &m_dcl, &m_callbacks), 10);
    EXPECT_EQ(m_unzip(0, nullptr, 0, nullptr, &m_dcl, nullptr), 0) << "no callbacks at all is fine";
}

} // namespace
