// The ROM search over a huge unpacked tree beside `find` on the same tree, and its removal
// beside `rm -rf`. Core only. Usage: bench_rom_search [wide] [rounds]
//
// The tree, made in a temporary folder: `wide` folders (100 unless told), each with a chain of
// 50 folders below it, each link of which holds 20 empty folders (wide x 1,050 folders: 105,000
// by default), and one ROM in "zz", the folder searched last, so the search lists them all.
// Each round times, in turn (the order alternating), findUnpackedRom in this process and
// `find <tree> -type f ( -iname *.bin -o -iname *.a26 )` as a whole process. Then, once,
// Files::setAside on the tree, and Files::removeTree beside `rm -rf` on trees of the same
// shape (four trees removed in all: on a busy disk, minutes for the default size). Warm
// caches: the tree was just made or walked.

#include "archive/RomChoice.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kDeep = 50;
constexpr int kLeaves = 20;

void folder(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0755) != 0) {
        std::perror(path.constData());
        std::exit(2);
    }
}

void makeTree(const QString &root, int wide)
{
    const QByteArray top = QFile::encodeName(root);
    folder(top);
    for (int w = 0; w < wide; ++w) {
        QByteArray link = top + "/d" + QByteArray::number(w);
        for (int d = 0; d < kDeep; ++d, link += "/c") {
            folder(link);
            for (int l = 0; l < kLeaves; ++l)
                folder(link + "/l" + QByteArray::number(l));
        }
    }
    folder(top + "/zz");
    QFile rom(root + QStringLiteral("/zz/Game.bin"));
    if (!rom.open(QIODevice::WriteOnly) || rom.write(QByteArray(4096, 'r')) != 4096)
        std::exit(2);
}

// Milliseconds a program takes from its start to its end.
double runMs(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        std::exit(2);
    }
    return t.nsecsElapsed() / 1e6;
}

double searchMs(const QString &root)
{
    QElapsedTimer t;
    t.start();
    const QString rom = findUnpackedRom(root);
    const double ms = t.nsecsElapsed() / 1e6;
    if (rom != QLatin1String("zz/Game.bin")) {
        std::fprintf(stderr, "the search found '%s'\n", qPrintable(rom));
        std::exit(2);
    }
    return ms;
}

double findMs(const QString &root)
{
    return runMs(QStringLiteral("find"), {root, QStringLiteral("-type"), QStringLiteral("f"), QStringLiteral("("),
                                          QStringLiteral("-iname"), QStringLiteral("*.bin"), QStringLiteral("-o"),
                                          QStringLiteral("-iname"), QStringLiteral("*.a26"), QStringLiteral(")")});
}

struct Figures
{
    double median, min, max;
};

Figures figures(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int wide = argc > 1 ? std::atoi(argv[1]) : 100;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    QTemporaryDir temp;
    const QString tree = temp.filePath(QStringLiteral("_tmp"));
    QElapsedTimer making;
    making.start();
    makeTree(tree, wide);
    std::printf("tree: %d folders, made in %.0f ms\n", wide * kDeep * (kLeaves + 1) + 1,
                making.nsecsElapsed() / 1e6);

    std::vector<double> search, find, ratio;
    searchMs(tree); // the first walk after the making is not a round
    for (int round = 0; round < rounds; ++round) {
        double s, f;
        if (round % 2) {
            f = findMs(tree);
            s = searchMs(tree);
        } else {
            s = searchMs(tree);
            f = findMs(tree);
        }
        search.push_back(s);
        find.push_back(f);
        ratio.push_back(s / f);
        std::printf("round %d: search %.0f ms, find %.0f ms\n", round + 1, s, f);
    }
    const auto show = [](const char *what, const Figures &f, const char *unit) {
        std::printf("%-34s median %8.2f %s  min %8.2f  max %8.2f\n", what, f.median, unit, f.min, f.max);
    };
    show("findUnpackedRom (in process)", figures(search), "ms");
    show("find (whole process)", figures(find), "ms");
    show("search / find, per round", figures(ratio), "x ");

    // The removal: the searched tree set aside, then Files::removeTree and `rm -rf` on trees
    // of the same shape, each first in turn, the trees written out to the disk before.
    QElapsedTimer t;
    t.start();
    QString aside;
    if (!Files::setAside(tree, &aside) || aside.isEmpty())
        return 2;
    std::printf("Files::setAside %.2f ms\n", t.nsecsElapsed() / 1e6);
    const auto removeTreeMs = [](const QString &root) {
        QElapsedTimer t;
        t.start();
        if (!Files::removeTree(root))
            std::exit(2);
        return t.nsecsElapsed() / 1e6;
    };
    const auto rmMs = [](const QString &root) { return runMs(QStringLiteral("rm"), {QStringLiteral("-rf"), root}); };
    const QString b = temp.filePath(QStringLiteral("b")), c = temp.filePath(QStringLiteral("c")),
                  d = temp.filePath(QStringLiteral("d"));
    makeTree(b, wide);
    ::sync();
    const double first = removeTreeMs(aside);
    const double second = rmMs(b);
    std::printf("removeTree first: Files::removeTree %.0f ms, then rm -rf %.0f ms\n", first, second);
    makeTree(c, wide);
    makeTree(d, wide);
    ::sync();
    const double rmFirst = rmMs(c);
    const double removeSecond = removeTreeMs(d);
    std::printf("rm -rf first: rm -rf %.0f ms, then Files::removeTree %.0f ms\n", rmFirst, removeSecond);
    return 0;
}
