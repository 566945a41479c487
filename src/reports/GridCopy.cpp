/*
 * Empties the clipboard, then puts the grid's selected text on it.
 */
#include "GridCopy.h"

#include "Grid.h"
#include "Runtime.h"

namespace reports {

void copyGridSelection(const grid::Grid& grid)
{
    runtime::rt().clearClipboard();
    runtime::rt().setClipboardText(grid.clip());
}

} // namespace reports
