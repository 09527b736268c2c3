// Times CGUnzipFiles::Unzip (our unzip32 library) against starting Info-ZIP's
// `unzip -o -qq` on the same archive, each into a fresh folder, alternating runs.
//
//   bench_unzip <data folder> [rounds for small archives] [rounds for big.zip]

#include "platform/UserQuestions.h"
#include "unzip/CGUnzipFiles.h"
#include "unzip/CodeModule.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// environ is passed to posix_spawnp so the started unzip gets this process's environment,
// including the PATH it is looked up on.
extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Answers every question with No and every text request with an empty string, so a timed run never
// waits on input.
class NoPrompts final : public UserQuestions
{
public:
    PromptAnswer ask(const UserQuestion &) override
    {
        return PromptAnswer::No;
    }
    QString askText(const UserQuestion &) override { return {}; }
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double runUnzipProgram(const std::string &archive, const std::string &folder)
{
    // args owns the strings and argv only points into them, ending with the null that posix_spawnp
    // needs, so args must stay alive until the spawn.
    std::vector<std::string> args {"unzip", "-o", "-qq", archive, "-d", folder};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The clock starts before the spawn and is read after waitpid, so the time includes starting
    // the process, not just unpacking.
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "unzip", nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start unzip\n");
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = millisecondsSince(start);
    // A signal or a non-zero exit ends the whole benchmark instead of recording a time.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "unzip failed on %s\n", archive.c_str());
        std::exit(1);
    }
    return ms;
}

double runLibrary(CodeModule &module, const std::string &archive, const std::string &folder)
{
    // Constructing CGUnzipFiles falls inside the timed span, so each run pays its setup as the
    // launcher would.
    const auto start = Clock::now();
    CGUnzipFiles unz(module);
    const int result = unz.Unzip(QString::fromStdString(archive), QString::fromStdString(folder));
    const double ms = millisecondsSince(start);
    if (result != 0) {
        std::fprintf(stderr, "unzip32 gave %d on %s: %s\n", result, archive.c_str(),
                     unz.GetLastMessage().toLocal8Bit().constData());
        std::exit(1);
    }
    return ms;
}

// Takes v by value so sorting leaves the caller's times in their order; an even count averages the
// two middle values, e.g. {1, 3, 4, 8} gives 3.5.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void compare(CodeModule &module, const fs::path &archive, const fs::path &scratch, int rounds)
{
    std::vector<double> ours, theirs;
    for (int i = 0; i < rounds; ++i) {
        // Each round unpacks into folders named by its number, removed at the end of the round, so
        // every run writes into a folder that does not yet exist.
        const fs::path a = scratch / ("ours" + std::to_string(i));
        const fs::path b = scratch / ("unzip" + std::to_string(i));
        // Alternate who goes first so neither always meets a warmer cache.
        if (i % 2 == 0) {
            ours.push_back(runLibrary(module, archive.string(), a.string()));
            theirs.push_back(runUnzipProgram(archive.string(), b.string()));
        } else {
            theirs.push_back(runUnzipProgram(archive.string(), b.string()));
            ours.push_back(runLibrary(module, archive.string(), a.string()));
        }
        fs::remove_all(a);
        fs::remove_all(b);
    }
    const double mo = median(ours), mt = median(theirs);
    // The ratio divides the library's median by the program's, so below 1 means unzip32 was
    // faster.
    std::printf("%-12s %6d rounds   unzip32 median %9.3f ms (min %9.3f)   unzip -o -qq median %9.3f ms (min %9.3f)   "
                "ratio %.2f\n",
                archive.filename().c_str(), rounds, mo, *std::min_element(ours.begin(), ours.end()), mt,
                *std::min_element(theirs.begin(), theirs.end()), mo / mt);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data folder> [small rounds] [big rounds]\n", argv[0]);
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const int smallRounds = argc > 2 ? std::atoi(argv[2]) : 200;
    const int bigRounds = argc > 3 ? std::atoi(argv[3]) : 10;
    const fs::path scratch = data / "scratch";
    // Emptied first so files left by an earlier run cannot turn into overwrites.
    fs::remove_all(scratch);
    fs::create_directories(scratch);

    NoPrompts prompts;
    // One module serves every run, so only the first call below pays for loading the library.
    CodeModule module(prompts, QStringLiteral(KELPA_UNZIP32_PATH));

    // The launcher's first zip launch also loads the library.
    const double first = runLibrary(module, (data / "rom4k.zip").string(), (scratch / "first").string());
    fs::remove_all(scratch / "first");
    std::printf("first call, library load included: %.3f ms\n", first);

    // The two small archives get the small round count, 200 by default; big.zip gets 10 by
    // default.
    for (const char *name : {"rom4k.zip", "rom32k.zip"})
        compare(module, data / name, scratch, smallRounds);
    compare(module, data / "big.zip", scratch, bigRounds);
    fs::remove_all(scratch);
    return 0;
}
