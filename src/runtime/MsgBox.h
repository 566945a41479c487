#pragma once

#include <QList>
#include <QString>

namespace runtime {

/// The button sets a message box can offer.
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

/// The icon shown beside a message.
enum class Icon { None, Critical, Question, Exclamation, Information };

/// The button the user pressed.
enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

/// The buttons of a set in their order; the first is the default button.
QList<Answer> answersOf(Buttons buttons);

/// The caption a message box shows: the given title, or the program title when it is empty.
QString effectiveTitle(const QString& title);

/// A short English name ("Yes", "Cancel") for test output and logs.
QString answerName(Answer answer);

} // namespace runtime
