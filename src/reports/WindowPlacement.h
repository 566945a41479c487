#pragma once

#include <QRect>

struct WindowGeometry;
class QMenuBar;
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

/// What a report window's outer size held beyond its client area under the menu bar on the platform
/// that its sizing rules were made for (frame, title bar and menu bar), twips: the rules' allowances
/// less these are what they leave of the client area.
inline constexpr int FirstPlatformFrameWidth = 125;
inline constexpr int FirstPlatformFrameHeight = 685;

/// The part of the window's client area below its menu bar, in the window's pixels: the menu bar
/// takes the height its layout gives it at the window's present width, also before the window was
/// first laid out or shown.
QRect clientAreaUnderMenuBar(const QWidget& window, const QMenuBar& menuBar);

} // namespace reports
