/*
 * Maps each game column to its sort key, its word in the settings and its heading, and fits one
 * header's sections to its view's width. The constructor sets up the header once. After that,
 * `fit` runs on each viewport resize, each move or resize by the player, each `restore` and each
 * change of headings. It shows the columns after the first in visual order while they fit beside
 * the first's classic width, and hides the rest. `m_widths` and `m_own` keep each column's width
 * while it is hidden, and `m_fitting` keeps `fit`'s own moves and resizes from counting as the
 * player's.
 */
#include "launcher/GameColumns.h"

#include "localisation/LanguageTexts.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>

#include <algorithm>
#include <utility>

namespace GameColumns {

QList<GameColumn> of(bool titles)
{
    if (titles)
        return {GameColumn::Name,     GameColumn::Publisher,  GameColumn::Year,      GameColumn::TvSystem,
                GameColumn::Versions, GameColumn::LastPlayed, GameColumn::TimePlayed};
    return {GameColumn::Name,       GameColumn::Publisher, GameColumn::Year, GameColumn::TvSystem,
            GameColumn::LastPlayed, GameColumn::TimePlayed};
}

GameOrder::Key orderKey(GameColumn column)
{
    switch (column) {
    case GameColumn::Name: return GameOrder::Key::Name;
    case GameColumn::Publisher: return GameOrder::Key::Publisher;
    case GameColumn::Year: return GameOrder::Key::Year;
    case GameColumn::TvSystem: return GameOrder::Key::TvSystem;
    case GameColumn::Versions: return GameOrder::Key::Versions;
    case GameColumn::LastPlayed: return GameOrder::Key::LastPlayed;
    case GameColumn::TimePlayed: return GameOrder::Key::MostPlayed;
    }
    // Reached only for a value outside the enum: the switch returns for every enumerator.
    return GameOrder::Key::Name;
}

QString settingName(GameColumn column)
{
    switch (column) {
    case GameColumn::Name: return QStringLiteral("Name");
    case GameColumn::Publisher: return QStringLiteral("Publisher");
    case GameColumn::Year: return QStringLiteral("Year");
    case GameColumn::TvSystem: return QStringLiteral("TvSystem");
    case GameColumn::Versions: return QStringLiteral("Versions");
    case GameColumn::LastPlayed: return QStringLiteral("LastPlayed");
    case GameColumn::TimePlayed: return QStringLiteral("TimePlayed");
    }
    return QString();
}

QString heading(GameColumn column, bool titles, const LanguageTexts &texts)
{
    switch (column) {
    case GameColumn::Name: return titles ? texts.String190 : texts.String401;
    case GameColumn::Publisher: return texts.String191;
    case GameColumn::Year: return texts.String192;
    case GameColumn::TvSystem: return texts.String402;
    case GameColumn::Versions: return texts.String403;
    // The menu entry's words, without its access key.
    case GameColumn::LastPlayed: return QString(texts.String370).remove(QLatin1Char('&'));
    case GameColumn::TimePlayed: return texts.String404;
    }
    return QString();
}

} // namespace GameColumns

namespace {

// What a column's texts are about as wide as, in average characters.
int typicalCharacters(GameColumn column)
{
    // Feeds `defaultWidth`. For example, Year's 5 characters at an average width of 7 pixels give
    // 5 * 7 + 12 = 47 pixels.
    switch (column) {
    case GameColumn::Name: return 40;
    case GameColumn::Publisher: return 16;
    case GameColumn::Year: return 5;
    case GameColumn::TvSystem: return 6;
    case GameColumn::Versions: return 3;
    case GameColumn::LastPlayed: return 10;
    case GameColumn::TimePlayed: return 9;
    }
    return 8;
}

} // namespace

ShownColumns::ShownColumns(QAbstractItemView &view, QHeaderView &header, QList<GameColumn> columns, int firstWidth,
                           QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_header(header)
    , m_columns(std::move(columns))
    , m_firstWidth(firstWidth)
    , m_widths(m_columns.size(), 0)
    , m_own(m_columns.size(), false)
{
    // The first section cannot move and stretches over whatever the others leave. The rest keep
    // the width they are given, and the last does not stretch, so only the first absorbs slack.
    m_header.setSectionsMovable(true);
    m_header.setFirstSectionMovable(false);
    m_header.setSectionsClickable(true);
    m_header.setStretchLastSection(false);
    m_header.setSortIndicatorShown(true);
    m_header.setSectionResizeMode(QHeaderView::Interactive);
    m_header.setSectionResizeMode(0, QHeaderView::Stretch);
    // Laid out only once they show.
    for (int logical = 1; logical < m_columns.size(); ++logical)
        m_header.hideSection(logical);
    connect(&m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Skips resizes made by `fit` itself, the stretched first column, and sizes reported for
        // hidden sections. Only a drag on a shown column becomes that column's own width.
        if (m_fitting || logical <= 0 || logical >= m_widths.size() || m_header.isSectionHidden(logical))
            return;
        m_widths[logical] = size;
        m_own[logical] = true;
        m_changed = true;
        // A wider column can push the ones after it out of view, and a narrower one can let hidden
        // ones back in.
        fit();
    });
    // The order decides which columns fit, so a move fits again. It counts as the player's change
    // unless `fit` made it.
    connect(&m_header, &QHeaderView::sectionMoved, this, [this] {
        if (m_fitting)
            return;
        m_changed = true;
        fit();
    });
    connect(&m_header, &QHeaderView::sectionClicked, this, [this](int logical) {
        // A click on any heading, the first included, is only passed on: what sorts is up to
        // whoever hears `sortWanted`.
        if (logical >= 0 && logical < m_columns.size())
            Q_EMIT sortWanted(m_columns.at(logical));
    });
    // The viewport's width, not the view's, is the room the columns share, so its resizes drive
    // `fit`.
    m_view.viewport()->installEventFilter(this);
}

int ShownColumns::defaultWidth(int logical) const
{
    const QFontMetrics metrics(m_header.font());
    // Without a model the heading is empty, and the column's usual text decides the width.
    const QString heading = m_header.model() ? m_header.model()->headerData(logical, Qt::Horizontal).toString() : QString();
    // The heading, its margins and the sort's arrow; or the column's usual text.
    return std::max(metrics.horizontalAdvance(heading) + 2 * metrics.averageCharWidth() + 16,
                    metrics.averageCharWidth() * typicalCharacters(m_columns.at(logical)) + 12);
}

void ShownColumns::headingsChanged()
{
    // Measured again when next shown: a column that never shows is never measured.
    for (int logical = 1; logical < m_columns.size(); ++logical) {
        // Widths the player or the settings gave are kept. The others are measured again from the
        // new headings.
        if (!m_own.at(logical))
            m_widths[logical] = 0;
    }
    fit();
}

void ShownColumns::restore(const QString &saved)
{
    // The next visual position a named column takes; position 0 belongs to the first column.
    int place = 1;
    // The moves below must neither mark a change nor fit each time. `exchange` keeps an outer
    // `fit`'s flag, and one `fit` follows at the end.
    const bool wasFitting = std::exchange(m_fitting, true);
    for (const QString &item : saved.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = item.section(QLatin1Char(':'), 0, 0).trimmed();
        bool ok = false;
        // For example, "Year:50" gives name Year and width 50. "Year" alone leaves `ok` false, so
        // the column moves but keeps its own width.
        const int width = item.section(QLatin1Char(':'), 1, 1).trimmed().toInt(&ok);
        const auto at = std::find_if(m_columns.cbegin(), m_columns.cend(),
                                     [&name](GameColumn c) { return GameColumns::settingName(c) == name; });
        // An unknown name leaves `at` at the end, so `logical` equals the size and is skipped.
        // Name, at 0, is skipped too.
        const int logical = int(at - m_columns.cbegin());
        // A column already placed has a visual index below `place`, so a name written twice keeps
        // its first place and width.
        if (logical <= 0 || logical >= m_columns.size() || m_header.visualIndex(logical) < place)
            continue;
        m_header.moveSection(m_header.visualIndex(logical), place++);
        // A width that is unreadable or outside 16 to 2000 pixels still moves the column, and its
        // width then follows its heading.
        if (ok && width >= 16 && width <= 2000) {
            m_widths[logical] = width;
            m_own[logical] = true;
        }
    }
    m_fitting = wasFitting;
    fit();
}

QString ShownColumns::saved() const
{
    QStringList items;
    // Hidden columns are written too, in visual order, so their places survive a narrow window.
    for (int visual = 0; visual < m_header.count(); ++visual) {
        const int logical = m_header.logicalIndex(visual);
        if (logical > 0 && logical < m_columns.size()) {
            // A column never measured is written at its default width, so each item always carries
            // a number.
            const int width = m_widths.at(logical) > 0 ? m_widths.at(logical) : defaultWidth(logical);
            items << GameColumns::settingName(m_columns.at(logical)) + QLatin1Char(':') + QString::number(width);
        }
    }
    return items.join(QLatin1Char(','));
}

void ShownColumns::showOrder(GameOrder::Key key, bool reversed)
{
    const auto at = std::find_if(m_columns.cbegin(), m_columns.cend(),
                                 [key](GameColumn c) { return GameColumns::orderKey(c) == key; });
    // For example, the file-names list has no Versions column, so sorting by Versions shows no
    // arrow at all.
    if (at == m_columns.cend()) {
        m_header.setSortIndicatorShown(false);
        return;
    }
    m_header.setSortIndicatorShown(true);
    // A key that lists most first shows descending, and reversing it shows ascending; a key that
    // lists least first is the other way round.
    m_header.setSortIndicator(int(at - m_columns.cbegin()),
                              GameOrder::mostFirst(key) != reversed ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int ShownColumns::shownCount() const
{
    // Hidden sections are not counted, so the stretched first column makes this at least 1 while
    // the header has sections.
    return m_header.count() - m_header.hiddenSectionCount();
}

void ShownColumns::fit()
{
    // Does nothing while already fitting, or while the header's sections do not match the columns,
    // so that a header whose model is not set yet is left alone.
    if (m_fitting || m_header.count() != m_columns.size())
        return;
    m_fitting = true;
    const int width = m_view.viewport()->width();
    // Beside the first at its classic width, in the player's order, while they fit.
    int used = m_firstWidth;
    bool room = true;
    for (int visual = 0; visual < m_header.count(); ++visual) {
        const int logical = m_header.logicalIndex(visual);
        if (logical <= 0)
            continue;
        // Measured only while columns still fit, so a column past the first that does not fit is
        // never measured.
        if (room && m_widths.at(logical) <= 0)
            m_widths[logical] = defaultWidth(logical);
        const int size = m_widths.at(logical);
        // Once a column does not fit, every later one hides even if it is narrow. In the example
        // above, TimePlayed hides after LastPlayed, so the shown columns are always the front of
        // the player's order.
        room = room && used + size <= width;
        if (room) {
            used += size;
            if (m_header.isSectionHidden(logical))
                m_header.showSection(logical);
            if (m_header.sectionSize(logical) != size)
                m_header.resizeSection(logical, size);
        } else if (!m_header.isSectionHidden(logical)) {
            m_header.hideSection(logical);
        }
    }
    m_fitting = false;
    // The header is wanted only when some column beside the first shows. The signal fires on a
    // change only, so a first `fit` that shows only the first column emits nothing.
    const bool wanted = shownCount() > 1;
    if (wanted != m_headerShown) {
        m_headerShown = wanted;
        Q_EMIT headerWanted(wanted);
    }
}

bool ShownColumns::eventFilter(QObject *watched, QEvent *event)
{
    // The base result is returned, so the viewport still handles its own resize.
    if (watched == m_view.viewport() && event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}
