#include "WindowPlacement.h"

#include "Shared.h"
#include "Twips.h"

#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace reports {

namespace {

enum : std::int16_t { Normal = 0, Minimized = 1, Maximized = 2 };

std::int16_t toSetting(int twips)
{
    return static_cast<std::int16_t>(std::clamp<int>(twips, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

} // namespace

void applyGeometry(QWidget& window, const WindowGeometry& geometry)
{
    window.resize(runtime::twipsToPixelsX(geometry.Width), runtime::twipsToPixelsY(geometry.Height));
    window.move(runtime::twipsToPixelsX(geometry.Left), runtime::twipsToPixelsY(geometry.Top));
    switch (geometry.WindowState) {
    case Minimized:
        window.setWindowState(Qt::WindowMinimized);
        break;
    case Maximized:
        window.setWindowState(Qt::WindowMaximized);
        break;
    default:
        window.setWindowState(Qt::WindowNoState);
        break;
    }
}

void storeGeometry(const QWidget& window, WindowGeometry& geometry)
{
    const Qt::WindowStates state = window.windowState();
    if (state & Qt::WindowMinimized) {
        geometry.WindowState = Minimized;
        return;
    }
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        geometry.WindowState = Maximized;
        return;
    }
    geometry.Height = toSetting(runtime::pixelsToTwipsY(window.height()));
    geometry.Width = toSetting(runtime::pixelsToTwipsX(window.width()));
    geometry.Top = toSetting(runtime::pixelsToTwipsY(window.pos().y()));
    geometry.Left = toSetting(runtime::pixelsToTwipsX(window.pos().x()));
    geometry.WindowState = Normal;
}

} // namespace reports
