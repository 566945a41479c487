/*
 * Drives the rating equation window through its own handlers and checks what reaches ConversionEq.
 * A test usually stores some ratings, opens the window on a date, fills the boxes, clicks OK or
 * Cancel, and then compares the dialog result, the cancelled flag, the messages and the stored
 * headers. Messages are caught by the scripted runtime, so no box waits for a user.
 */
#include "RatingFixture.h"

#include "TestEnvironment.h"
#include "frmConversionEq.h"
#include "frmRating.h"

#include "Grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using rating::frmConversionEq;

// Holds the window under test together with the helpers that open and fill it. window() has to run
// before enter() or any use of `w`, which is empty until then.
class EquationEditor : public RatingFixture {
protected:
    // The date is put into `shared` first because the window takes the rating to edit from there.
    // A second call replaces the earlier window, so references to that one must no longer be used.
    frmConversionEq& window(double ratingDate = NewRatingDate)
    {
        shared.RatingDate = ratingDate;
        w = std::make_unique<frmConversionEq>(shared);
        w->Form_Load();
        return *w;
    }
    // Fills all five boxes, so a notes argument left out clears the notes as well.
    void enter(const QString& date, const QString& c, const QString& a, const QString& r, const QString& notes = {})
    {
        w->tbDate->setText(date);
        w->tbC->setText(c);
        w->tbA->setText(a);
        w->tbR->setText(r);
        w->tbNotes->setText(notes);
    }
    // Gives an empty string when nothing was reported, so a comparison fails cleanly instead of
    // reading past an empty list.
    QString lastMessage() const { return script.messages().empty() ? QString() : script.messages().back().text; }

    std::unique_ptr<frmConversionEq> w;
};

TEST_F(EquationEditor, ChecksTheDateThenC)
{
    struct Case {
        const char* date;
        const char* c;
        const char* message;
    };
    // The first case has both boxes empty and must complain about the date, which proves the order
    // of the checks. June has 30 days, so 6/31 is refused although it has the form of a date.
    // "2.5x" shows that C must be a number as a whole.
    for (const Case k : {Case{"", "", "Not a valid Date."}, Case{"6/31/2002", "2.5", "Not a valid Date."},
                         Case{"6/1/2002", "", "C must be numeric."}, Case{"6/1/2002", "2.5x", "C must be numeric."}}) {
        SCOPED_TRACE(k.date + QStringLiteral(" / ").toStdString() + k.c);
        window();
        // Set beforehand so that the check below can show that a refused OK does not clear the
        // flag.
        shared.DialogCancelled = true;
        enter(QString::fromLatin1(k.date), QString::fromLatin1(k.c), QStringLiteral("1"), QStringLiteral("1"));
        w->cmdOK_Click();
        EXPECT_EQ(w->result(), 0); // still open
        EXPECT_TRUE(shared.DialogCancelled);
        ASSERT_FALSE(script.messages().empty());
        const auto& m = script.messages().back();
        EXPECT_EQ(m.text, QLatin1String(k.message));
        EXPECT_EQ(m.title, QStringLiteral("Warning"));
        EXPECT_EQ(m.icon, runtime::Icon::Information);
        EXPECT_EQ(m.buttons, runtime::Buttons::OK);
    }
    EXPECT_TRUE(headers().empty());
}

TEST_F(EquationEditor, OkStoresANewEquation)
{
    window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rating Equation - Mill Creek Stage"));
    EXPECT_TRUE(w->tbDate->text().isEmpty() && w->tbC->text().isEmpty());
    enter(QStringLiteral("6/1/2002"), QStringLiteral("2.5"), QStringLiteral("0.3"), QStringLiteral("1.6"));
    w->cmdOK_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(shared.DialogCancelled);
    const std::vector<StoredHeader> h = headers();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].chan, 2);
    EXPECT_EQ(h[0].DateTime, day(2002, 6, 1));
    EXPECT_EQ(h[0].A, 0.3);
    EXPECT_EQ(h[0].r, 1.6);
    EXPECT_EQ(h[0].c, 2.5);
    // The notes box was left empty, and that is stored as Null.
    EXPECT_FALSE(h[0].notes);
    EXPECT_EQ(h[0].RatingTable, 0.0);
}

TEST_F(EquationEditor, EmptyAAndRAreStoredAsZero)
{
    window();
    enter(QStringLiteral("6/1/2002 8:15"), QStringLiteral("2.5"), QString(), QString(), QStringLiteral("new weir"));
    w->cmdOK_Click();
    rating::frmRating list(shared);
    list.Form_Load();
    EXPECT_EQ(list.MSFlexGrid1->textMatrix(1, 1), QStringLiteral("6/1/2002 8:15:00 AM"));
    // The list spells the stored numbers out as c*(ght - A)^r, so the two zeros stand for the
    // empty A and r boxes.
    EXPECT_EQ(list.MSFlexGrid1->textMatrix(1, 3), QStringLiteral("Q = 2.5*(ght - 0)^0"));
    EXPECT_EQ(list.MSFlexGrid1->textMatrix(1, 4), QStringLiteral("new weir"));
}

TEST_F(EquationEditor, LoadsTheEquationAtTheRatingDate)
{
    // An equation and a table share this date, and the editor has to pick the equation. Its
    // missing r must show as an empty box, not as 0.
    addHeader({2, day(2002, 6, 1, 6), 0.25, std::nullopt, 3.0, QStringLiteral("gauge moved"), 0.0});
    addTable(day(2002, 6, 1, 6), {{1, 1}});
    window(day(2002, 6, 1, 6));
    EXPECT_EQ(w->tbDate->text(), QStringLiteral("6/1/2002 6:00:00 AM"));
    EXPECT_EQ(w->tbA->text(), QStringLiteral("0.25"));
    EXPECT_EQ(w->tbC->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->tbR->text().isEmpty());
    EXPECT_EQ(w->tbNotes->text(), QStringLiteral("gauge moved"));
}

TEST_F(EquationEditor, NotesLongerThanTheBoxSurviveOpeningAndOK)
{
    const QString notes = QString(120, 'n');
    addHeader({2, day(2002, 6, 1), 0.3, 1.6, 2.5, notes, 0.0});
    // The return type is spelled out because a lambda would otherwise return the window by value,
    // and a dialog cannot be copied.
    const auto open = [this](double when) -> frmConversionEq& { return window(when); };
    expectLongNotesKept<frmConversionEq>(open, day(2002, 6, 1), notes);
}

TEST_F(EquationEditor, ChangingTheDateMovesTheEquationAndLeavesTables)
{
    const double june = day(2002, 6, 1);
    const double july = day(2002, 7, 1);
    addEquation(june, 0.3, 1.6, 2.5);
    addEquation(july, 9, 9, 9); // replaced without a question
    addTable(july, {{1, 10}});
    addEquation(june, 0.3, 1.6, 2.5, 1);
    window(june);
    w->tbDate->setText(QStringLiteral("7/1/2002"));
    w->cmdOK_Click();
    ASSERT_EQ(w->result(), QDialog::Accepted);
    const std::vector<StoredHeader> h = headers();
    // Four headers were stored. The June equation of channel 2 moves to July and takes the place
    // of the one there, which leaves channel 1's equation, the moved equation and the July table.
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].chan, 1);
    EXPECT_EQ(h[1].DateTime, july);
    EXPECT_EQ(h[1].RatingTable, 0.0);
    EXPECT_EQ(h[1].c, 2.5);
    EXPECT_EQ(h[2].DateTime, july);
    EXPECT_EQ(h[2].RatingTable, 1.0);
    EXPECT_EQ(points().size(), 1u);
}

TEST_F(EquationEditor, NumbersReadAsTheLocaleWritesThemElseByTheirLeadingNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    // Blanks are skipped, so " 1 2" reads as 12. Reading stops at the first character that does
    // not fit, so "1.5ft" gives 1.5, and text without a leading number gives 0. "&H10" is
    // hexadecimal, hence 16.
    for (const Case k : {Case{"", 0}, Case{"2.5", 2.5}, Case{" 1 2", 12}, Case{"1.5ft", 1.5}, Case{"&H10", 16},
                         Case{"-2E2", -200}, Case{"abc", 0}}) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(rating::equationNumber(QString::fromLatin1(k.text)), k.value);
    }
}

TEST_F(EquationEditor, UnchangedEquationKeepsItsValuesUnderACommaLocale)
{
    // The guard covers both loading and OK, since the number is written to the box and read back
    // in the same locale. Reading "2,5" by its leading number alone would store 2.
    testsupport::LocaleGuard locale{QLocale(QLocale::German, QLocale::Germany)};
    addEquation(day(2002, 6, 1), 0.3, 1.6, 2.5);
    window(day(2002, 6, 1));
    EXPECT_EQ(w->tbC->text(), QStringLiteral("2,5"));
    w->cmdOK_Click();
    ASSERT_EQ(w->result(), QDialog::Accepted);
    const std::vector<StoredHeader> h = headers();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].c, 2.5);
    EXPECT_EQ(h[0].A, 0.3);
    EXPECT_EQ(h[0].r, 1.6);
}

TEST_F(EquationEditor, AFailedSaveKeepsTheStoredEquationAndTheWindowOpen)
{
    addEquation(day(2002, 6, 1), 0.3, 1.6, 2.5);
    window(day(2002, 6, 1));
    shared.DialogCancelled = true;
    // The trigger comes after addEquation, whose own insert it would refuse.
    failWritesTo("ConversionEq");
    w->tbC->setText(QStringLiteral("4"));
    w->cmdOK_Click();
    EXPECT_EQ(w->result(), 0);
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("The rating equation could not be saved")));
    ASSERT_EQ(headers().size(), 1u);
    // The old value 2.5 is still there, not the 4 typed into the box, so nothing of the failed
    // save was kept.
    EXPECT_EQ(headers()[0].c, 2.5);
}

TEST_F(EquationEditor, CancelStoresNothing)
{
    window();
    enter(QStringLiteral("6/1/2002"), QStringLiteral("2.5"), QString(), QString());
    w->cmdCancel_Click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_TRUE(headers().empty());
}

TEST_F(EquationEditor, EnterPressesTheFocusedButtonAndNothingElse)
{
    window();
    w->show();
    w->tbC->setFocus();
    // Enter in a text box must not run OK: the date is empty, so OK would have reported it.
    QTest::keyClick(w->tbC, Qt::Key_Return); // neither button is the default
    EXPECT_TRUE(script.messages().empty());
    w->cmdOK->setFocus();
    QTest::keyClick(w->cmdOK, Qt::Key_Return);
    // The complaint about the empty date is the proof that Enter reached OK.
    EXPECT_EQ(lastMessage(), QStringLiteral("Not a valid Date."));
    w->cmdCancel->setFocus();
    QTest::keyClick(w->cmdCancel, Qt::Key_Return);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(shared.DialogCancelled);
}

TEST_F(EquationEditor, EscClosesNothing)
{
    window();
    w->show();
    QTest::keyClick(w->tbC, Qt::Key_Escape);
    // Qt gives QDialog::Rejected the value 0, the same as the result of a dialog that is still
    // open, so visibility is what shows that Esc did not close it.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->result(), 0);
}
