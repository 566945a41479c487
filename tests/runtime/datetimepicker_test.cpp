/*
 * Types into a DateTimePicker through key and focus events and checks the value and text it ends
 * up with. Typed text is judged when the box loses focus: a readable date becomes the value, an
 * unreadable one gives way to the value from before. The tests also cover stepping with the arrow
 * keys, locales with another date order or other digits, and leaving the box without typing.
 */
#include "DateTimePicker.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using runtime::DateTimePicker;

namespace {

// UTC has no daylight saving, so no expected time can fall into a clock change.
const QDateTime start(QDate(2026, 12, 19), QTime(15, 45), Qt::UTC);

/// Replaces the picker's whole text by typing, then leaves the box as a Tab to the next control would.
void typeAndLeave(DateTimePicker& picker, const QString& typed)
{
    // Ctrl+A selects the whole text, so the first typed character replaces it. The focus event is
    // sent directly, which needs no second control to tab to.
    QTest::keyClick(&picker, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&picker, typed);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&picker, &out);
}

} // namespace

TEST(DateTimePicker, TakesExactlyWhatIsTyped)
{
    struct Case {
        const char* format;
        const char* typed;
        QDateTime value;
        const char* shown;
    };
    // A lone A or P stands for AM or PM, lower case is accepted, and two-digit years fall in
    // either century: 01 gives 2001, 99 gives 1999. A month and year alone give the first day of
    // that month.
    const Case cases[] = {
        {"M/d/yy h:mm AP", "1/9/22 6:00 AM", {QDate(2022, 1, 9), QTime(6, 0), Qt::UTC}, "1/9/22 6:00 AM"},
        {"M/d/yy h:mm AP", "1/9/22 6:00 A", {QDate(2022, 1, 9), QTime(6, 0), Qt::UTC}, "1/9/22 6:00 AM"},
        {"M/d/yy h:mm AP", "11/30/01 12:05 pm", {QDate(2001, 11, 30), QTime(12, 5), Qt::UTC}, "11/30/01 12:05 PM"},
        {"M/d/yy h:mm AP", "1/9/22 12:00 AM", {QDate(2022, 1, 9), QTime(0, 0), Qt::UTC}, "1/9/22 12:00 AM"},
        {"M/d/yy h:mm AP", "7/4/99 9:30 P", {QDate(1999, 7, 4), QTime(21, 30), Qt::UTC}, "7/4/99 9:30 PM"},
        // No date: the box goes back to the value it had.
        {"M/d/yy h:mm AP", "13/9/22 6:00 AM", start, "12/19/26 3:45 PM"},
        {"M/d/yy h:mm AP", "1/9", start, "12/19/26 3:45 PM"},
        {"MMM dd, yyyy", "Jan 09, 2022", {QDate(2022, 1, 9), QTime(0, 0), Qt::UTC}, "Jan 09, 2022"},
        {"MMM dd, yyyy", "mar 5, 2002", {QDate(2002, 3, 5), QTime(0, 0), Qt::UTC}, "Mar 05, 2002"},
        {"MMM, yyyy", "Mar, 2002", {QDate(2002, 3, 1), QTime(0, 0), Qt::UTC}, "Mar, 2002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " / " + c.typed);
        DateTimePicker picker(QString::fromLatin1(c.format));
        picker.setDateTime(start);
        typeAndLeave(picker, QString::fromLatin1(c.typed));
        // Formats without an hour cannot express a time, so only the date is compared there.
        if (picker.displayFormat().contains(u'h'))
            EXPECT_EQ(picker.dateTime(), c.value);
        else
            EXPECT_EQ(picker.date(), c.value == start ? start.date() : c.value.date());
        EXPECT_EQ(picker.text(), QString::fromLatin1(c.shown));
    }
}

TEST(DateTimePicker, ArrowKeysStillStepThePartUnderTheCaret)
{
    DateTimePicker picker(QStringLiteral("M/d/yy h:mm AP"));
    picker.setDateTime(start);
    picker.findChild<QLineEdit*>()->setCursorPosition(4); // in the day, "12/1|9/26"
    QTest::keyClick(&picker, Qt::Key_Down);
    // Only the day moves, from 19 to 18; month, year and time stay.
    EXPECT_EQ(picker.dateTime(), QDateTime(QDate(2026, 12, 18), QTime(15, 45), Qt::UTC));
}

TEST(DateTimePicker, ReadsInTheOrderOfItsFormatWhateverTheLocale)
{
    const QLocale before;
    // German dates put the day first, so reading 1/9/22 by the locale would give 1 September
    // instead of 9 January. The default is set before the picker is built and restored once it is
    // gone, or later tests would run in German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        DateTimePicker picker(QStringLiteral("M/d/yy h:mm AP"));
        picker.setDateTime(start);
        typeAndLeave(picker, QStringLiteral("1/9/22 6:00 PM"));
        EXPECT_EQ(picker.dateTime(), QDateTime(QDate(2022, 1, 9), QTime(18, 0), Qt::UTC));
    }
    QLocale::setDefault(before);
}

// Where the locale writes its own digits, the box shows them and the user types them.
TEST(DateTimePicker, TakesTheLocalesOwnDigits)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    {
        const QDateTime typed(QDate(2022, 1, 9), QTime(18, 0), Qt::UTC);
        DateTimePicker picker(QStringLiteral("M/d/yy h:mm AP"));
        picker.setDateTime(typed);
        // The picker itself supplies the text to type, so the test needs no Arabic literal.
        // Resetting to start afterwards ensures that the final value can only come from the typed
        // characters.
        const QString text = picker.text();
        picker.setDateTime(start);
        QTest::keyClick(&picker, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text) {
            // The event carries the character as its text under an unknown key, because a locale's
            // own digit has no key code to name.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&picker, &press);
        }
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&picker, &out);
        EXPECT_EQ(picker.dateTime(), typed) << text.toStdString();
    }
    QLocale::setDefault(before);
}

TEST(DateTimePicker, KeepsAValueItsTextCannotShowWhenNothingIsTyped)
{
    // The text shows no seconds and only two digits of the year: reading it back would move the value.
    const QDateTime values[] = {
        {QDate(2002, 3, 5), QTime(9, 0, 30), Qt::UTC},
        {QDate(1925, 6, 1), QTime(12, 0), Qt::UTC},
    };
    for (const QDateTime& value : values) {
        SCOPED_TRACE(value.toString(Qt::ISODate).toStdString());
        DateTimePicker picker(QStringLiteral("M/d/yy h:mm AP"));
        picker.setDateTime(value);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&picker, &in);
        // Return and the loss of focus are both moments when the box could read its text back;
        // 9:00:30 would then lose its 30 seconds.
        QTest::keyClick(&picker, Qt::Key_Return);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&picker, &out);
        EXPECT_EQ(picker.dateTime(), value);
    }
}
