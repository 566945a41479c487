#include "WindowPlacement.h"

#include "Shared.h"
#include "Twips.h"

#include <QWidget>

#include <algorithm>
#include <limits>

namespace reports {

namespace {

std::int16_t field(int twips)
{
    return static_cast<std::int16_t>(
        std::clamp<int>(twips, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

} // namespace

int outerWidthTwips(const QWidget& window) { return runtime::pixelsToTwipsX(window.frameGeometry().width()); }

int outerHeightTwips(const QWidget& window) { return runtime::pixelsToTwipsY(window.frameGeometry().height()); }

void applyWindowGeometry(QWidget& window, const WindowGeometry& geometry)
{
    // The remembered size is the outer one; the frame's share is known only once the window has one.
    const int frameWidth = window.frameGeometry().width() - window.width();
    const int frameHeight = window.frameGeometry().height() - window.height();
    const int height = runtime::twipsToPixelsY(geometry.Height) - frameHeight;
    const int width = runtime::twipsToPixelsX(geometry.Width) - frameWidth;
    window.resize(std::max(1, width), std::max(1, height));
    window.move(runtime::twipsToPixelsX(geometry.Left), runtime::twipsToPixelsY(geometry.Top));
    switch (geometry.WindowState) {
    case 1:
        window.setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        window.setWindowState(Qt::WindowMaximized);
        break;
    default:
        window.setWindowState(Qt::WindowNoState);
        break;
    }
}

void storeWindowGeometry(const QWidget& window, WindowGeometry& geometry)
{
    const Qt::WindowStates state = window.windowState();
    if (state & Qt::WindowMinimized) {
        geometry.WindowState = 1;
        return;
    }
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        geometry.WindowState = 2;
        return;
    }
    geometry.WindowState = 0;
    const QRect frame = window.frameGeometry();
    geometry.Height = field(runtime::pixelsToTwipsY(frame.height()));
    geometry.Width = field(runtime::pixelsToTwipsX(frame.width()));
    geometry.Top = field(runtime::pixelsToTwipsY(frame.top()));
    geometry.Left = field(runtime::pixelsToTwipsX(frame.left()));
}

} // namespace reports
