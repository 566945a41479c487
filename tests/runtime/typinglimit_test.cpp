/*
 * Runs the same typing and pasting cases against a single-line and a multi-line edit box. boxes()
 * wraps each widget class in a table of functions, and limited() makes the widget and puts the
 * limit on it. The limit binds what the user enters, not what the program sets.
 */
#include "TypingLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

/// One kind of box, reached the same way in every case.
struct Box {
    const char* name;
    std::function<QWidget*()> make;
    std::function<void(QWidget*, const QString&)> set;
    std::function<QString(QWidget*)> text;
    std::function<void(QWidget*, const QString&)> paste; ///< an undoable insertion at the cursor
};

std::vector<Box> boxes()
{
    return {
        {"LineEdit", [] { return new QLineEdit; },
         [](QWidget* w, const QString& t) { static_cast<QLineEdit*>(w)->setText(t); },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); },
         [](QWidget* w, const QString& t) { static_cast<QLineEdit*>(w)->insert(t); }},
        {"PlainTextEdit", [] { return new QPlainTextEdit; },
         [](QWidget* w, const QString& t) { static_cast<QPlainTextEdit*>(w)->setPlainText(t); },
         [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); },
         [](QWidget* w, const QString& t) { static_cast<QPlainTextEdit*>(w)->insertPlainText(t); }},
    };
}

// The widget has no parent, so the returned pointer is its only owner.
std::unique_ptr<QWidget> limited(const Box& box, int limit)
{
    std::unique_ptr<QWidget> w(box.make());
    if (auto* line = qobject_cast<QLineEdit*>(w.get()))
        runtime::limitTyping(*line, limit);
    else
        runtime::limitTyping(*static_cast<QPlainTextEdit*>(w.get()), limit);
    return w;
}

} // namespace

TEST(TypingLimit, TypingAndPastingStopAtTheLimit)
{
    for (const Box& box : boxes()) {
        SCOPED_TRACE(box.name);
        auto w = limited(box, 5);
        QTest::keyClicks(w.get(), QStringLiteral("abcdefg"));
        EXPECT_EQ(box.text(w.get()), QStringLiteral("abcde"));
        QTest::keyClick(w.get(), Qt::Key_Backspace);
        QTest::keyClick(w.get(), Qt::Key_Backspace);
        // Two backspaces leave "abc", so there is room for two more characters: the paste is cut
        // to "XY", not refused as a whole.
        box.paste(w.get(), QStringLiteral("XYZ"));
        EXPECT_EQ(box.text(w.get()), QStringLiteral("abcXY"));
    }
}

TEST(TypingLimit, AStoredTextLongerThanTheLimitStaysWholeAndOnlyShrinks)
{
    for (const Box& box : boxes()) {
        SCOPED_TRACE(box.name);
        auto w = limited(box, 5);
        const QString stored = QStringLiteral("0123456789");
        box.set(w.get(), stored);
        EXPECT_EQ(box.text(w.get()), stored);
        // setPlainText leaves the cursor at the start, where Backspace would delete nothing; End
        // brings both kinds of box to the same position.
        QTest::keyClick(w.get(), Qt::Key_End);
        QTest::keyClicks(w.get(), QStringLiteral("x"));
        EXPECT_EQ(box.text(w.get()), stored);
        // Ten characters become nine, still above the limit of five, so the next "x" is refused
        // too.
        QTest::keyClick(w.get(), Qt::Key_Backspace);
        QTest::keyClicks(w.get(), QStringLiteral("x"));
        EXPECT_EQ(box.text(w.get()), QStringLiteral("012345678"));
        // Put in by the program again, a longer text is still kept whole.
        box.set(w.get(), stored + stored);
        EXPECT_EQ(box.text(w.get()), stored + stored);
    }
}
