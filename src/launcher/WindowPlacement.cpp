/*
 * Restores the launcher window's size, position and maximised state from the ini settings and
 * gives the writes that store them again. A saved position goes through onScreen against the
 * screens' available areas now: it is kept when some screen holds it and is at least its size, and
 * otherwise it is shrunk to a screen and clamped inside it.
 */
#include "launcher/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace {

std::optional<int> number(const QString &text)
{
    bool ok = false;
    // Surrounding spaces are ignored; empty or unreadable text gives nothing, so that value stays
    // as the window has it.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QList<QRect> availableScreens()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

// On a screen means at least 100 by 50 pixels of the window lie on it (less for a smaller window)
// and its top edge is within the screen.
bool holdsOn(const QRect &window, const QRect &screen)
{
    const QRect common = window.intersected(screen);
    return common.width() >= std::min(100, window.width()) && common.height() >= std::min(50, window.height())
           && window.top() >= screen.top() && window.top() <= screen.bottom();
}

} // namespace

QRect onScreen(const QRect &saved, const QList<QRect> &screens)
{
    // No screens known: the placement is kept as saved.
    if (screens.isEmpty())
        return saved;
    const QRect *target = nullptr;
    for (const QRect &screen : screens) {
        if (holdsOn(saved, screen)) {
            target = &screen;
            break;
        }
    }
    // The first screen that holds the window keeps it unmoved when that screen is at least as wide
    // and as high.
    if (target && target->size().expandedTo(saved.size()) == target->size())
        return saved;
    // No screen holds it: the screen sharing the most area with it, or the first screen when none
    // overlaps.
    if (!target) {
        target = &screens.first();
        qint64 most = 0;
        for (const QRect &screen : screens) {
            const QRect common = saved.intersected(screen);
            const qint64 area = qint64(common.width()) * common.height();
            if (area > most) {
                most = area;
                target = &screen;
            }
        }
    }
    // Example: at 1900,100, 800 by 600, on a screen 0,0 1920 by 1080, the size stays and the left
    // is clamped into 0..1120, giving 1120,100; right() and bottom() are inclusive, hence the +1.
    QRect moved(saved.topLeft(), saved.size().boundedTo(target->size()));
    moved.moveLeft(std::clamp(moved.left(), target->left(), target->right() + 1 - moved.width()));
    moved.moveTop(std::clamp(moved.top(), target->top(), target->bottom() + 1 - moved.height()));
    return moved;
}

void restoreWindowPlacement(QWidget &window, const IniSettings &ini)
{
    const auto width = number(ini.iniWindowWidth);
    const auto height = number(ini.iniWindowHeight);
    // The saved size never goes below the window's minimum size.
    if (width && height)
        window.resize(QSize(*width, *height).expandedTo(window.minimumSize()));
    const auto left = number(ini.iniWindowLeft);
    const auto top = number(ini.iniWindowTop);
    if (left && top) {
        const QRect placed = onScreen(QRect(QPoint(*left, *top), window.size()), availableScreens());
        // onScreen may have shrunk the size below the minimum; it is widened again.
        window.setGeometry(QRect(placed.topLeft(), placed.size().expandedTo(window.minimumSize())));
    }
    // Only "1", spaces aside, maximises.
    if (ini.iniWindowMaximised.trimmed() == QLatin1String("1"))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

QList<SettingWrite> windowPlacementWrites(const QWidget &window)
{
    // A hidden window gives no writes, so the stored placement stays.
    if (!window.isVisible())
        return {};
    // The normal geometry, not the maximised one, so a maximised window stores the size it returns
    // to along with the flag.
    const QRect normal = window.normalGeometry();
    const bool maximised = window.windowState() & Qt::WindowMaximized;
    return {
        {&IniSettings::iniWindowLeft, QString::number(normal.left())},
        {&IniSettings::iniWindowTop, QString::number(normal.top())},
        {&IniSettings::iniWindowWidth, QString::number(normal.width())},
        {&IniSettings::iniWindowHeight, QString::number(normal.height())},
        {&IniSettings::iniWindowMaximised, maximised ? QStringLiteral("1") : QStringLiteral("0")},
    };
}
