#pragma once

struct WindowGeometry;
class QWidget;

namespace reports {

/// Puts a window at a remembered place: its outer height, width, top and left in twips, then its state.
void applyWindowGeometry(QWidget& window, const WindowGeometry& geometry);

/// Remembers a window's place. Size and position are taken only while the window is in its normal
/// state (a maximized or minimized window keeps its last normal place), rounded to whole twips and held
/// within the 16-bit range of the fields; the state is taken always.
void storeWindowGeometry(const QWidget& window, WindowGeometry& geometry);

/// The window's outer width and height (frame included), twips.
int outerWidthTwips(const QWidget& window);
int outerHeightTwips(const QWidget& window);

} // namespace reports
