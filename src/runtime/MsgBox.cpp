/*
 * Holds the fixed choices behind message boxes: the answers each button set offers, their names,
 * and the caption that stands in for an empty one.
 */
#include "MsgBox.h"

#include "AppInfo.h"

namespace runtime {

// The order matters to QtRuntime::msgBox: it makes the first answer the default and, when no
// button matches and the set has no Cancel, returns the last, so YesNo then gives No.
QList<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK: return {Answer::Ok};
    case Buttons::OKCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    // Reached only by a value outside the enumeration; the list must not be empty, as msgBox takes
    // its first().
    return {Answer::Ok};
}

QString effectiveTitle(const QString& title)
{
    return title.isEmpty() ? appInfo().title : title;
}

QString answerName(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QStringLiteral("Ok");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Abort: return QStringLiteral("Abort");
    case Answer::Retry: return QStringLiteral("Retry");
    case Answer::Ignore: return QStringLiteral("Ignore");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    }
    return {};
}

} // namespace runtime
