#include "launcher/GameListInfo.h"

#include "games/SoftwareListPlaces.h"
#include "archive/SevenZip.h"
#include "launcher/LauncherEnvironment.h"
#include "platform/Files.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <utility>
#include <numeric>

namespace {

// Draws a row as GameListInfo says and gives its tooltip; the row's own text stays the entry.
class GameRowDelegate : public QStyledItemDelegate
{
public:
    GameRowDelegate(const GameListInfo &info, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_info(info)
    {
    }

    QString displayText(const QVariant &value, const QLocale &) const override
    {
        return m_info.shownText(value.toString());
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QToolTip::showText(event->globalPos(), m_info.describe(index.data().toString()), view->viewport(),
                           view->visualRect(index));
        return true;
    }

protected:
    // Every row keeps the favourites' star room, so the names line up, star or none.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = static_cast<const QListWidget *>(parent())->iconSize();
    }

private:
    const GameListInfo &m_info;
};

} // namespace

GameListInfo::GameListInfo(QListWidget &list, QLabel &line, const GameCatalog::Sources &sources, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_line(line)
    , m_catalog(new GameCatalog(sources, this))
{
    m_list.setItemDelegate(new GameRowDelegate(*this, &m_list));
    m_list.installEventFilter(this);
    m_line.installEventFilter(this);
    m_line.setTextFormat(Qt::PlainText);
    // Titles arrive in batches; the rows are put in order once they settle.
    m_orderSoon.setSingleShot(true);
    m_orderSoon.setInterval(250);
    connect(&m_orderSoon, &QTimer::timeout, this, &GameListInfo::putInOrder);
    connect(&m_list, &QListWidget::itemSelectionChanged, this, &GameListInfo::showSelected);
    connect(m_catalog, &GameCatalog::identified, this, [this](const QStringList &entries) {
        m_ranks.clear();
        m_list.viewport()->update();
        const QList<QListWidgetItem *> selected = m_list.selectedItems();
        if (!selected.isEmpty() && entries.contains(selected.first()->text()))
            showSelected();
        if (m_titlesShown && !m_orderSoon.isActive())
            m_orderSoon.start();
    });
    connect(m_catalog, &GameCatalog::finished, this, [this] {
        m_orderSoon.stop();
        putInOrder();
    });
}

GameCatalog::Sources GameListInfo::sourcesFor(const LauncherEnvironment &env)
{
    return GameCatalog::Sources{softwareListCandidates(DataFolders::fromEnvironment(), env.dataFolder),
                                QFileInfo::exists(env.settingsFile) ? env.gamesCache : QString(),
                                findSevenZip(env.programFolder)};
}

QString GameListInfo::shownText(const QString &entry) const
{
    if (!m_titlesShown)
        return entry;
    const QString title = m_catalog->info(entry).title;
    return title.isEmpty() ? entry : title;
}

QString GameListInfo::describe(const QString &entry) const
{
    return describeEntry(entry, m_catalog->info(entry));
}

void GameListInfo::setTitlesShown(bool shown)
{
    if (shown == m_titlesShown)
        return;
    m_titlesShown = shown;
    m_ranks.clear();
    putInOrder();
    m_list.viewport()->update();
}

void GameListInfo::listRefreshing()
{
    m_refreshing = true;
    m_orderSoon.stop();
}

void GameListInfo::listRefreshed(const QString &folder, const QStringList &entries)
{
    m_refreshing = false;
    m_ranks.clear();
    m_catalog->identify(folder, entries);
    putInOrder();
    showSelected();
}

void GameListInfo::rowsChanged()
{
    putInOrder();
    showSelected();
}

void GameListInfo::showSelected()
{
    // The titles view in its place writes the line.
    if (m_list.isHidden())
        return;
    const QList<QListWidgetItem *> selected = m_list.selectedItems();
    const QString text = selected.isEmpty() ? QString() : describe(selected.first()->text());
    const QString fitted = m_line.fontMetrics().elidedText(text, Qt::ElideRight, m_line.width());
    m_line.setText(fitted);
    m_line.setToolTip(fitted == text ? QString() : text);
}

// The indexes of `entries` in the order of what their rows show.
QList<int> GameListInfo::titleOrder(const QStringList &entries)
{
    const qsizetype count = entries.size();
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);

    // A filter shows some of the rows sorted before: their places then are their order now.
    QList<int> ranks;
    ranks.reserve(count);
    for (const QString &entry : entries) {
        const auto rank = m_ranks.constFind(entry);
        if (rank == m_ranks.cend())
            break;
        ranks << *rank;
    }
    if (ranks.size() == count) {
        // Rows the filter has just put in that order need no sort.
        if (!std::is_sorted(ranks.cbegin(), ranks.cend()))
            std::sort(order.begin(), order.end(), [&](int a, int b) { return ranks.at(a) < ranks.at(b); });
        return order;
    }
    QStringList keys;
    keys.reserve(count);
    for (const QString &entry : entries)
        keys << shownText(entry).toCaseFolded();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int byKey = QString::compare(keys.at(a), keys.at(b));
        if (byKey != 0)
            return byKey < 0;
        return Files::nameLess(entries.at(a), entries.at(b));
    });
    m_ranks.clear();
    m_ranks.reserve(count);
    for (int place = 0; place < count; ++place)
        m_ranks.insert(entries.at(order.at(place)), place);
    return order;
}

void GameListInfo::putInShownOrder(QStringList &entries)
{
    if (!m_titlesShown)
        return;
    const QList<int> order = titleOrder(entries);
    m_rowsInOrder = true;
    QStringList sorted;
    sorted.reserve(entries.size());
    for (const int index : order)
        sorted << entries.at(index);
    entries = std::move(sorted);
}

// File names in name order; titles by what they show, file names settling ties.
void GameListInfo::putInOrder()
{
    // File names come in name order already, unless titles had put them in theirs: sorting a
    // large list at every keystroke of the filter would cost more than the filter itself.
    const bool inOrder = std::exchange(m_rowsInOrder, false);
    if (m_refreshing || inOrder || (!m_titlesShown && !m_titleOrder))
        return;
    m_titleOrder = m_titlesShown;
    const int count = m_list.count();
    QStringList entries;
    entries.reserve(count);
    for (int row = 0; row < count; ++row)
        entries << m_list.item(row)->text();
    const QList<int> order = titleOrder(entries);
    bool moved = false;
    for (int row = 0; row < count && !moved; ++row)
        moved = order.at(row) != row;
    if (!moved)
        return;

    const QList<QListWidgetItem *> selected = m_list.selectedItems();
    const QString selectedEntry = selected.isEmpty() ? QString() : selected.first()->text();
    const QString currentEntry = m_list.currentItem() ? m_list.currentItem()->text() : QString();
    {
        // Rows carry nothing but their text (see ShownGames): moving rows is rewriting texts.
        const QSignalBlocker quiet(m_list.model());
        for (int row = 0; row < count; ++row) {
            if (order.at(row) != row)
                m_list.item(row)->setText(entries.at(order.at(row)));
        }
    }
    m_list.viewport()->update();
    const auto rowOf = [&](const QString &entry) {
        const QList<QListWidgetItem *> found = m_list.findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        return found.isEmpty() ? nullptr : found.first();
    };
    if (QListWidgetItem *item = selectedEntry.isEmpty() ? nullptr : rowOf(selectedEntry)) {
        m_list.setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        m_list.scrollToItem(item);
    } else if (QListWidgetItem *item = currentEntry.isEmpty() ? nullptr : rowOf(currentEntry)) {
        m_list.setCurrentItem(item, QItemSelectionModel::Clear);
    }
    Q_EMIT rowsReordered();
}

bool GameListInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_line && event->type() == QEvent::Resize) {
        showSelected();
    } else if (watched == &m_list && event->type() == QEvent::KeyPress && m_titlesShown) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && !text.isEmpty() && text.at(0).isPrint()) {
            searchShown(text);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Typing finds the next row whose shown text begins with what was typed, as the list does
// with its own texts.
void GameListInfo::searchShown(const QString &typed)
{
    if (!m_lastKey.isValid() || m_lastKey.elapsed() > QApplication::keyboardInputInterval())
        m_search.clear();
    m_lastKey.restart();
    m_search += typed;
    const int count = m_list.count();
    if (count == 0)
        return;
    // A first letter moves on from the current row; more letters refine from it.
    const int current = std::max(m_list.currentRow(), 0);
    const int start = m_search.size() == 1 ? current + 1 : current;
    for (int i = 0; i < count; ++i) {
        QListWidgetItem *item = m_list.item((start + i) % count);
        if (!item->isHidden() && shownText(item->text()).startsWith(m_search, Qt::CaseInsensitive)) {
            m_list.setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
            m_list.scrollToItem(item);
            return;
        }
    }
}
