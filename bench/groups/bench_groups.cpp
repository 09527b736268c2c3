// Grouping identified files into games (GameGroups::group), as the titles view does after each
// identification and each change of "Show identical copies":
//  - a list of 1,580 entries shaped like Debian's (744 parents, each with 0 to 3 versions);
//  - folders of 3,000 and 100,000 identified files, half of them identical copies of the
//    other half, the rest distinct dumps of the list's entries.
// and File > Collection over the same folders: the figures and lists worked out
// (Collection::of, after the grouping) and the window made and shown, as the menu entry does.
// Each figure is the median of the rounds.
//
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/groups/bench_groups [rounds]

#include "dialogs/CollectionDialog.h"
#include "games/Collection.h"
#include "games/GameGroups.h"
#include "localisation/LanguageTexts.h"
#include "widgets/Prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kListed = 1580;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The list's entries: every second one a parent, the next ones its versions.
QList<GameInfo> listEntries()
{
    QList<GameInfo> entries;
    QString parentName, parentTitle;
    for (int i = 0; i < kListed; ++i) {
        GameInfo info;
        info.publisher = QStringLiteral("Maker %1").arg(i % 40);
        info.year = QStringLiteral("198%1").arg(i % 10);
        info.tvSystem = QStringLiteral("NTSC");
        info.name = QStringLiteral("game%1").arg(i);
        info.romSize = 4096;
        info.romCrc = quint32(i) * 2654435761u;
        if (i % 2 == 0 || i % 7 == 0) {
            info.title = QStringLiteral("Game number %1").arg(kListed - i);
            parentName = info.name;
            parentTitle = info.title;
        } else {
            info.title = parentTitle + (i % 3 ? QStringLiteral(" (PAL)") : QStringLiteral(" (CCE)"));
            info.cloneOf = parentName;
            info.parentTitle = parentTitle;
        }
        entries << info;
    }
    return entries;
}

struct Folder
{
    QStringList entries; // in name order
    QHash<QString, GameInfo> info;
};

// File i holds entry i % 1,580; each pass over the list a .bin, then the same ROMs as .zip
// files (identical copies), then other dumps of them (other versions), and so on.
Folder folderOf(int files, const QList<GameInfo> &listed)
{
    Folder folder;
    for (int i = 0; i < files; ++i) {
        const int pass = i / kListed;
        GameInfo info = listed.at(i % kListed);
        info.romCrc ^= quint32(pass / 2) * 0x9e3779b9u;
        const QString name = QStringLiteral("F%1.%2").arg(i, 6, 10, QLatin1Char('0'))
                                 .arg(pass % 2 ? QStringLiteral("ZIP") : QStringLiteral("BIN"));
        folder.info.insert(name, info);
        folder.entries << name;
    }
    return folder;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QList<GameInfo> listed = listEntries();
    std::printf("grouping                      copies once (ms)  every file (ms)   games\n");
    for (const int files : {3000, 100000}) {
        const Folder folder = folderOf(files, listed);
        const auto infoOf = [&folder](const QString &entry) { return folder.info.value(entry); };
        qsizetype games = 0;
        std::vector<double> once, every;
        for (int round = 0; round < rounds; ++round) {
            for (const bool showCopies : {false, true}) {
                QElapsedTimer timer;
                timer.start();
                const QList<GameGroup> groups = GameGroups::group(folder.entries, infoOf, showCopies);
                (showCopies ? every : once).push_back(timer.nsecsElapsed() / 1e6);
                games = showCopies ? games : groups.size();
            }
        }
        std::printf("%7d files               %16.1f %16.1f %7lld\n", files, median(once), median(every),
                    qlonglong(games));
    }

    // The collection window: English texts (the added slots' fallback), the list and the folder.
    LanguageTexts texts;
    for (const AddedLanguageSlot &slot : AddedLanguageSlots)
        texts.*slot.field = QString::fromUtf8(slot.english);
    QtPrompts prompts;
    std::printf("\ncollection window             figures (ms)   window (ms)   missing   copies\n");
    for (const int files : {3000, 100000}) {
        const Folder folder = folderOf(files, listed);
        const auto infoOf = [&folder](const QString &entry) { return folder.info.value(entry); };
        std::vector<double> figures, window;
        Collection collection;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            collection = Collection::of(listed, GameGroups::group(folder.entries, infoOf, false));
            figures.push_back(timer.nsecsElapsed() / 1e6);
            CollectionDialog dialog(collection, texts, prompts);
            dialog.show();
            app.processEvents();
            window.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("%7d files               %14.1f %13.1f %9lld %8lld\n", files, median(figures), median(window),
                    qlonglong(collection.missing.size()), qlonglong(collection.copies.size()));
    }
    return 0;
}
