/*
 * Keeps a list widget that can show a column header above its rows, in the viewport's top margin.
 * It turns Enter and Return into a start request and makes plain keyboard moves select the row
 * they land on. Instead of showing a context menu, it signals where one should open. The header
 * owns an empty model whose column count follows setHeadings. setHeaderShown reserves or frees the
 * margin, and updateGeometries places the header in that margin each time the view lays itself
 * out.
 */
#include "launcher/GameList.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QKeyEvent>

GameList::GameList(QWidget *parent)
    : QListWidget(parent)
{
    // Above the rows, in the viewport's margin; hidden while the first column is the only one.
    m_header = new QHeaderView(Qt::Horizontal, this);
    m_header->setObjectName(QStringLiteral("hdrGames"));
    // The model is owned by the header, so both go together; with zero columns the header has no
    // sections until setHeadings gives it some.
    m_header->setModel(new QStandardItemModel(0, 0, m_header));
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->hide();
    // The rows are drawn again in the columns' new places.
    connect(m_header, &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
    connect(m_header, &QHeaderView::sectionMoved, viewport(), qOverload<>(&QWidget::update));
}

void GameList::setHeadings(const QStringList &headings)
{
    // The cast relies on the model installed in the constructor still being the header's model.
    auto *model = static_cast<QStandardItemModel *>(m_header->model());
    // Three headings give three sections, each labelled in order; the column count is only touched
    // when it differs.
    if (model->columnCount() != headings.size())
        model->setColumnCount(int(headings.size()));
    model->setHorizontalHeaderLabels(headings);
}

void GameList::setHeaderShown(bool shown)
{
    // A header that is not hidden counts as shown, so asking for the state it already has does
    // nothing.
    if (shown == !m_header->isHidden())
        return;
    m_header->setVisible(shown);
    // The margin is exactly the header's height, so the rows start just below it; zero gives the
    // whole viewport back to the rows.
    setViewportMargins(0, shown ? m_header->sizeHint().height() : 0, 0, 0);
    // Called at once so the header is placed now, not at the next layout pass.
    updateGeometries();
    viewport()->update();
}

void GameList::updateGeometries()
{
    QListWidget::updateGeometries();
    if (m_header->isHidden())
        return;
    // The viewport rect is in the list's coordinates and already shrunk by the margin. With a
    // one-pixel frame and a 24-pixel header, the rows start at 25 and the header is set at 1, just
    // above them.
    const QRect rows = viewport()->geometry();
    const int height = m_header->sizeHint().height();
    m_header->setGeometry(rows.left(), rows.top() - height, rows.width(), height);
}

void GameList::keyPressEvent(QKeyEvent *event)
{
    // Only Shift with no other modifier counts; the event carries no position, because
    // contextMenuPlace places keyboard menus at the current row.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint(), Qt::ShiftModifier);
        contextMenuEvent(&menu);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepted, so the key does not travel on to the parent window.
        event->accept();
        Q_EMIT startRequested();
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Where the list has not had the focus yet there is no current row; moves then start
        // from the first, as they do once the list has been focused.
        if (!currentIndex().isValid() && count() > 0)
            setCurrentRow(0, QItemSelectionModel::NoUpdate);
        QListWidget::keyPressEvent(event);
        // Only unmodified or keypad moves force a selection; Shift or Ctrl moves keep the list's
        // own extend or move-without-selecting behaviour.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            if (QListWidgetItem *landed = currentItem(); landed && !landed->isSelected())
                landed->setSelected(true);
        }
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

// Mouse requests open at the pointer. Any other reason opens at the bottom-left corner of the
// current row's rect, or at the viewport's top-left when there is no current row, mapped from
// viewport to global coordinates.
QPoint contextMenuPlace(const QAbstractItemView &view, const QContextMenuEvent &event)
{
    if (event.reason() == QContextMenuEvent::Mouse)
        return event.globalPos();
    QPoint at = view.viewport()->rect().topLeft();
    if (view.currentIndex().isValid())
        at = view.visualRect(view.currentIndex()).bottomLeft();
    return view.viewport()->mapToGlobal(at);
}

void GameList::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepted and turned into a signal; whoever receives it opens the menu at the given global
    // point.
    event->accept();
    Q_EMIT contextMenuWanted(contextMenuPlace(*this, *event));
}
