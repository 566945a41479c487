#pragma once

#include <Qt>

class QKeyEvent;

namespace grid {

/// Key codes that the windows' key handlers compare with.
enum KeyCode : int {
    KeyBack = 8,
    KeyTab = 9,
    KeyReturn = 13,
    KeyEscape = 27,
    KeySpace = 32,
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyInsert = 45,
    KeyDelete = 46,
    KeySeparator = 108, // the keypad key that the windows also accept as Enter
};

/// Shift-state bits that come with a key code.
enum ShiftState : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

/// The key code of a key event: the desktop's virtual-key numbers (letters and digits as their upper-case
/// character codes, keypad digits 96 to 105, F1 112 on, keypad Enter 13 as on the desktop); 0 when unknown.
int keyCodeOf(const QKeyEvent& event);

/// The shift-state bits of keyboard modifiers.
int shiftStateOf(Qt::KeyboardModifiers modifiers);

/// The character code of a typed key (its text's first character); 0 when the key types nothing or is
/// held with Alt, Ctrl or Meta, since a chord is a command and never types (Shift and the keypad do).
int charCodeOf(const QKeyEvent& event);

} // namespace grid
