/*
 * Translates Qt key events into the grid's numeric key codes, shift masks and character codes. The
 * three functions are independent and keep no state; 0 means no code, no modifier or no character.
 */
#include "KeyCode.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace grid {

namespace {

// Qt names a key by the character it gives, so both characters of one key, such as semicolon and
// colon, share a code. The array's size must match the entries: unfilled places would become pairs
// of zeros.
constexpr std::array<std::pair<int, int>, 41> namedKeys{{
    {Qt::Key_Backspace, KeyBack},     {Qt::Key_Tab, KeyTab},         {Qt::Key_Backtab, KeyTab},
    {Qt::Key_Return, KeyReturn},      {Qt::Key_Enter, KeyReturn},    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},            {Qt::Key_Alt, 18},             {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},           {Qt::Key_Escape, KeyEscape},   {Qt::Key_Space, KeySpace},
    {Qt::Key_PageUp, KeyPageUp},      {Qt::Key_PageDown, KeyPageDown}, {Qt::Key_End, KeyEnd},
    {Qt::Key_Home, KeyHome},          {Qt::Key_Left, KeyLeft},       {Qt::Key_Up, KeyUp},
    {Qt::Key_Right, KeyRight},        {Qt::Key_Down, KeyDown},       {Qt::Key_Print, 44},
    {Qt::Key_Insert, KeyInsert},      {Qt::Key_Delete, KeyDelete},   {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},        {Qt::Key_Semicolon, 186},      {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},             {Qt::Key_Plus, 187},           {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},              {Qt::Key_Minus, 189},          {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},            {Qt::Key_Greater, 190},        {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},          {Qt::Key_QuoteLeft, 192},      {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220},         {Qt::Key_BracketRight, 221},
}};

// Keys of the numeric keypad have codes of their own.
int keypadCode(int key)
{
    // Keypad 5 gives 96 + 5 = 101, while the 5 of the main block keeps Qt's own number.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    // Keypad keys without a code here, such as Enter, fall through to the general lookup in
    // keyCodeOf.
    default: return 0;
    }
}

} // namespace

int keyCodeOf(const QKeyEvent& event)
{
    const int key = event.key();
    // The keypad goes first, as its digits carry the same Qt key numbers as the main ones and
    // would otherwise be caught by the range test below.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int code = keypadCode(key))
            return code;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // Qt numbers these keys by their upper-case characters, as the desktop does
    // F1 to F24 are consecutive in Qt, so F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    if (key == Qt::Key_Apostrophe || key == Qt::Key_QuoteDbl)
        return 222;
    for (const auto& [qtKey, code] : namedKeys) {
        if (qtKey == key)
            return code;
    }
    return 0;
}

int shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    // Each modifier adds its own mask; others, such as Meta, are left out.
    return (modifiers & Qt::ShiftModifier ? ShiftMask : 0) | (modifiers & Qt::ControlModifier ? CtrlMask : 0)
           | (modifiers & Qt::AltModifier ? AltMask : 0);
}

int charCodeOf(const QKeyEvent& event)
{
    // Alt+letter still carries the letter as its text on X11.
    if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return 0;
    const QString text = event.text();
    // Only the first UTF-16 unit is returned; keys that produce no text give 0.
    return text.isEmpty() ? 0 : text.front().unicode();
}

} // namespace grid
