#pragma once

namespace grid {
class Grid;
}

namespace reports {

/// Replaces the clipboard's content with the grid's selected cells as plain text: a tab between the
/// cells of a row, a carriage return between rows.
void copyGridSelection(const grid::Grid& grid);

} // namespace reports
