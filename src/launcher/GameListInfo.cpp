/*
 * Links a file-names list and the label under it to a GameCatalog. The label shows the description
 * of the first selected row, elided to the label's width, with the full text as its tooltip. Each
 * row's tooltip adds the played line to the same description. A row delegate forces room for the
 * star, appends the own-settings mark, and splits each row into the visible header columns while a
 * GameList shows its header and cells are set. When the catalog reports identified entries, the
 * rows are repainted and the line is refreshed if the selected entry is among them.
 */
#include "launcher/GameListInfo.h"

#include "games/SoftwareListPlaces.h"
#include "archive/SevenZip.h"
#include "launcher/GameList.h"
#include "launcher/GameTreeModel.h"
#include "launcher/LauncherEnvironment.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {

// Gives a row its tooltip, the game's line, keeps every row room for the favourites' star, and
// draws the mark of a game with settings of its own after its name.
class GameRowDelegate : public QStyledItemDelegate
{
public:
    // Keeps a reference to the info object, which must stay alive as long as the list can paint or
    // show tooltips.
    GameRowDelegate(const GameListInfo &info, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_info(info)
    {
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        // What's-this and other help events, and points outside any row, get the default handling.
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // The row's rect is passed so the tooltip closes once the pointer leaves that row.
        QToolTip::showText(event->globalPos(), m_info.toolTip(index.data().toString()), view->viewport(),
                           view->visualRect(index));
        return true;
    }

    // While the list shows columns, each row is drawn in them: its name (and star) in the first,
    // what the window says of the game in the others. Only the columns shown are asked for.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The parent is the list given in GameListInfo's constructor; a plain QListWidget is not a
        // GameList, so its rows are painted the default way.
        const auto *list = qobject_cast<const GameList *>(parent());
        const QHeaderView *header = list ? list->header() : nullptr;
        // Without a shown header or a cells function, the row is one plain item.
        if (!header || header->isHidden() || !m_info.hasCells())
            return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem row = option;
        // The star room and the own-settings mark are applied once to the row, and every cell
        // starts from that copy.
        initStyleOption(&row, index);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const QString entry = index.data().toString();
        QList<int> shown;
        // Sections are walked in visual order, so dragged columns are drawn where they now stand;
        // if logical column 2 was dragged to the front, shown becomes 2, 0, 1.
        for (int visual = 0; visual < header->count(); ++visual) {
            if (const int logical = header->logicalIndex(visual); !header->isSectionHidden(logical))
                shown << logical;
        }
        for (qsizetype at = 0; at < shown.size(); ++at) {
            const int logical = shown.at(at);
            QStyleOptionViewItem cell = row;
            // Each cell takes its column's x and width from the header, which spans the same width
            // as the rows, and the row's own top and height.
            cell.rect = QRect(header->sectionViewportPosition(logical), option.rect.top(), header->sectionSize(logical),
                              option.rect.height());
            // Tells the style which cell is at an end: with three columns shown they are
            // Beginning, Middle and End; with one, OnlyOne.
            cell.viewItemPosition = shown.size() == 1 ? QStyleOptionViewItem::OnlyOne
                                    : at == 0          ? QStyleOptionViewItem::Beginning
                                    : at == shown.size() - 1 ? QStyleOptionViewItem::End
                                                             : QStyleOptionViewItem::Middle;
            // The first logical column keeps the name, icon, star room and mark; the others show
            // only the cell text.
            if (logical != 0) {
                cell.text = m_info.cell(entry, logical);
                cell.features &= ~QStyleOptionViewItem::HasDecoration;
                cell.icon = QIcon();
            }
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        }
    }

protected:
    // Every row keeps the favourites' star room, so the names line up, star or none.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Forced even for rows with no icon, so a row without a star indents its name as much as a
        // starred one.
        option->features |= QStyleOptionViewItem::HasDecoration;
        // Assumes the delegate's parent is a QListWidget, as it is when GameListInfo installs it.
        option->decorationSize = static_cast<const QListWidget *>(parent())->iconSize();
        if (index.data(GameTreeModel::OwnSettingsRole).toBool())
            option->text += GameTreeModel::ownSettingsMark();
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
    // The list owns the delegate; it only refers back to this object.
    m_list.setItemDelegate(new GameRowDelegate(*this, &m_list));
    // Watching the label's resizes lets the line be elided again for its new width.
    m_line.installEventFilter(this);
    // Plain text, so markup-like characters in a game's line are shown as they are.
    m_line.setTextFormat(Qt::PlainText);
    connect(&m_list, &QListWidget::itemSelectionChanged, this, &GameListInfo::showSelected);
    connect(m_catalog, &GameCatalog::identified, this, [this](const QStringList &entries) {
        // The columns of the rows in view say what is known now.
        m_list.viewport()->update();
        const QList<QListWidgetItem *> selected = m_list.selectedItems();
        // Only the first selected row matters, as it is the one showSelected describes.
        if (!selected.isEmpty() && entries.contains(selected.first()->text()))
            showSelected();
    });
}

GameCatalog::Sources GameListInfo::sourcesFor(const LauncherEnvironment &env)
{
    // The cache path is left empty when no settings file exists.
    return GameCatalog::Sources{softwareListCandidates(DataFolders::fromEnvironment(), env.dataFolder),
                                QFileInfo::exists(env.settingsFile) ? env.gamesCache : QString(),
                                findSevenZip(env.programFolder)};
}

QString GameListInfo::describe(const QString &entry) const
{
    // The window's function, once set, replaces the catalogue-based text entirely.
    if (m_describe)
        return m_describe(entry);
    return describeEntry(entry, m_catalog->info(entry));
}

QString GameListInfo::toolTip(const QString &entry) const
{
    const QString played = m_played ? m_played(entry) : QString();
    // With a played line, the tooltip is the description, a newline, then that line; otherwise the
    // description alone.
    return played.isEmpty() ? describe(entry) : describe(entry) + QLatin1Char('\n') + played;
}

void GameListInfo::listRefreshed(const QString &folder, const QStringList &entries)
{
    // The line is shown at once with what is already known; the identified signal updates it
    // later.
    m_catalog->identify(folder, entries);
    showSelected();
}

void GameListInfo::rowsChanged()
{
    showSelected();
}

void GameListInfo::showSelected()
{
    // The titles view in its place writes the line.
    if (m_list.isHidden())
        return;
    const QList<QListWidgetItem *> selected = m_list.selectedItems();
    const QString text = selected.isEmpty() ? QString() : describe(selected.first()->text());
    // Cut to the label's current width with a trailing ellipsis; the full text goes to the tooltip
    // only when something was cut.
    const QString fitted = m_line.fontMetrics().elidedText(text, Qt::ElideRight, m_line.width());
    m_line.setText(fitted);
    m_line.setToolTip(fitted == text ? QString() : text);
}

bool GameListInfo::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed: the label still gets its resize.
    if (watched == &m_line && event->type() == QEvent::Resize)
        showSelected();
    return QObject::eventFilter(watched, event);
}
