#pragma once

class QLabel;
class QWidget;

namespace grid {
class Grid;
}

namespace reports {

/// The value grid of a report window, named "MSFlexGrid1". A text wider than its column loses its left
/// part behind an ellipsis, so a cut number never passes for a smaller one.
grid::Grid* reportGrid(QWidget* parent);

/// A bold title label of a report window. Station texts show as typed, never taken for markup; a text
/// too long for the label ends in an ellipsis and shows whole as the tool tip.
QLabel* reportTitle(QWidget* parent, const char* name);

} // namespace reports
