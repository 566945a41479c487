/*
 * Converts between a window's pixel geometry and its remembered twips, and works out the client
 * area left under a menu bar. Applying and storing both use the client rectangle, without the
 * frame, so a place survives the round trip apart from rounding and clamping.
 */
#include "WindowPlacement.h"

#include "Shared.h"
#include "Twips.h"

#include <QMenuBar>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace reports {

namespace {

// Clamps before narrowing, since a plain cast would wrap: 40000 twips is stored as 32767, not as a
// negative number.
std::int16_t field(int twips)
{
    return static_cast<std::int16_t>(
        std::clamp<int>(twips, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

} // namespace

int outerWidthTwips(const QWidget& window) { return runtime::pixelsToTwipsX(window.frameGeometry().width()); }

int outerHeightTwips(const QWidget& window) { return runtime::pixelsToTwipsY(window.frameGeometry().height()); }

QRect clientAreaUnderMenuBar(const QWidget& window, const QMenuBar& menuBar)
{
    // As the window's layout places its menu bar: the height for the width, else the size hint.
    int barHeight = 0;
    // isHidden() is true only for a bar hidden explicitly; isVisible() would also be false for a
    // bar whose window is not shown yet.
    if (!menuBar.isHidden()) {
        const int width = std::max(window.width(), menuBar.minimumWidth());
        barHeight = menuBar.heightForWidth(width);
        // A negative height means that the bar has no height-for-width rule.
        if (barHeight < 0)
            barHeight = menuBar.sizeHint().height();
        barHeight = std::clamp(barHeight, menuBar.minimumHeight(), menuBar.maximumHeight());
    }
    return QRect(0, barHeight, window.width(), std::max(0, window.height() - barHeight));
}

void applyWindowGeometry(QWidget& window, const WindowGeometry& geometry)
{
    // The normal geometry goes in before the state, so a maximized or minimized window has a place
    // to return to. A stored size of zero still gives one pixel.
    window.setGeometry(runtime::twipsToPixelsX(geometry.Left), runtime::twipsToPixelsY(geometry.Top),
                       std::max(1, runtime::twipsToPixelsX(geometry.Width)),
                       std::max(1, runtime::twipsToPixelsY(geometry.Height)));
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
    // Tested first because a window minimized while maximized carries both flags; it is stored as
    // 1.
    if (state & Qt::WindowMinimized) {
        geometry.WindowState = 1;
        return;
    }
    // Full screen has no value of its own and comes back as maximized.
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        geometry.WindowState = 2;
        return;
    }
    geometry.WindowState = 0;
    const QRect client = window.geometry();
    geometry.Height = field(runtime::pixelsToTwipsY(client.height()));
    geometry.Width = field(runtime::pixelsToTwipsX(client.width()));
    geometry.Top = field(runtime::pixelsToTwipsY(client.top()));
    geometry.Left = field(runtime::pixelsToTwipsX(client.left()));
}

} // namespace reports
