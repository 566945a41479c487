/*
 * Passes the clipboard's text on unaltered; the grid splits it into cells.
 */
#include "GridPaste.h"

#include "Grid.h"
#include "Runtime.h"

namespace grid {

void pasteClipboard(Grid& grid) { grid.setClip(runtime::rt().clipboardText()); }

} // namespace grid
