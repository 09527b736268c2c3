/*
 * Turns a folder's entries, given in name order, into the games of the software list for the
 * titles view. group() asks infoOf about each entry and gives each unknown entry a group of its
 * own. It files each known entry under keyOf in a hash of groups and, unless copies are shown,
 * folds files with the same short name, size and CRC into one version through a second hash. A
 * second pass sorts each known game's versions by folded title, finds its parent and takes
 * publisher and year from it; the groups are then sorted by folded title. chosenVersion picks the
 * version a row starts, through versionOf and hasSideTag.
 */
#include "games/GameGroups.h"

#include "archive/Endings.h"
#include "games/SoftwareList.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

// Identical files: the same game of the list and the same ROM.
struct CopyKey
{
    QString game;
    qint64 size;
    quint32 crc;
    // Equality still compares the short name, so two games sharing one ROM stay apart even when
    // their hashes meet.
    bool operator==(const CopyKey &) const = default;
};

// The ROM alone tells copies apart; hashing the name as well would only cost time.
size_t qHash(const CopyKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.size, key.crc);
}

QString groupTitleOf(const GameInfo &info)
{
    // A clone groups under its parent's title even when the parent's file is absent; with
    // parentTitle empty the version's own title is used.
    return info.parentTitle.isEmpty() ? info.title : info.parentTitle;
}

// Sorts by case-folded key, then by the order things came in (file names, already in order).
template<typename T, typename KeyOf>
void sortByFolded(QList<T> &items, KeyOf keyOf)
{
    // Each key is folded once up front and paired with its item's place; stable_sort keeps equal
    // keys in place order. For keys "b", "A", "a" at places 0, 1, 2 the result is places 1, 2, 0.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        keys.emplace_back(keyOf(items.at(i)).toCaseFolded(), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return QString::compare(a.first, b.first) < 0; });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (const auto &key : keys)
        sorted.append(std::move(items[key.second]));
    // Until this assignment `items` holds moved-from elements.
    items = std::move(sorted);
}

} // namespace

int GameGroup::versionOf(const QString &entry) const
{
    for (qsizetype i = 0; i < versions.size(); ++i) {
        const GameVersion &version = versions.at(i);
        // Linear scan: the first version whose own file or copies list holds `entry` wins.
        if (version.entry == entry || version.copies.contains(entry))
            return int(i);
    }
    return -1;
}

int GameGroup::chosenVersion(const QString &marked, const QStringList &recent) const
{
    if (versions.isEmpty())
        return -1;
    // An empty mark skips the lookup; a mark naming no file of this game falls through to the
    // recent list.
    if (const int at = marked.isEmpty() ? -1 : versionOf(marked); at >= 0)
        return at;
    for (const QString &entry : recent) {
        if (const int at = versionOf(entry); at >= 0)
            return at;
    }
    if (parent >= 0)
        return parent;
    for (qsizetype i = 0; i < versions.size(); ++i) {
        if (!GameGroups::hasSideTag(versions.at(i).info.title))
            return int(i);
    }
    // Every version is tagged: the first, which after group's sort is the earliest by title.
    return 0;
}

QString GameGroups::keyOf(const GameInfo &info)
{
    // Clones take their parent's short name, so parent and clones share one group even without the
    // parent's file; a game without a short name falls back to its title.
    if (!info.cloneOf.isEmpty())
        return info.cloneOf;
    return info.name.isEmpty() ? info.title : info.name;
}

bool GameGroups::hasSideTag(const QString &title)
{
    for (QStringView tag : SoftwareList::titleTags(title)) {
        // Only the tag's first word counts, so "alt 2" matches "alt"; with no blank indexOf gives
        // -1 and left(-1) keeps the whole tag.
        const QStringView word = tag.left(tag.indexOf(QLatin1Char(' ')));
        for (const char *side : {"PAL", "PAL60", "SECAM", "prototype", "hack", "alt"}) {
            if (word.compare(QLatin1String(side), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

QList<GameGroup> GameGroups::group(const QStringList &entries, const InfoOf &infoOf, bool showCopies)
{
    QList<GameGroup> groups;
    QHash<QString, qsizetype> groupOf; // by key, known games only
    QHash<CopyKey, std::pair<qsizetype, qsizetype>> versionOf; // group, version
    groupOf.reserve(entries.size());
    // The copy map is filled only when copies fold, so it is sized only then.
    if (!showCopies)
        versionOf.reserve(entries.size());

    for (const QString &entry : entries) {
        GameInfo info = infoOf(entry);
        // Unknown entries never join another: each group is keyed and titled by its file name,
        // never enters groupOf, and the second pass skips it.
        if (!info.isKnown()) {
            GameGroup unknown;
            unknown.key = entry;
            unknown.title = entry;
            unknown.versions.append(GameVersion{entry, {}, std::move(info)});
            groups.append(std::move(unknown));
            continue;
        }
        const QString key = keyOf(info);
        auto place = groupOf.constFind(key);
        if (place == groupOf.cend()) {
            GameGroup game;
            game.key = key;
            game.title = groupTitleOf(info);
            groups.append(std::move(game));
            // groups only grows, so the index stored for a key stays valid.
            place = groupOf.insert(key, groups.size() - 1);
        }
        // The reference is taken after any append, so no append below can leave it dangling.
        GameGroup &game = groups[*place];
        // A ROM of unknown size (-1) is never folded with another.
        if (!showCopies && info.romSize >= 0) {
            const CopyKey copy{info.name, info.romSize, info.romCrc};
            if (const auto same = versionOf.constFind(copy); same != versionOf.cend()) {
                // A ROM as it stands goes before an archive: nothing to unpack.
                GameVersion &version = game.versions[same->second];
                if (isRomName(entry) && !isRomName(version.entry)) {
                    // The files come in name order: the one it replaces was before every copy.
                    version.copies.prepend(std::exchange(version.entry, entry));
                } else {
                    version.copies.append(entry);
                }
                continue;
            }
            // The index is the version's place before the sort below; the map is only read inside
            // this loop, so that sort cannot misplace a lookup.
            versionOf.insert(copy, {*place, game.versions.size()});
        }
        game.versions.append(GameVersion{entry, {}, std::move(info)});
    }

    for (GameGroup &game : groups) {
        if (!game.isKnown())
            continue;
        if (game.versions.size() > 1)
            sortByFolded(game.versions, [](const GameVersion &v) { return v.info.title; });
        for (qsizetype i = 0; i < game.versions.size(); ++i) {
            const GameInfo &info = game.versions.at(i).info;
            // The first version after the sort that names no parent becomes the parent; any later
            // one is ignored.
            if (info.cloneOf.isEmpty() && game.parent < 0)
                game.parent = int(i);
        }
        // Versions without their parent may come from several makers: none is the game's.
        if (game.parent >= 0) {
            game.publisher = game.versions.at(game.parent).info.publisher;
            game.year = game.versions.at(game.parent).info.year;
        }
    }
    // Unknown groups are sorted among the others by their file name, which is their title.
    sortByFolded(groups, [](const GameGroup &g) { return g.title; });
    return groups;
}
