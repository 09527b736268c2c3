#include "launcher/GameListInfo.h"

#include "games/SoftwareListPlaces.h"
#include "archive/SevenZip.h"
#include "launcher/LauncherEnvironment.h"

#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {

// Gives a row its tooltip, the game's line, and keeps every row room for the favourites' star.
class GameRowDelegate : public QStyledItemDelegate
{
public:
    GameRowDelegate(const GameListInfo &info, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_info(info)
    {
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QToolTip::showText(event->globalPos(), m_info.toolTip(index.data().toString()), view->viewport(),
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
    m_line.installEventFilter(this);
    m_line.setTextFormat(Qt::PlainText);
    connect(&m_list, &QListWidget::itemSelectionChanged, this, &GameListInfo::showSelected);
    connect(m_catalog, &GameCatalog::identified, this, [this](const QStringList &entries) {
        const QList<QListWidgetItem *> selected = m_list.selectedItems();
        if (!selected.isEmpty() && entries.contains(selected.first()->text()))
            showSelected();
    });
}

GameCatalog::Sources GameListInfo::sourcesFor(const LauncherEnvironment &env)
{
    return GameCatalog::Sources{softwareListCandidates(DataFolders::fromEnvironment(), env.dataFolder),
                                QFileInfo::exists(env.settingsFile) ? env.gamesCache : QString(),
                                findSevenZip(env.programFolder)};
}

QString GameListInfo::describe(const QString &entry) const
{
    if (m_describe)
        return m_describe(entry);
    return describeEntry(entry, m_catalog->info(entry));
}

QString GameListInfo::toolTip(const QString &entry) const
{
    const QString played = m_played ? m_played(entry) : QString();
    return played.isEmpty() ? describe(entry) : describe(entry) + QLatin1Char('\n') + played;
}

void GameListInfo::listRefreshed(const QString &folder, const QStringList &entries)
{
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
    const QString fitted = m_line.fontMetrics().elidedText(text, Qt::ElideRight, m_line.width());
    m_line.setText(fitted);
    m_line.setToolTip(fitted == text ? QString() : text);
}

bool GameListInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_line && event->type() == QEvent::Resize)
        showSelected();
    return QObject::eventFilter(watched, event);
}
