#pragma once

struct WindowGeometry;
class QWidget;

namespace reports {

/// Sets the window's size, then its position, then its state (0 normal, 1 minimized, 2 maximized)
/// from the remembered geometry; sizes are the window's own, the position is that of its frame.
void applyGeometry(QWidget& window, const WindowGeometry& geometry);

/// Remembers the window's state, and its size and position only when the state is normal, so that a
/// window closed maximized or minimized opens next time at its last normal place. Whole twips, held
/// to the range the settings can store.
void storeGeometry(const QWidget& window, WindowGeometry& geometry);

} // namespace reports
