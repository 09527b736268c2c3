#include "launcher/ShownGames.h"

#include "games/Favourites.h"
#include "launcher/NameOrderList.h"
#include "platform/Files.h"

#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

// A five-pointed star as high as the list's text, drawn here: no picture file to ship.
static QIcon starIcon(int size)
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

// `batch`, in nameLess order, merged into `names`, in that order too.
static void mergeInNameOrder(QStringList &names, const QStringList &batch)
{
    const qsizetype before = names.size();
    names.append(batch);
    std::inplace_merge(names.begin(), names.begin() + before, names.end(), Files::nameLess);
}

ShownGames::ShownGames(QListWidget &list, const Favourites &favourites, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_favourites(favourites)
{
    const int size = std::max(8, list.fontMetrics().height() - 2);
    // The list's delegate (GameListInfo) keeps every row this room, star or none.
    m_list.setIconSize(QSize(size, size));
}

int ShownGames::shownCount() const
{
    return int(m_shown.size());
}

void ShownGames::clear()
{
    m_all.clear();
    m_shown.clear();
    m_list.clear();
    m_stars = 0;
}

void ShownGames::add(const QStringList &found)
{
    // Each name copied anew, one after the other: the scan leaves its names scattered among its
    // own work, and every refill of the list touches each name it shows. Side by side, refilling
    // 100,000 rows takes about half the time.
    QStringList batch;
    batch.reserve(found.size());
    for (const QString &name : found)
        batch.append(QString(name.constData(), name.size()));
    mergeInNameOrder(m_all, batch);
    QStringList shown;
    for (const QString &name : batch) {
        if (passes(name))
            shown.append(name);
    }
    mergeInNameOrder(m_shown, shown);
    insertInNameOrder(m_list, shown);
}

void ShownGames::done()
{
    markFavourites();
    Q_EMIT changed();
}

void ShownGames::setFilter(const QString &typed)
{
    const GameFilter filter(typed);
    if (filter.words() == m_filter.words())
        return;
    const bool narrower = filter.narrows(m_filter);
    m_filter = filter;
    showAgain(narrower ? m_shown : m_all);
}

void ShownGames::setFavouritesOnly(bool on)
{
    if (on == m_favouritesOnly)
        return;
    m_favouritesOnly = on;
    showAgain(on ? m_shown : m_all);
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
    if (!m_filter.isEmpty())
        showAgain(m_all);
}

void ShownGames::favouritesChanged()
{
    if (m_favouritesOnly)
        showAgain(m_all);
    else
        markFavourites();
}

QStringList ShownGames::matching(const QStringList &among) const
{
    if (!m_favouritesOnly && m_filter.isEmpty())
        return m_all;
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
    QStringList rows = m_shown;
    if (m_shownOrder)
        m_shownOrder(rows);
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

// Rows move by taking new texts while a scan merges its batches, so the stars are set once the
// rows are where they stay.
void ShownGames::markFavourites()
{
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
