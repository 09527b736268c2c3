/*
 * Builds a two-level item model over the grouped games. m_games holds every game and m_order the
 * optional order to show them in. showAgain() fills m_rows with the games that pass the filter and
 * the favourites switch, packing their passing versions into the single m_shownVersions list. A
 * game row's index has internalId 0 and a version row's has its game row plus one, so shownAt(),
 * parent() and data() reach the ShownGame from either. setGames, setFilter and setFavouritesOnly
 * rebuild the rows with a model reset, while reorder() and refreshMarks() keep them and only move
 * rows or report changed data.
 */
#include "launcher/GameTreeModel.h"

#include <algorithm>

namespace {

// Separates a known version's title from its file name in versionText.
const QString kDash = QStringLiteral(" \u2014 ");

} // namespace

GameTreeModel::GameTreeModel(Sources sources, QObject *parent)
    : QAbstractItemModel(parent)
    , m_sources(std::move(sources))
{
}

void GameTreeModel::setTexts(const QString &gameRow, const QString &copies)
{
    m_gameRow = gameRow;
    m_copies = copies;
    // These texts go into each row's display text and tooltip, so the shown rows are told to draw
    // again; with no rows there is no range to name.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, m_columns - 1));
}

void GameTreeModel::setGames(QList<GameGroup> games)
{
    m_games = std::move(games);
    // Counted over all games, shown or not; showAgain counts the shown ones apart.
    m_unknown = int(std::count_if(m_games.cbegin(), m_games.cend(), [](const GameGroup &g) { return !g.isKnown(); }));
    // The order must be set before showAgain, which walks m_games through it.
    applyOrder();
    showAgain();
}

void GameTreeModel::applyOrder()
{
    m_order = m_sort ? m_sort(m_games) : QList<int>();
    // An order that does not give one place per game is dropped, so showAgain and moveRows fall
    // back to title order.
    if (m_order.size() != m_games.size())
        m_order.clear();
}

bool GameTreeModel::reorder()
{
    // Compared first, so an unchanged order costs no layout change.
    const QList<int> before = m_order;
    applyOrder();
    if (m_order == before)
        return false;
    moveRows();
    return true;
}

void GameTreeModel::moveRows()
{
    // The same rows in another order: moved in place, so the view keeps the row picked and the
    // games opened instead of laying out 100,000 rows made anew and opening them again.
    QList<int> rowOfGame(m_games.size(), -1);
    // rowOfGame[g] is the row game g holds now, -1 when it is not shown; only current rows move,
    // so hidden games stay hidden.
    for (int row = 0; row < m_rows.size(); ++row)
        rowOfGame[m_rows.at(row).game] = row;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> newRow(m_rows.size(), -1);
    QList<ShownGame> rows;
    rows.reserve(m_rows.size());
    // newRow maps an old row to its new one. Example: rows 0 and 1 show games 2 and 0, and the new
    // order is 0, 1, 2: game 0 gives newRow[1] = 0, hidden game 1 is skipped, game 2 gives
    // newRow[0] = 1.
    for (int at = 0; at < m_games.size(); ++at) {
        const int old = rowOfGame.at(m_order.isEmpty() ? at : m_order.at(at));
        if (old < 0)
            continue;
        newRow[old] = int(rows.size());
        rows.append(m_rows.at(old));
    }
    m_rows = std::move(rows);
    // A version's row names its game's row (internalId), so it moves with it.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    // Each persistent index is rebuilt from its old game row: a game row's own row, a version's
    // internalId minus one. In the example, a version under old row 1 (internalId 2) gets
    // internalId 1 and keeps its own row and column.
    for (const QModelIndex &index : from) {
        const bool gameRow = index.internalId() == 0;
        const int game = gameRow ? index.row() : int(index.internalId()) - 1;
        const int moved = game >= 0 && game < newRow.size() ? newRow.at(game) : -1;
        if (moved < 0)
            to.append(QModelIndex());
        else if (gameRow)
            to.append(createIndex(moved, index.column(), quintptr(0)));
        else
            to.append(createIndex(index.row(), index.column(), quintptr(moved + 1)));
    }
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GameTreeModel::setFilter(const QString &typed)
{
    GameFilter filter(typed);
    // A change that leaves the same filter words keeps the rows, with no reset.
    if (filter.words() == m_filter.words())
        return;
    m_filter = std::move(filter);
    showAgain();
}

void GameTreeModel::setFavouritesOnly(bool on)
{
    if (on == m_favouritesOnly)
        return;
    m_favouritesOnly = on;
    showAgain();
}

void GameTreeModel::refreshMarks()
{
    // With only favourites shown, a changed star can add or remove rows, so the rows are rebuilt.
    if (m_favouritesOnly) {
        showAgain();
        return;
    }
    // Stars and tooltips only: the rows stay. One signal for the games (a signal per game
    // would crawl at 100,000); the versions' rows are drawn again by the view.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, m_columns - 1));
}

bool GameTreeModel::favourite(const GameVersion &version) const
{
    if (!m_sources.isFavourite)
        return false;
    // A version counts as a favourite when its own file or any of its copies is one.
    if (m_sources.isFavourite(version.entry))
        return true;
    for (const QString &copy : version.copies) {
        if (m_sources.isFavourite(copy))
            return true;
    }
    return false;
}

bool GameTreeModel::versionPasses(const GameVersion &version) const
{
    if (m_favouritesOnly && !favourite(version))
        return false;
    if (m_filter.isEmpty())
        return true;
    // Matched against the file name, the version's info texts and its copies' names.
    QStringList texts = version.info.matchTexts();
    texts += version.copies;
    return m_filter.matches(version.entry, texts);
}

void GameTreeModel::showAgain()
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(m_games.size());
    m_shownVersions.clear();
    m_shownUnknown = 0;
    for (int at = 0; at < m_games.size(); ++at) {
        const int g = m_order.isEmpty() ? at : m_order.at(at);
        const GameGroup &game = m_games.at(g);
        // byGame: the game's title or publisher matches, so each version shows if the favourites
        // switch lets it; otherwise each version must match on its own.
        const bool byGame = !m_filter.isEmpty() && game.isKnown()
                            && m_filter.matches(game.title, {&game.publisher, 1});
        // This game's shown versions go at the end of m_shownVersions from first on; a game with
        // none is left out.
        const int first = int(m_shownVersions.size());
        for (int v = 0; v < game.versions.size(); ++v) {
            const GameVersion &version = game.versions.at(v);
            if (byGame ? (!m_favouritesOnly || favourite(version)) : versionPasses(version))
                m_shownVersions.append(v);
        }
        const int count = int(m_shownVersions.size()) - first;
        if (count == 0)
            continue;
        // opened is false for a game of one version, which has no children to open.
        m_rows.append(ShownGame{g, first, count, !m_filter.isEmpty() && !byGame && game.versions.size() > 1});
        m_shownUnknown += game.isKnown() ? 0 : 1;
    }
    endResetModel();
}

bool GameTreeModel::isTree(const ShownGame &shown) const
{
    // Counts all the game's versions, not those shown: a game of three versions with one matching
    // is still a game row with one child.
    return m_games.at(shown.game).versions.size() > 1;
}

const GameTreeModel::ShownGame *GameTreeModel::shownAt(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    // A version index carries its game row plus one; zero marks a game row.
    const qsizetype row = index.internalId() == 0 ? index.row() : qsizetype(index.internalId()) - 1;
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

bool GameTreeModel::openedByFilter(const QModelIndex &index) const
{
    const ShownGame *shown = index.internalId() == 0 ? shownAt(index) : nullptr;
    return shown && shown->opened;
}

const GameGroup *GameTreeModel::gameAt(const QModelIndex &index) const
{
    const ShownGame *shown = shownAt(index);
    return shown ? &m_games.at(shown->game) : nullptr;
}

int GameTreeModel::versionAt(const QModelIndex &index) const
{
    const ShownGame *shown = shownAt(index);
    if (!shown)
        return -1;
    if (index.internalId() != 0)
        return shownVersion(*shown, index.row());
    // A game row of several versions stands for no single shown version (-1); a plain row starts
    // its only version.
    return isTree(*shown) ? -1 : shownVersion(*shown, 0);
}

int GameTreeModel::chosenVersion(const GameGroup &game) const
{
    const QString marked = m_sources.marked ? m_sources.marked(game.key) : QString();
    // A source that is not set gives an empty mark or an empty recent list.
    return game.chosenVersion(marked, m_sources.recent ? m_sources.recent() : QStringList());
}

QModelIndex GameTreeModel::indexOfEntry(const QString &entry) const
{
    if (entry.isEmpty())
        return {};
    // Searches the shown rows only, so a version the filter hides gives an invalid index.
    for (int row = 0; row < m_rows.size(); ++row) {
        const ShownGame &shown = m_rows.at(row);
        const GameGroup &game = m_games.at(shown.game);
        for (int at = 0; at < shown.count; ++at) {
            const GameVersion &version = game.versions.at(shownVersion(shown, at));
            if (version.entry == entry || version.copies.contains(entry))
                return isTree(shown) ? index(at, 0, index(row, 0)) : index(row, 0);
        }
    }
    return {};
}

QModelIndex GameTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= m_columns || row < 0)
        return {};
    if (!parent.isValid())
        return row < m_rows.size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    // Only game rows have children, and no more than rowCount gives.
    if (parent.internalId() != 0 || row >= rowCount(parent))
        return {};
    // Plus one, so that no version index has internalId 0.
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex GameTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int GameTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_rows.size());
    // Children hang only from a game row's first column.
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    const ShownGame *shown = shownAt(parent);
    // A single-version game is a plain row with no children.
    return shown && isTree(*shown) ? shown->count : 0;
}

int GameTreeModel::columnCount(const QModelIndex &) const
{
    return m_columns;
}

void GameTreeModel::setHeadings(const QStringList &headings)
{
    // Views take a new column count only through a reset; m_columns stays at least one for the
    // title column.
    if (headings.size() != m_headings.size()) {
        beginResetModel();
        m_headings = headings;
        m_columns = std::max(1, int(headings.size()));
        endResetModel();
        return;
    }
    m_headings = headings;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

QVariant GameTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section);
    return QAbstractItemModel::headerData(section, orientation, role);
}

QString GameTreeModel::versionText(const GameVersion &version) const
{
    // A known version titled "River Raid" with entry "RIVERR02.BIN" gives "River Raid —
    // RIVERR02.BIN".
    return version.info.isKnown() ? version.info.title + kDash + version.entry : version.entry;
}

QString GameTreeModel::tooltipOf(const GameVersion &version) const
{
    QString text = m_sources.describe ? m_sources.describe(version.entry, version.info) : version.entry;
    if (!version.copies.isEmpty())
        text += QLatin1Char('\n') + m_copies.arg(version.copies.join(QStringLiteral(", ")));
    return text;
}

QVariant GameTreeModel::data(const QModelIndex &index, int role) const
{
    const ShownGame *shown = shownAt(index);
    if (!shown)
        return {};
    const GameGroup &game = m_games.at(shown->game);
    const bool gameRow = index.internalId() == 0;
    // A game row of several versions stands for its chosen version, picked among all the game's
    // versions, not only those shown.
    const int at = gameRow ? (isTree(*shown) ? chosenVersion(game) : shownVersion(*shown, 0))
                           : shownVersion(*shown, index.row());
    // No version to show: every role is empty.
    if (at < 0)
        return {};
    const GameVersion &version = game.versions.at(at);
    // The columns after the first: what the window says of the game or the version.
    if (index.column() > 0) {
        if (role == Qt::DisplayRole)
            return m_cells ? m_cells(game, at, gameRow, index.column()) : QVariant();
        if (role == Qt::DecorationRole || role == MarkedRole || role == Qt::AccessibleTextRole)
            return {};
    }
    // A game row stands for all its versions when it shows them.
    const auto ownSettings = [&] {
        if (!m_hasOwnSettings)
            return false;
        if (!gameRow || !isTree(*shown))
            return m_hasOwnSettings(version.entry);
        return std::any_of(game.versions.cbegin(), game.versions.cend(),
                           [this](const GameVersion &v) { return m_hasOwnSettings(v.entry); });
    };
    switch (role) {
    case MarkedRole:
        return !gameRow && at == chosenVersion(game);
    case OwnSettingsRole:
        return ownSettings();
    case Qt::AccessibleTextRole: {
        // The marks in words: before the version a game row starts, after a game with settings
        // of its own.
        const bool played = !gameRow && at == chosenVersion(game);
        const bool own = ownSettings();
        if (!played && !own)
            return {};
        // The display text, from this same method, is framed by the words for the marks.
        QString text = data(index, Qt::DisplayRole).toString();
        if (played)
            text = m_plays + QLatin1Char(' ') + text;
        if (own)
            text += QStringLiteral(", ") + m_ownSettingsWords;
        return text;
    }
    case Qt::DisplayRole:
        if (gameRow && isTree(*shown))
            return m_gameRow.arg(game.title).arg(game.versions.size());
        if (gameRow)
            return version.info.isKnown() ? version.info.title : version.entry;
        return versionText(version);
    case Qt::ToolTipRole: {
        QString tip = tooltipOf(version);
        // -1 asks for what was played of the whole game.
        const QString played = m_played ? m_played(game, gameRow && isTree(*shown) ? -1 : at) : QString();
        if (!played.isEmpty())
            tip += QLatin1Char('\n') + played;
        return tip;
    }
    case DescriptionRole:
        return tooltipOf(version);
    case Qt::DecorationRole: {
        bool star = favourite(version);
        if (gameRow && !star) {
            // A game row carries a star when any of its versions is a favourite.
            for (const GameVersion &other : game.versions)
                star = star || favourite(other);
        }
        return star && !m_star.isNull() ? QVariant(m_star) : QVariant();
    }
    case EntryRole:
        return version.entry;
    case GameKeyRole:
        return game.key;
    case CopiesRole:
        return version.copies;
    default:
        return {};
    }
}
