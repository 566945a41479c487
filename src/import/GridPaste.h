#pragma once

namespace grid {

class Grid;

/// Fills the grid's selected block with the clipboard's text, as Grid::setClip does: every form of line
/// end (CR LF, LF, CR) ends a row, so text from any program keeps its rows apart.
void pasteClipboard(Grid& grid);

} // namespace grid
