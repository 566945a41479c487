/*
 * Checks which button Enter and Esc press in a dialog prepared by setDialogKeys. A small window
 * records the text of each clicked button, so a test sets the keys, shows the dialog, focuses a
 * control, sends one key and compares the record. Sending the key to the focused widget lets it
 * travel through the dialog's normal key handling.
 */
#include "DialogKeys.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// A window with a text box and three buttons; each press is written down.
struct Window {
    QDialog dialog;
    QLineEdit* box = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    QPushButton* other = new QPushButton(QStringLiteral("Other"), &dialog);
    QStringList pressed;

    Window()
    {
        for (QPushButton* b : {ok, cancel, other})
            QObject::connect(b, &QPushButton::clicked, [this, b] { pressed << b->text(); });
        box->move(0, 0);
        ok->move(0, 30);
        cancel->move(80, 30);
        other->move(160, 30);
    }
};

} // namespace

TEST(DialogKeys, EnterPressesTheFocusedButtonElseTheDefault)
{
    struct Case {
        const char* name;
        bool withDefault;
        const char* focus; ///< "box" or a button's text
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList pressed;
    };
    // A focused button wins over the default, and a button that is both is pressed once, not
    // twice. Ctrl with Return counts as a different key and presses nothing.
    const Case cases[] = {
        {"BoxTakesTheDefault", true, "box", Qt::Key_Return, Qt::NoModifier, {"OK"}},
        {"KeypadEnterToo", true, "box", Qt::Key_Enter, Qt::KeypadModifier, {"OK"}},
        {"FocusedCancelNotTheDefault", true, "Cancel", Qt::Key_Return, Qt::NoModifier, {"Cancel"}},
        {"FocusedDefaultOnce", true, "OK", Qt::Key_Return, Qt::NoModifier, {"OK"}},
        {"NoDefaultNothing", false, "box", Qt::Key_Return, Qt::NoModifier, {}},
        {"NoDefaultFocusedButton", false, "OK", Qt::Key_Return, Qt::NoModifier, {"OK"}},
        {"ChordIsNoEnter", true, "box", Qt::Key_Return, Qt::ControlModifier, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        runtime::setDialogKeys(w.dialog, c.withDefault ? w.ok : nullptr);
        w.dialog.show();
        // "box" matches no button text, so the focus target stays the text box.
        QWidget* focus = w.box;
        for (QPushButton* b : {w.ok, w.cancel, w.other})
            if (b->text() == QLatin1String(c.focus))
                focus = b;
        focus->setFocus();
        // Tabbing through the buttons first must not leave one of them the default.
        w.other->setFocus();
        focus->setFocus();
        QTest::keyClick(focus, c.key, c.modifiers);
        EXPECT_EQ(w.pressed, c.pressed);
        // QDialog normally turns a focused auto-default button into the default, so this shows
        // that the chosen default, or its absence, survives the tabbing.
        EXPECT_EQ(w.ok->isDefault(), c.withDefault);
        EXPECT_FALSE(w.other->isDefault());
        EXPECT_TRUE(w.dialog.isVisible());
    }
}

TEST(DialogKeys, EscPressesTheCancelButtonOnlyWhereThereIsOne)
{
    for (const bool withCancel : {true, false}) {
        SCOPED_TRACE(withCancel);
        Window w;
        // Connected in both rounds, so that only the cancel argument differs. Without it Esc must
        // do nothing, although a plain QDialog would close.
        QObject::connect(w.cancel, &QPushButton::clicked, &w.dialog, &QDialog::reject);
        runtime::setDialogKeys(w.dialog, w.ok, withCancel ? w.cancel : nullptr);
        w.dialog.show();
        w.box->setFocus();
        QTest::keyClick(w.box, Qt::Key_Escape);
        EXPECT_EQ(w.pressed, withCancel ? QStringList{"Cancel"} : QStringList{});
        EXPECT_EQ(w.dialog.isVisible(), !withCancel);
    }
}
