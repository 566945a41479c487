#pragma once

class QLineEdit;
class QPlainTextEdit;

namespace runtime {

/// Lets the user type or paste at most `limit` characters into the box. A longer text that the program
/// puts there (a stored value) is shown and kept whole: the user may shorten it but never lengthen it.
/// What does not fit is dropped from the end of what was typed or pasted.
void limitTyping(QLineEdit& box, int limit);
void limitTyping(QPlainTextEdit& box, int limit);

} // namespace runtime
