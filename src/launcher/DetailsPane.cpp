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

DetailsPane::DetailsPane(QMainWindow &window, GameCatalog &catalog, const PlayHistory &history,
                         const LanguageTexts &texts, const QString &sevenZip)
    : QDockWidget(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("dockDetails"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setTitleBarWidget(new QWidget(this));
    m_details = new GameDetails(catalog, m_pictures, history, texts, sevenZip, this);
    setWidget(m_details);
    window.addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
    window.installEventFilter(this);
}

void DetailsPane::addMenuEntries(QMenu &options)
{
    m_show = options.addAction(QString());
    m_show->setObjectName(QStringLiteral("mnuDetails"));
    m_show->setCheckable(true);
    m_show->setShortcut(QKeySequence(Qt::Key_F9));
    connect(m_show, &QAction::toggled, this, &DetailsPane::setShown);
    connect(m_show, &QAction::triggered, this, [this] { m_chosen = true; });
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
        m_pictures.setFirstKind(kindOrder(PictureKind::BoxArt).at(m_orderEntries.indexOf(entry)));
        m_details->reload();
    });
}

void DetailsPane::retranslate(const LanguageTexts &texts)
{
    // No title bar shows it; screen readers name the pane by it.
    setWindowTitle(texts.String177);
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
    const int classicWidth = m_classicWidth;
    const PictureKind first = firstKindFromSetting(ini.iniPicturesOrder);
    m_pictures.setFirstKind(first);
    if (!m_orderEntries.isEmpty())
        m_orderEntries.at(kindOrder(PictureKind::BoxArt).indexOf(first))->setChecked(true);
    const QString saved = ini.iniShowDetails.trimmed();
    // Never chosen: shown where the window already has the room for it.
    const bool shown = saved.isEmpty()
        ? m_window.width() >= classicWidth + m_details->minimumSizeHint().width()
              || ini.iniWindowMaximised.trimmed() == QLatin1String("1")
        : saved == QLatin1String("1");
    if (m_show)
        m_show->setChecked(shown);
    setShown(shown);
}

void DetailsPane::setShown(bool shown)
{
    if (m_show && m_show->isChecked() != shown)
        m_show->setChecked(shown); // comes back here
    if (shown == isShown())
        return;
    if (shown) {
        show();
        makeRoom();
    } else {
        hide();
        if (!maximised())
            m_window.setMinimumSize(m_classicWidth, m_classicHeight);
    }
}

bool DetailsPane::maximised() const
{
    return m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void DetailsPane::makeRoom()
{
    if (!isShown())
        return;
    // A maximised window has the screen; its normal size is looked at when it leaves that state.
    if (maximised())
        return;
    const int paneWidth = m_details->minimumSizeHint().width();
    // The menu bar and the pane, one above the other beside the list.
    const int needHeight = (m_window.menuWidget() ? m_window.menuWidget()->sizeHint().height() : 0)
        + m_details->minimumSizeHint().height();
    const QSize need(m_classicWidth + paneWidth, qMax(m_classicHeight, needHeight));
    m_window.setMinimumSize(need);
    if (m_window.width() >= need.width() && m_window.height() >= need.height())
        return;
    QSize size = m_window.size().expandedTo(need);
    // Never past the screen's edge: a window that had its place there keeps it.
    if (const QScreen *screen = m_window.screen())
        size = size.boundedTo(screen->availableGeometry().size()).expandedTo(m_window.size());
    m_window.resize(size);
}

bool DetailsPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange))
        makeRoom();
    return QDockWidget::eventFilter(watched, event);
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
    if (!asAtStart)
        writes.append({&IniSettings::iniShowDetails, shown});
    const int order = m_orderEntries.isEmpty() ? 0 : int(m_orderEntries.indexOf(m_order->checkedAction()));
    if (firstKindFromSetting(ini.iniPicturesOrder) != kindOrder(PictureKind::BoxArt).at(qMax(0, order)))
        writes.append({&IniSettings::iniPicturesOrder, QString::number(qMax(0, order))});
    return writes;
}
