#include "launcher/ShownGames.h"

#include "games/Favourites.h"
#include "launcher/GameTreeModel.h"

#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QtMath>

#include <algorithm>
#include <limits>

namespace {
// Well under a millisecond of work on a quiet machine.
constexpr int kRowsPerStep = 2048;
}

// A five-pointed star as high as the list's text, drawn here: no picture file to ship.
QIcon ShownGames::starIcon(int size)
{
    const qreal dpr = 2.0; // sharp on high-density screens too
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainterPath star;
    const QPointF centre(size / 2.0, size / 2.0 + size * 0.05);
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2 == 0 ? 0.5 : 0.2) * size;
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF point = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x9a, 0x6b, 0x00), 0.8));
    painter.setBrush(QColor(0xf5, 0xb8, 0x00));
    painter.drawPath(star);
    painter.end();
    return QIcon(pixmap);
}

ShownGames::ShownGames(QListWidget &list, const Favourites &favourites, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_favourites(favourites)
{
    const int size = std::max(8, list.fontMetrics().height() - 2);
    // The list's delegate (GameListInfo) keeps every row this room, star or none.
    m_list.setIconSize(QSize(size, size));
    m_fillStep.setSingleShot(true);
    m_fillStep.setInterval(0);
    connect(&m_fillStep, &QTimer::timeout, this, &ShownGames::fillStep);
}

int ShownGames::shownCount() const
{
    return int(m_shown.size());
}

void ShownGames::setGames(const QStringList &games)
{
    finishFilling();
    m_all = games;
    applyOrder();
    m_shown = matching(m_ordered);
    m_list.setCurrentItem(nullptr);
    m_list.clearSelection();
    m_list.setUpdatesEnabled(false);
    m_filledRows = 0;
    m_filling = true;
    fillStep();
}

void ShownGames::fillStep()
{
    if (fillRows(kRowsPerStep))
        finishFilling();
    else
        m_fillStep.start();
}

// Rows carry nothing but their text (and star): the rows already there take new texts, quietly
// (a change signal per row makes a large list crawl), and only the difference is made or
// deleted. True once the list holds m_shown.
bool ShownGames::fillRows(int rows)
{
    const int target = int(m_shown.size());
    const int end = m_filledRows + std::min(rows, target - m_filledRows);
    {
        const QSignalBlocker quiet(m_list.model());
        for (const int reused = std::min(end, m_list.count()); m_filledRows < reused; ++m_filledRows)
            m_list.item(m_filledRows)->setText(m_shown.at(m_filledRows));
    }
    if (m_filledRows < end) {
        m_list.insertItems(m_filledRows, m_shown.mid(m_filledRows, end - m_filledRows));
        m_filledRows = end;
    }
    if (m_filledRows < target)
        return false;
    const int surplus = m_list.count() - target;
    if (surplus > 0)
        m_list.model()->removeRows(m_list.count() - std::min(surplus, rows), std::min(surplus, rows));
    return m_list.count() == target;
}

void ShownGames::finishFilling()
{
    if (!m_filling)
        return;
    m_filling = false;
    m_fillStep.stop();
    while (!fillRows(std::numeric_limits<int>::max()))
        ;
    m_list.setUpdatesEnabled(true);
    m_list.viewport()->update();
    markFavourites();
    Q_EMIT changed();
    Q_EMIT filled();
}

void ShownGames::setFilter(const QString &typed)
{
    finishFilling();
    const GameFilter filter(typed);
    if (filter.words() == m_filter.words())
        return;
    const bool narrower = filter.narrows(m_filter);
    m_filter = filter;
    showAgain(narrower ? m_shown : m_ordered);
}

void ShownGames::setFavouritesOnly(bool on)
{
    if (on == m_favouritesOnly)
        return;
    finishFilling();
    m_favouritesOnly = on;
    showAgain(on ? m_shown : m_ordered);
}

bool ShownGames::passes(const QString &name) const
{
    if (m_favouritesOnly && !m_favourites.contains(name))
        return false;
    if (m_filter.matches(name))
        return true;
    if (!m_otherTexts)
        return false;
    const QStringList other = m_otherTexts(name);
    return !other.isEmpty() && m_filter.matches(name, other);
}

void ShownGames::otherTextsChanged()
{
    finishFilling();
    if (!m_filter.isEmpty())
        showAgain(m_ordered);
}

void ShownGames::favouritesChanged()
{
    finishFilling();
    if (m_favouritesOnly)
        showAgain(m_ordered);
    else
        markFavourites();
}

void ShownGames::applyOrder()
{
    const QList<int> places = m_order ? m_order(m_all) : QList<int>();
    if (places.size() != m_all.size()) {
        m_ordered = m_all;
        return;
    }
    QStringList ordered;
    ordered.reserve(m_all.size());
    for (int place : places)
        ordered.append(m_all.at(place));
    m_ordered = std::move(ordered);
}

void ShownGames::reorder()
{
    finishFilling();
    applyOrder();
    QStringList shown = matching(m_ordered);
    if (shown == m_shown)
        return;
    if (shown.size() != m_list.count()) {
        showAgain(m_ordered);
        return;
    }
    // The same games in another order: each row takes its new text, quietly (about half the
    // time of a list emptied and filled again), and the stars and the pick follow their games.
    const QList<QListWidgetItem *> selected = m_list.selectedItems();
    const QString picked = selected.isEmpty() ? QString() : selected.first()->text();
    m_shown = std::move(shown);
    m_list.setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(m_list.model());
        for (int row = 0; row < m_list.count(); ++row)
            m_list.item(row)->setText(m_shown.at(row));
    }
    markFavourites();
    if (!picked.isEmpty()) {
        if (const qsizetype at = m_shown.indexOf(picked); at >= 0) {
            QListWidgetItem *item = m_list.item(int(at));
            m_list.setCurrentItem(item);
            m_list.scrollToItem(item, QAbstractItemView::PositionAtCenter);
        } else {
            // Its row holds another game now.
            m_list.setCurrentItem(nullptr);
            m_list.clearSelection();
        }
    }
    // The rows' sizes are taken from the first row, which is another now.
    m_list.doItemsLayout();
    m_list.setUpdatesEnabled(true);
    m_list.viewport()->update();
    Q_EMIT changed();
}

QStringList ShownGames::matching(const QStringList &among) const
{
    if (!m_favouritesOnly && m_filter.isEmpty())
        return m_ordered;
    QStringList shown;
    shown.reserve(among.size());
    for (const QString &name : among) {
        if (passes(name))
            shown.append(name);
    }
    return shown;
}

// The list is filled anew: rows carry nothing but their text and star, and one insertion of
// the whole list is far quicker than taking rows out one by one.
void ShownGames::showAgain(const QStringList &among)
{
    QStringList shown = matching(among);
    if (shown == m_shown)
        return;
    m_shown = std::move(shown);

    const QList<QListWidgetItem *> selected = m_list.selectedItems();
    const QString picked = selected.isEmpty() ? QString() : selected.first()->text();
    const QStringList &rows = m_shown;
    m_list.setUpdatesEnabled(false);
    m_list.clear();
    m_stars = 0;
    m_list.addItems(rows);
    markFavourites();
    if (!picked.isEmpty()) {
        if (const qsizetype at = rows.indexOf(picked); at >= 0) {
            QListWidgetItem *item = m_list.item(int(at));
            m_list.setCurrentItem(item);
            m_list.scrollToItem(item, QAbstractItemView::PositionAtCenter);
        }
    }
    m_list.setUpdatesEnabled(true);
    Q_EMIT changed();
}

// Rows take new texts while the list fills, so the stars are set once the rows are where they
// stay.
void ShownGames::markFavourites()
{
    markOwnSettings();
    if (m_favourites.isEmpty() && m_stars == 0)
        return;
    if (m_star.isNull()) // drawn when first needed, not at every start
        m_star = starIcon(m_list.iconSize().height());
    m_stars = 0;
    for (int row = 0; row < m_list.count(); ++row) {
        QListWidgetItem *item = m_list.item(row);
        const bool favourite = m_favourites.contains(item->text());
        if (favourite != item->data(Qt::DecorationRole).isValid())
            item->setData(Qt::DecorationRole, favourite ? QVariant(m_star) : QVariant());
        m_stars += favourite ? 1 : 0;
    }
}

void ShownGames::setOwnSettings(std::function<bool(const QString &entry)> has, const QString &words)
{
    m_hasOwnSettings = std::move(has);
    m_ownSettingsWords = words;
    finishFilling();
    markOwnSettings();
}

void ShownGames::markOwnSettings()
{
    if (!m_hasOwnSettings && m_owned == 0)
        return;
    m_owned = 0;
    for (int row = 0; row < m_list.count(); ++row) {
        QListWidgetItem *item = m_list.item(row);
        const bool own = m_hasOwnSettings && m_hasOwnSettings(item->text());
        // A row may have taken another game's name since it was marked.
        if (own) {
            item->setData(GameTreeModel::OwnSettingsRole, true);
            item->setData(Qt::AccessibleTextRole, item->text() + QStringLiteral(", ") + m_ownSettingsWords);
        } else if (item->data(GameTreeModel::OwnSettingsRole).isValid()) {
            item->setData(GameTreeModel::OwnSettingsRole, QVariant());
            item->setData(Qt::AccessibleTextRole, QVariant());
        }
        m_owned += own ? 1 : 0;
    }
}
