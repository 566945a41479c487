#include "DateTimePicker.h"

#include "DateReading.h"
#include "DayNumber.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace runtime {

namespace {

// Keys that edit the text as in a plain text box.
bool editsText(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete)
        return true;
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !event.text().isEmpty() && event.text().at(0).isPrint() && !(event.modifiers() & chord);
}

using Keys = std::array<Qt::Key, 4>;
constexpr Keys caretKeys{Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
constexpr Keys stepKeys{Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};

bool isOneOf(const QKeyEvent& event, const Keys& keys) { return std::ranges::find(keys, event.key()) != keys.end(); }

} // namespace

DateTimePicker::DateTimePicker(const QString& displayFormat, QWidget* parent) : QDateTimeEdit(parent)
{
    setDisplayFormat(displayFormat);
    setCalendarPopup(true);
    // Day numbers are clock times without a zone: a local zone would move or refuse the times
    // that a change to daylight-saving time skips.
    setTimeSpec(Qt::UTC);
}

QValidator::State DateTimePicker::validate(QString& input, int& /*pos*/) const
{
    // Anything may stand in the box while it is typed; only a whole date is taken as the value.
    return text::toDateInFormat(input, displayFormat()) ? QValidator::Acceptable : QValidator::Intermediate;
}

void DateTimePicker::fixup(QString& input) const
{
    if (!text::toDateInFormat(input, displayFormat()))
        input = textFromDateTime(dateTime());
}

QDateTime DateTimePicker::dateTimeFromText(const QString& text) const
{
    // The text shows neither seconds nor, with "yy", the century: read back untyped, it would move them.
    if (text == textFromDateTime(dateTime()))
        return dateTime();
    const std::optional<double> day = text::toDateInFormat(text, displayFormat());
    if (!day)
        return dateTime();
    QDateTime value = text::toDateTime(*day);
    value.setTimeSpec(timeSpec());
    return value;
}

bool DateTimePicker::typedSinceTaken() const { return text() != textFromDateTime(dateTime()); }

void DateTimePicker::keyPressEvent(QKeyEvent* event)
{
    if (editsText(*event) || (isOneOf(*event, caretKeys) && typedSinceTaken())) {
        // The date box reads each part as it is typed and puts the last value back whenever the caret
        // enters another part, which turns a whole typed date into another one: here the text is typed
        // as in a plain box and read whole when the box is left or Enter is pressed.
        const QSignalBlocker quiet(lineEdit());
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    if (isOneOf(*event, stepKeys) && typedSinceTaken())
        interpretText();
    QDateTimeEdit::keyPressEvent(event);
}

void DateTimePicker::focusOutEvent(QFocusEvent* event)
{
    interpretText();
    QDateTimeEdit::focusOutEvent(event);
}

void DateTimePicker::focusInEvent(QFocusEvent* event)
{
    QDateTimeEdit::focusInEvent(event);
    // Coming in by the keyboard, typing replaces the whole text rather than one part of it.
    if (event->reason() != Qt::MouseFocusReason)
        lineEdit()->selectAll();
}

} // namespace runtime
