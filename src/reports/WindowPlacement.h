#pragma once

struct WindowGeometry;
class QWidget;

namespace reports {

/// Puts a window at a remembered place: the height, width, top and left of its client area in twips,
/// then its state. The client area is what is placed and stored because the frame is the window
/// manager's and unknown until the window is shown: storing a frame that was never applied would make
/// the window grow and creep from one opening to the next.
void applyWindowGeometry(QWidget& window, const WindowGeometry& geometry);

/// Remembers a window's place. Size and position are taken only while the window is in its normal
/// state (a maximized or minimized window keeps its last normal place), rounded to whole twips and held
/// within the 16-bit range of the fields; the state is taken always.
void storeWindowGeometry(const QWidget& window, WindowGeometry& geometry);

/// The window's outer width and height (frame included), twips.
int outerWidthTwips(const QWidget& window);
int outerHeightTwips(const QWidget& window);

} // namespace reports
