// Fuzzes the unzip32 library: any bytes as a zip archive, unpacked into a temporary folder with
// options taken from the input's first two bytes (the launcher's own defaults when they are 0);
// then the same bytes unpacked the way a launch does (unpackZipRoms: the directory listed, the
// size limit, only the ROM entries).
//
// Checked after every run:
//  - nothing is written outside the extraction folder: the folders around it, the working
//    folder and the archive itself stay as they were;
//  - no symbolic link is created below the extraction folder;
//  - the launch's way writes nothing for an archive it refuses as too large, and otherwise
//    only ROM files (isRomName), at most kMaxUnpackedRomBytes of them.

#include "archive/Endings.h"
#include "archive/RomLimit.h"
#include "archive/ZipRoms.h"
#include "platform/UserQuestions.h"
#include "unzip/CodeModule.h"
#include "unzip32.h"

#include <QString>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// <root>/archive, <root>/side/ (stays empty), <root>/cwd/ (the working folder, stays
// empty), <root>/deep/out/ (the extraction folder): an entry that climbs one or two levels
// out of the extraction folder lands somewhere we look.
struct Layout
{
    fs::path root;
    fs::path archive;
    fs::path side;
    fs::path cwd;
    fs::path deep;
    fs::path out;
};

Layout &layout()
{
    static Layout l = [] {
        const char *base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/unzip_fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        Layout made;
        made.root = pattern;
        made.archive = made.root / "archive";
        made.side = made.root / "side";
        made.cwd = made.root / "cwd";
        made.deep = made.root / "deep";
        made.out = made.deep / "out";
        fs::create_directories(made.side);
        fs::create_directories(made.cwd);
        fs::create_directories(made.out);
        if (::chdir(made.cwd.c_str()) != 0)
            std::abort();
        return made;
    }();
    return l;
}

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "unzip invariant broken: %s\n", what.c_str());
    std::abort();
}

std::vector<std::string> entriesOf(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Stops an archive that would unpack to more than this (a zip bomb is not a finding).
constexpr unsigned long long kMaxUnpacked = 64ull << 20;
unsigned long long g_unpacked = 0;

int service(const char *, unsigned long size)
{
    g_unpacked += size;
    return g_unpacked > kMaxUnpacked ? 1 : 0;
}

int print(char *, unsigned long size)
{
    return int(size);
}

int password(char *buffer, int size, const char *, const char *)
{
    std::snprintf(buffer, std::size_t(size), "%s", "secret");
    return 1;
}

int g_replaceAnswer = IDM_REPLACE_YES;

int replace(char *)
{
    return g_replaceAnswer;
}

void message(unsigned long long, unsigned long long, unsigned, unsigned, unsigned, unsigned,
             unsigned, unsigned, char, const char *, const char *, unsigned long, char)
{
}

// What the launch's questions get here: a password, and "replace" for a file already there.
class FuzzQuestions final : public UserQuestions
{
public:
    PromptAnswer ask(const UserQuestion &) override
    {
        return PromptAnswer::Yes;
    }
    QString askText(const UserQuestion &) override { return QStringLiteral("secret"); }
};

void checkSurroundings(const Layout &l, std::size_t size)
{
    if (entriesOf(l.root) != std::vector<std::string>{"archive", "cwd", "deep", "side"})
        fail("something appeared beside the archive");
    if (!entriesOf(l.side).empty() || !entriesOf(l.cwd).empty())
        fail("something was written into a neighbouring or the working folder");
    if (entriesOf(l.deep) != std::vector<std::string>{"out"})
        fail("something was written beside the extraction folder");
    if (fs::file_size(l.archive) != size)
        fail("the archive changed");
}

// The launch's way on the archive, into an emptied extraction folder.
void unpackAsALaunch(const Layout &l, std::size_t size)
{
    std::error_code ec;
    fs::remove_all(l.out, ec);
    fs::create_directories(l.out);
    static FuzzQuestions questions;
    static CodeModule module(questions, &Wiz_SingleEntryUnzip);
    const ZipRomUnpack unpack = unpackZipRoms(module, QString::fromStdString(l.archive.string()),
                                              QString::fromStdString(l.out.string()));
    checkSurroundings(l, size);
    unsigned long long written = 0;
    for (auto it = fs::recursive_directory_iterator(l.out, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_symlink())
            fail("the launch's way created a symbolic link: " + it->path().string());
        if (it->is_directory()) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
            continue;
        }
        if (!isRomName(QString::fromStdString(it->path().filename().string())))
            fail("the launch's way unpacked a file that is no ROM: " + it->path().string());
        written += it->file_size(ec);
    }
    if (unpack.outcome == ZipRomUnpack::TooLarge && written != 0)
        fail("an archive refused as too large left bytes behind");
    if (written > kMaxUnpackedRomBytes)
        fail("the launch's way wrote more than the limit: " + std::to_string(written));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A file that grows past this fails its write instead of filling the disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{256ull << 20, 256ull << 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    layout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const Layout &l = layout();
    const unsigned flags = data[0] | unsigned(data[1]) << 8;
    data += 2;
    size -= 2;

    // The first ROM wildcard: the raw pass may filter on it, and a ROM of that ending may be
    // there already.
    static const std::string romPattern = romPatterns().first().toStdString();
    std::error_code ec;
    fs::remove_all(l.out, ec);
    fs::create_directories(l.out);
    if (flags & 0x200) {
        std::ofstream existing(l.out / ("game" + romPattern.substr(1)), std::ios::binary);
        existing << "already here";
    }
    {
        std::ofstream archive(l.archive, std::ios::binary | std::ios::trunc);
        archive.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }

    std::string archivePath = l.archive.string();
    std::string outPath = l.out.string();
    DCL options{};
    // The launcher's defaults: keep folders, replace files, no questions.
    options.HonorDirectories = !(flags & 0x1);
    options.OverWriteFiles = !(flags & 0x2);
    options.SpaceToUnderScore = !!(flags & 0x4);
    options.ConvertCRtoCRLF = !!(flags & 0x8);
    options.PromptOverwrite = !!(flags & 0x10);
    options.ExtractOnlyNewer = !!(flags & 0x20);
    options.ExtractNewer = !!(flags & 0x40);
    options.CaseSensitive = !!(flags & 0x80);
    options.TestZip = !!(flags & 0x100);
    options.ExtractList = !!(flags & 0x400);
    options.MessageLevel = int(flags >> 11 & 3);
    options.lpszZipFN = archivePath.data();
    options.lpszExtractDir = outPath.data();

    g_unpacked = 0;
    g_replaceAnswer = (flags & 0x2000) ? IDM_REPLACE_NO : (flags & 0x4000) ? IDM_REPLACE_ALL : IDM_REPLACE_YES;
    USERFUNCTIONS callbacks{};
    callbacks.print = print;
    callbacks.replace = replace;
    callbacks.password = password;
    callbacks.SendApplicationMessage = message;
    callbacks.ServCallBk = service;

    std::string include = romPattern;
    char exclude[] = "*.txt";
    char *includes[] = {include.data()};
    char *excludes[] = {exclude};
    const bool filtered = flags & 0x8000;
    Wiz_SingleEntryUnzip(filtered ? 1 : 0, filtered ? includes : nullptr, filtered ? 1 : 0,
                         filtered ? excludes : nullptr, &options, &callbacks);

    checkSurroundings(l, size);
    for (auto it = fs::recursive_directory_iterator(l.out, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_symlink())
            fail("a symbolic link was created: " + it->path().string());
        // Folders may have been made without the owner's rights; open them for the next run.
        if (it->is_directory())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }

    unpackAsALaunch(l, size);
    return 0;
}
