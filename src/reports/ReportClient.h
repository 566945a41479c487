#pragma once

class QDialog;
class QWidget;

namespace reports {

/// The area below a report window's menu bar in which its controls are placed in twips. A fixed window
/// gets a client area of the given size and cannot be resized; a sizable one's area follows the window.
QWidget* addClientArea(QDialog& window, int widthTwips, int heightTwips, bool fixed);

} // namespace reports
