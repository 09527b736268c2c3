/*
 * Shows GameDetails in a side pane that shares a splitter with the window's controls, and decides
 * when the pane is shown: by the saved setting, by the menu entry, or by whether the window has
 * room for it. While shown it raises the window's minimum size and grows the window up to the
 * screen, and it keeps the pane's share of the width. The expected order is construction, then
 * addMenuEntries (optional; m_show is checked against null), then applySettings. Until
 * applySettings gives the classic size, m_classicWidth is 0 and makeRoom and showWhenRoomy do
 * nothing. The window's Show, state and resize events drive later changes, and exitWrites reports
 * only the settings that differ from what was read.
 */
#include "launcher/DetailsPane.h"

#include "localisation/LanguageTexts.h"
#include "pictures/PicturePlaces.h"
#include "platform/ProgramPlaces.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

DetailsPane::DetailsPane(QMainWindow &window, GameCatalog &catalog, const PlayHistory &history,
                         const LanguageTexts &texts, const QString &sevenZip)
    : m_window(window)
{
    setObjectName(QStringLiteral("paneDetails"));
    m_details = new GameDetails(catalog, m_pictures, history, texts, sevenZip, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_details);
    // When the details need more room, the window is grown again.
    connect(m_details, &GameDetails::minimumChanged, this, &DetailsPane::makeRoom);

    // The controls go from the window straight into the splitter (the window's layout lets go
    // of them as they leave): taken out first, each control would lose the window's font and
    // style and be given them again, which the start paid for.
    QWidget *controls = window.centralWidget();
    m_splitter = new QSplitter(Qt::Horizontal, &window);
    m_splitter->setObjectName(QStringLiteral("splitDetails"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(controls);
    Q_ASSERT(!window.centralWidget());
    m_splitter->addWidget(this);
    window.setCentralWidget(m_splitter);
    // The pane stays hidden until applySettings or the menu shows it.
    hide();
    // Only a drag by the user marks the share to be saved at exit.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_dragged = true; });
    window.installEventFilter(this);
}

void DetailsPane::addMenuEntries(QMenu &options)
{
    m_show = options.addAction(QString());
    m_show->setObjectName(QStringLiteral("mnuDetails"));
    m_show->setCheckable(true);
    m_show->setShortcut(QKeySequence(Qt::Key_F9));
    connect(m_show, &QAction::toggled, this, &DetailsPane::setShown);
    // triggered comes only from the user, unlike toggled, which setChecked also fires. So m_chosen
    // tells a choice apart from a state the window's size made.
    connect(m_show, &QAction::triggered, this, [this](bool shown) {
        m_chosen = true;
        m_turnedOff = !shown;
    });
    m_order = new QActionGroup(this);
    for (const char *name : {"mnuPicturesBoxArt", "mnuPicturesTitle", "mnuPicturesSnapshot"}) {
        QAction *entry = options.addAction(QString());
        entry->setObjectName(QLatin1String(name));
        entry->setCheckable(true);
        m_order->addAction(entry);
        m_orderEntries << entry;
    }
    m_orderEntries.first()->setChecked(true);
    connect(m_order, &QActionGroup::triggered, this, [this](QAction *entry) {
        // The entry's place in the group picks the kind at the same place in
        // kindOrder(PictureKind::BoxArt), so the three entries must stay in that list's order.
        m_pictures.setFirstKind(kindOrder(PictureKind::BoxArt).at(m_orderEntries.indexOf(entry)));
        m_details->reload();
    });
}

void DetailsPane::retranslate(const LanguageTexts &texts)
{
    // No caption shows it; screen readers name the pane by it.
    setWindowTitle(texts.String177);
    // Without addMenuEntries there are no menu texts to set.
    if (m_show) {
        m_show->setText(texts.String150);
        m_orderEntries.at(0)->setText(texts.String151);
        m_orderEntries.at(1)->setText(texts.String152);
        m_orderEntries.at(2)->setText(texts.String153);
    }
    m_details->retranslate();
}

void DetailsPane::setFolders(const IniSettings &ini, const QString &settingsFile, const QString &snapshotsFolder)
{
    const QString chosen = folderFromSetting(ini.iniPicturesDir.trimmed(), settingsFile);
    m_pictures.setFolders(pictureFolders(PictureSources::from(UserFolders::fromEnvironment(), snapshotsFolder, chosen)));
    m_details->reload();
}

void DetailsPane::applySettings(const IniSettings &ini, QSize classic)
{
    m_classicWidth = classic.width();
    m_classicHeight = classic.height();
    const PictureKind first = firstKindFromSetting(ini.iniPicturesOrder);
    m_pictures.setFirstKind(first);
    if (!m_orderEntries.isEmpty())
        m_orderEntries.at(kindOrder(PictureKind::BoxArt).indexOf(first))->setChecked(true);
    bool ok = false;
    const int share = ini.iniDetailsShare.trimmed().toInt(&ok);
    // A share outside 10 to 90, or one that is not a number, falls back to kDefaultShare: "95" and
    // "abc" both do.
    m_savedShare = ok && share >= 10 && share <= 90 ? share : kDefaultShare;
    const QString saved = ini.iniShowDetails.trimmed();
    // Only "0" counts as turned off, which stops showWhenRoomy from showing the pane by itself.
    m_turnedOff = saved == QLatin1String("0");
    // Never chosen: shown where the window already has the room for it.
    const bool shown = saved.isEmpty() ? maximised() || m_window.width() >= m_classicWidth + paneRoom()
                                       : saved == QLatin1String("1");
    if (m_show)
        m_show->setChecked(shown);
    setShown(shown);
}

int DetailsPane::paneRoom() const
{
    return m_details->minimumSizeHint().width() + m_splitter->handleWidth();
}

void DetailsPane::setShown(bool shown)
{
    // Checking the action fires toggled, so this runs again inside. The inner call does the
    // showing; this outer call then finds shown equal to isShown and returns, so shownChanged goes
    // out once.
    if (m_show && m_show->isChecked() != shown)
        m_show->setChecked(shown); // comes back here
    if (shown == isShown())
        return;
    if (shown) {
        show();
        makeRoom();
        placeSplitter();
    } else {
        hide();
        // A maximised window keeps its size; otherwise the minimum drops back to the classic size.
        if (!maximised())
            m_window.setMinimumSize(m_classicWidth, m_classicHeight);
    }
    Q_EMIT shownChanged(shown);
}

bool DetailsPane::maximised() const
{
    return m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

int DetailsPane::share() const
{
    const int total = m_splitter->sizes().value(0) + m_splitter->sizes().value(1);
    // The pane's part as a rounded percent: parts of 600 and 400 give 40. Before the splitter has
    // any size, the saved share is used.
    return total > 0 ? int(std::lround(m_splitter->sizes().value(1) * 100.0 / total)) : m_savedShare;
}

void DetailsPane::placeSplitter()
{
    // The splitter shares out later sizes in proportion: it keeps this share from now on.
    const int total = m_window.width() - m_splitter->handleWidth();
    // Window 1000 and handle 4 give 996; at 40 percent the pane gets 398, but never less than its
    // minimum hint, and the controls never less than the classic width.
    const int pane = std::max(m_details->minimumSizeHint().width(), total * m_savedShare / 100);
    m_splitter->setSizes({std::max(m_classicWidth, total - pane), pane});
}

void DetailsPane::makeRoom()
{
    // m_classicWidth is 0 until applySettings has run.
    if (!isShown() || m_classicWidth == 0)
        return;
    // A maximised window has the screen; its normal size is looked at when it leaves that state.
    if (maximised())
        return;
    // The menu bar and the pane, one above the other beside the window's controls.
    const int needHeight = (m_window.menuWidget() ? m_window.menuWidget()->sizeHint().height() : 0)
        + m_details->minimumSizeHint().height();
    // Width for controls, handle and pane; height for the larger of the classic height and the
    // menu bar with the pane under it.
    const QSize need(m_classicWidth + paneRoom(), qMax(m_classicHeight, needHeight));
    m_window.setMinimumSize(need);
    if (m_window.width() >= need.width() && m_window.height() >= need.height())
        return;
    QSize size = m_window.size().expandedTo(need);
    // Never past the screen's edge: a window that had its place there keeps it.
    if (const QScreen *screen = m_window.screen())
        size = size.boundedTo(screen->availableGeometry().size()).expandedTo(m_window.size());
    m_window.resize(size);
}

void DetailsPane::showWhenRoomy()
{
    // A pane the player turned off is never shown for room alone.
    if (m_classicWidth == 0 || isShown() || m_turnedOff)
        return;
    if (maximised() || m_window.width() >= m_classicWidth + paneRoom())
        setShown(true);
}

bool DetailsPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Show:
            makeRoom();
            break;
        // A state change can give room (maximised) and can also end maximising, so the normal size
        // is checked again.
        case QEvent::WindowStateChange:
            showWhenRoomy();
            makeRoom();
            break;
        // A resize only decides showing; setShown calls makeRoom itself.
        case QEvent::Resize:
            showWhenRoomy();
            break;
        default:
            break;
        }
    }
    // Events are only watched, never eaten.
    return QWidget::eventFilter(watched, event);
}

bool DetailsPane::isShown() const
{
    return !isHidden();
}

QList<SettingWrite> DetailsPane::exitWrites(const IniSettings &ini) const
{
    QList<SettingWrite> writes;
    const QString saved = ini.iniShowDetails.trimmed();
    const QString shown = isShown() ? QStringLiteral("1") : QStringLiteral("0");
    // Never chosen and still as the window's size put it: the size goes on deciding.
    const bool asAtStart = saved.isEmpty() ? !m_chosen : saved == shown;
    // Written only when it differs from the saved value, or, with nothing saved, when the player
    // chose.
    if (!asAtStart)
        writes.append({&IniSettings::iniShowDetails, shown});
    // The share is written only after a drag and while the pane is shown, where the splitter's
    // sizes mean something.
    if (m_dragged && isShown())
        writes.append({&IniSettings::iniDetailsShare, QString::number(share())});
    // With no entry checked indexOf gives -1, and qMax turns it into 0, the first kind; the order
    // is written only when it differs from the one the setting gives.
    const int order = m_orderEntries.isEmpty() ? 0 : int(m_orderEntries.indexOf(m_order->checkedAction()));
    if (firstKindFromSetting(ini.iniPicturesOrder) != kindOrder(PictureKind::BoxArt).at(qMax(0, order)))
        writes.append({&IniSettings::iniPicturesOrder, QString::number(qMax(0, order))});
    return writes;
}
