#pragma once

class QDialog;
class QPushButton;

namespace runtime {

/// Gives a window the Enter and Esc keys of its layout, the same way in every window. Enter presses the
/// button that has the focus; with the focus elsewhere it presses `defaultButton`, where the window has
/// one, and otherwise does nothing. Esc presses `cancelButton`, where the window has one, and otherwise
/// does nothing: it never closes a window by itself. A control that uses a key itself (an open cell
/// editor) keeps it. Call once the window's buttons are made.
void setDialogKeys(QDialog& window, QPushButton* defaultButton = nullptr, QPushButton* cancelButton = nullptr);

} // namespace runtime
