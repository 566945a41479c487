#pragma once

class QDialog;
class QWidget;

namespace reports {

/// The area below a report window's menu bar in which its controls are placed in twips. A fixed area
/// also fixes the window's size, so that the user cannot resize it.
QWidget* addClientArea(QDialog& window, int widthTwips, int heightTwips, bool fixed);

} // namespace reports
