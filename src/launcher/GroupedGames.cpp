/*
 * Groups the folder's files into games for a GameTreeModel shown in a GameTree. The grouping is
 * rebuilt when the entries, the copies setting or the catalog's identifications change, but only
 * while the view is active. Before each change that rebuilds or filters the rows, the code saves
 * the picked row, whether it was a game row, and the opened games; restore() puts them back
 * afterwards and emits rowsChanged. The label under the tree shows the picked row's description,
 * cut to the label's width, with the full text as its tooltip.
 */
#include "launcher/GroupedGames.h"

#include "games/ChosenVersions.h"
#include "games/Favourites.h"
#include "games/GameCatalog.h"
#include "games/RecentGames.h"
#include "launcher/GameTree.h"

#include <QEvent>
#include <QLabel>

namespace {

// The separator between the description's lines and the file name in the label.
const QString kDash = QStringLiteral(" \u2014 ");
// Opening a game shifts every row under it; past this many, a filter leaves the rest closed.
constexpr int kMostOpenedByFilter = 200;

} // namespace

GroupedGames::GroupedGames(GameTree &tree, QLabel &line, GameCatalog &catalog, const Favourites &favourites,
                           const ChosenVersions &chosen, const RecentGames &recent,
                           std::function<QString(const QString &entry, const GameInfo &info)> describe,
                           QObject *parent)
    : QObject(parent)
    , m_tree(tree)
    , m_line(line)
    , m_catalog(catalog)
{
    // The model reads favourites, marks and recent games through lambdas that hold references, so
    // those three objects must outlive the model.
    GameTreeModel::Sources sources;
    sources.isFavourite = [&favourites](const QString &entry) { return favourites.contains(entry); };
    sources.marked = [&chosen](const QString &key) { return chosen.entry(key); };
    sources.recent = [&recent] { return recent.entries(); };
    sources.describe = std::move(describe);
    m_model = new GameTreeModel(std::move(sources), this);
    m_tree.setModel(m_model);
    // Each new selection rewrites the label under the tree.
    connect(m_tree.selectionModel(), &QItemSelectionModel::selectionChanged, this, &GroupedGames::showSelected);
    // The line is fitted again to the room it is given.
    m_line.installEventFilter(this);
    // Titles arrive in batches: grouped again once they settle, and at the end of a run.
    m_regroupSoon.setSingleShot(true);
    // An identified signal starts the timer only when it is not already running. A stream of
    // identifications therefore gives one regroup 250 ms after the first of a batch, not after the
    // last.
    m_regroupSoon.setInterval(250);
    connect(&m_regroupSoon, &QTimer::timeout, this, &GroupedGames::regroup);
    connect(&m_catalog, &GameCatalog::identified, this, [this] {
        if (m_active && !m_regroupSoon.isActive())
            m_regroupSoon.start();
    });
    connect(&m_catalog, &GameCatalog::finished, this, [this] {
        // Stopped first, so a pending timer does not regroup a second time just after this one.
        m_regroupSoon.stop();
        if (m_active)
            regroup();
    });
}

bool GroupedGames::eventFilter(QObject *watched, QEvent *event)
{
    // A new width elides the label's text again.
    if (watched == &m_line && event->type() == QEvent::Resize)
        showSelected();
    return QObject::eventFilter(watched, event);
}

void GroupedGames::setActive(bool active)
{
    // Setting the same value returns at once, so no regroup or clear repeats.
    if (active == m_active)
        return;
    m_active = active;
    if (m_active)
        regroup();
    else
        m_model->setGames({});
}

void GroupedGames::setShowCopies(bool show)
{
    if (show == m_showCopies)
        return;
    m_showCopies = show;
    if (m_active)
        regroup();
}

void GroupedGames::setGames(const QStringList &entries)
{
    // The entries are kept even while inactive and are grouped once setActive(true) is called.
    m_entries = entries;
    if (m_active)
        regroup();
}

QStringList GroupedGames::openedGames() const
{
    // Only top-level game rows are checked, and each expanded one contributes its game key.
    QStringList opened;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex game = m_model->index(row, 0);
        if (m_tree.isExpanded(game))
            opened << game.data(GameTreeModel::GameKeyRole).toString();
    }
    return opened;
}

void GroupedGames::regroup()
{
    // Saved before setGames replaces the rows, because the old indexes are invalid afterwards.
    const bool gameRow = pickedGameRow();
    const QString picked = selectedEntry();
    const QStringList opened = openedGames();
    // An unknown file's print goes with it, for what was played of it.
    const auto infoOf = [this](const QString &e) {
        GameInfo info = m_catalog.info(e);
        // A negative romSize means the catalog has no info for the file, so its size and CRC are
        // taken from its print when there is one.
        if (info.romSize < 0) {
            if (const std::optional<GamePrint> print = m_catalog.print(e)) {
                info.romSize = print->size;
                info.romCrc = print->crc;
            }
        }
        return info;
    };
    m_model->setGames(GameGroups::group(m_entries, infoOf, m_showCopies));
    restore(gameRow, picked, opened);
}

void GroupedGames::setFilter(const QString &typed)
{
    const bool gameRow = pickedGameRow();
    const QString picked = selectedEntry();
    // No opened games are passed on, so after a filter only the games the filter opens are
    // expanded.
    m_model->setFilter(typed);
    restore(gameRow, picked, {});
}

void GroupedGames::reorder()
{
    // Returns when inactive or when the model reports no change. Otherwise the selection has moved
    // with its row and only needs scrolling back to the centre.
    if (!m_active || !m_model->reorder())
        return;
    // The row picked and the games opened moved with their rows; the pick is brought back into
    // view, as after a new grouping.
    const QModelIndexList selected = m_tree.selectionModel()->selectedRows();
    if (!selected.isEmpty())
        m_tree.scrollTo(selected.first(), QAbstractItemView::PositionAtCenter);
}

void GroupedGames::setFavouritesOnly(bool on)
{
    const bool gameRow = pickedGameRow();
    const QString picked = selectedEntry();
    const QStringList opened = openedGames();
    m_model->setFavouritesOnly(on);
    restore(gameRow, picked, opened);
}

bool GroupedGames::pickedGameRow() const
{
    const QModelIndexList selected = m_tree.selectionModel()->selectedRows();
    // True only for a selected top-level row that has children. A version row, or a top-level row
    // with none under it, gives false.
    return !selected.isEmpty() && !selected.first().parent().isValid() && m_model->rowCount(selected.first()) > 0;
}

void GroupedGames::restore(bool gameRow, const QString &entry, const QStringList &opened)
{
    // Games opened by the filter are counted, and past kMostOpenedByFilter no more are opened that
    // way. Games listed in `opened` are still expanded beyond the limit.
    int openedByFilter = 0;
    QModelIndex firstOpened;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex game = m_model->index(row, 0);
        const bool byFilter = m_model->openedByFilter(game) && openedByFilter < kMostOpenedByFilter;
        if (byFilter) {
            ++openedByFilter;
            if (row == 0)
                firstOpened = m_model->index(0, 0, game);
        }
        if (byFilter || (!opened.isEmpty() && opened.contains(game.data(GameTreeModel::GameKeyRole).toString())))
            m_tree.expand(game);
    }
    QModelIndex pick;
    // An empty entry means nothing was picked, so no row is looked up for it.
    if (!entry.isEmpty()) {
        pick = m_model->indexOfEntry(entry);
        // A game row stays the game row; a file that was a row of its own (before it was
        // identified, say) is picked as the version it now is.
        if (gameRow && pick.parent().isValid())
            pick = pick.parent();
    }
    // Words only a version holds ("jagdflieger"): that version is picked.
    if (!pick.isValid())
        pick = firstOpened;
    // The parent is expanded first, so the version row is visible before it is made current and
    // centred.
    if (pick.isValid()) {
        if (pick.parent().isValid())
            m_tree.expand(pick.parent());
        m_tree.setCurrentIndex(pick);
        m_tree.scrollTo(pick, QAbstractItemView::PositionAtCenter);
    }
    showSelected();
    // Emitted after every regroup, filter and favourites change.
    Q_EMIT rowsChanged();
}

void GroupedGames::marksChanged()
{
    // The marks are read again and the viewport is repainted, because the rows themselves stay the
    // same.
    m_model->refreshMarks();
    m_tree.viewport()->update();
    showSelected();
}

QString GroupedGames::selectedEntry() const
{
    return m_tree.selectedEntry();
}

bool GroupedGames::selectedVersion(QString *gameKey, QString *entry) const
{
    const QModelIndexList selected = m_tree.selectionModel()->selectedRows();
    // gameKey and entry are written only when true is returned; on false they keep what the caller
    // had.
    if (selected.isEmpty() || !selected.first().parent().isValid())
        return false;
    *gameKey = selected.first().data(GameTreeModel::GameKeyRole).toString();
    *entry = selected.first().data(GameTreeModel::EntryRole).toString();
    return true;
}

bool GroupedGames::selectFirstIfNone()
{
    if (m_model->rowCount() == 0)
        return false;
    // An existing selection is left alone; only an empty one gets the first game row.
    if (m_tree.selectionModel()->selectedRows().isEmpty())
        m_tree.setCurrentIndex(m_model->index(0, 0));
    return true;
}

bool GroupedGames::selectEntry(const QString &entry)
{
    return m_tree.selectEntry(entry);
}

void GroupedGames::showSelected()
{
    // The label is not touched while the titles view is hidden.
    if (!m_active)
        return;
    const QModelIndexList selected = m_tree.selectionModel()->selectedRows();
    QString text;
    if (!selected.isEmpty()) {
        // The file it starts, said at the end of the tooltip's first line; copies after it.
        QStringList lines = selected.first().data(GameTreeModel::DescriptionRole).toString().split(QLatin1Char('\n'));
        const QString entry = selected.first().data(GameTreeModel::EntryRole).toString();
        if (!lines.isEmpty() && lines.first() != entry)
            lines.first() += kDash + entry;
        text = lines.join(kDash);
    }
    // The text is cut at the right to fit the label's width, and the full text becomes the tooltip
    // only when something was cut.
    const QString fitted = m_line.fontMetrics().elidedText(text, Qt::ElideRight, m_line.width());
    m_line.setText(fitted);
    m_line.setToolTip(fitted == text ? QString() : text);
}
