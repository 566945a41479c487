/*
 * Drives the journal window through its own handlers and compares what the user would see with
 * what ends up in the database. Tests put rows in the Calibration table first, because opening the
 * window is what loads them, then change cells and leave through the exit handler or the close
 * box. Answers to message boxes are queued on the script beforehand, since the handler asks and
 * goes on within one call. The outcome is read from three places: the messages collected, the
 * finished signal, and DialogCancelled, which ends false after a save and true after leaving
 * without one.
 */
#include "JournalFixture.h"

#include "CellEditor.h"
#include "DateWriting.h"
#include "Database.h"
#include "Grid.h"
#include "KeyCode.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

using runtime::Answer;

namespace {

// The columns of the journal grid.
enum { Use = 1, Date = 2, Logger = 3, Actual = 4, Offset = 5, Discharge = 6, Notes = 7 };

} // namespace

class JournalWindow : public JournalFixture {
protected:
    // Puts three rows on channel 1 and a fourth on channel 2. The second value of a row is the
    // channel, followed by logger, actual, use flag, discharge and notes. The rows are
    // deliberately not in date order, and the channel 2 date, 3/20, lies between the others, so a
    // load that forgot to sort or to filter by channel would show up in the grid.
    void addThreeEntries()
    {
        addRow({at(2002, 3, 16, 8, 15), 1, 1.25, 1.5, 1, 3.75, QStringLiteral("staff gauge")});
        addRow({at(2002, 3, 15), 1, 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
        addRow({at(2002, 4, 1), 1, 0.5, 0.75, 0, std::nullopt, QStringLiteral("")});
        addRow({at(2002, 3, 20), 2, 9, 9, 1, std::nullopt, std::nullopt});
    }
    // Null until openWindow() has run, so a test that opens the window with window() alone must
    // not call this.
    QSignalSpy* closed() { return m_closed.get(); }
    frmCalibration& openWindow()
    {
        window();
        // The spy needs an existing dialog to connect to, so it comes after window(). From here on
        // its count tells how often the dialog has finished: 0 means it is still open.
        m_closed = std::make_unique<QSignalSpy>(w.get(), &QDialog::finished);
        return *w;
    }
    /// Marks the journal edited as a user would, by deleting a cell's text.
    void edit(int row, int col)
    {
        // The key handler receives only the key and shift state and works on the current cell, so
        // row and column have to be set first.
        g().setRow(row);
        g().setCol(col);
        w->MSFlexGrid1_KeyDown(grid::KeyDelete, 0);
    }

private:
    std::unique_ptr<QSignalSpy> m_closed;
};

// Three entries plus fifty spare rows give 53 table rows, and the heading row makes 54 in the
// grid.
TEST_F(JournalWindow, LoadShowsTheChannelsEntriesThenFiftySpareRows)
{
    addThreeEntries();
    openWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Journal and Offsets - Mill Creek Stage"));
    EXPECT_EQ(w->TableRows(), 53);
    EXPECT_EQ(g().rows(), 54);
    EXPECT_EQ(g().cols(), 8);
    const QStringList headings{"", "Use", "DateTime", "Logger", "Actual", "Offset", "Discharge", "Notes"};
    const int widths[] = {300, 400, 2000, 800, 800, 800, 800, 3200};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(g().textMatrix(0, c), headings[c]);
        EXPECT_EQ(g().colWidth(c), widths[c]);
    }
    // The expected rows are in date order, not in the order they were added. A time of midnight is
    // left off the date, and an entry without an actual value has an empty offset; the others show
    // actual less logger, such as 1.5 - 1.25 = 0.25.
    const QStringList row1{"", "", "3/15/2002", "2", "", "", "", ""};
    const QStringList row2{"", " x", "3/16/2002 8:15:00 AM", "1.25", "1.5", "0.25", "3.75", "staff gauge"};
    const QStringList row3{"", "", "4/1/2002", "0.5", "0.75", "0.25", "", ""};
    for (int c = 1; c < 8; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g().textMatrix(1, c), row1[c]);
        EXPECT_EQ(g().textMatrix(2, c), row2[c]);
        EXPECT_EQ(g().textMatrix(3, c), row3[c]);
        EXPECT_EQ(g().textMatrix(4, c), QString());
    }
    // The current cell starts in the first spare row, just below the three entries, ready for a
    // new one.
    EXPECT_EQ(g().row(), 4);
    EXPECT_FALSE(w->Changed());
    EXPECT_FALSE(w->tbSel->isVisibleTo(w.get()));
}

TEST_F(JournalWindow, MenusCarryTheirCaptionsAndKeys)
{
    openWindow();
    EXPECT_EQ(w->mnuFile->title(), QStringLiteral("&File"));
    EXPECT_EQ(w->mnuEdit->title(), QStringLiteral("&Edit"));
    const std::pair<QAction*, const char*> entries[] = {
        {w->mnuFilePrint, "&Print..."}, {w->mnuFileExit, "E&xit"},       {w->mnuEditCopy, "&Copy"},
        {w->mnuEditPaste, "&Paste"},    {w->mnuEditIns, "&Insert Row"}, {w->mnuEditDel, "&Delete Row"},
    };
    for (const auto& [action, caption] : entries)
        EXPECT_EQ(action->text(), QString::fromLatin1(caption));
    EXPECT_EQ(w->mnuEditCopy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(w->mnuEditPaste->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    EXPECT_EQ(w->mnuEditIns->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    EXPECT_EQ(w->mnuEditDel->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
}

TEST_F(JournalWindow, EmptyChannelAndOffsetsFollowTheChannelsDecimals)
{
    // No decimals for channel 1, so the offset below, 1.5 - 1.25 = 0.25, is shown as 0.
    shared.ChannelSettings.DigitsOut[1] = 0;
    openWindow();
    EXPECT_EQ(w->TableRows(), 50);
    EXPECT_EQ(g().row(), 1);
    g().setTextMatrix(7, Logger, QStringLiteral("1.25"));
    g().setTextMatrix(7, Actual, QStringLiteral("1.5"));
    w->CalcOffsets();
    EXPECT_EQ(g().textMatrix(7, Offset), QStringLiteral("0"));
    // Emptying the actual value must also clear the offset calculated before, or the row would
    // keep a figure that no longer has a source.
    g().setTextMatrix(7, Actual, QString());
    w->CalcOffsets();
    EXPECT_EQ(g().textMatrix(7, Offset), QString());
}

TEST_F(JournalWindow, ClosingUneditedAsksNothingAndCancels)
{
    addThreeEntries();
    const std::vector<StoredRow> before = storedRows();
    openWindow();
    // Set to the opposite of the expected result, so that the true found below can only come from
    // leaving the window.
    shared.DialogCancelled = false;
    w->mnuFileExit_Click();
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_EQ(closed()->count(), 1);
    EXPECT_EQ(storedRows(), before);
}

// Takes one edited window through two attempts to leave. Cancel keeps it open and leaves the flag
// alone; No closes it as cancelled and the stored rows stay as they were, although the logger cell
// of the first row had been emptied.
TEST_F(JournalWindow, SaveQuestionAnswers)
{
    addThreeEntries();
    const std::vector<StoredRow> before = storedRows();

    openWindow();
    edit(1, Logger);
    script.answerMsgBox(Answer::Cancel);
    shared.DialogCancelled = false;
    w->mnuFileExit_Click();
    ASSERT_EQ(script.messages().size(), 1u);
    const auto& question = script.messages()[0];
    EXPECT_EQ(question.text, QStringLiteral("Save changes?"));
    EXPECT_EQ(question.buttons, runtime::Buttons::YesNoCancel);
    EXPECT_EQ(question.icon, runtime::Icon::Exclamation);
    EXPECT_EQ(closed()->count(), 0);
    EXPECT_FALSE(shared.DialogCancelled);

    // The edit is still pending after Cancel, so the same question comes again and needs its own
    // answer.
    script.answerMsgBox(Answer::No);
    w->mnuFileExit_Click();
    EXPECT_EQ(closed()->count(), 1);
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_EQ(storedRows(), before);
}

TEST_F(JournalWindow, FaultKeepsTheWindowOpenWithTheEdits)
{
    addThreeEntries();
    openWindow();
    g().setTextMatrix(1, Use, QStringLiteral(" x")); // the entry of 3/15 has no Actual
    // Row 5 is a spare row whose notes are already empty. Deleting there marks the journal as
    // edited without altering an entry, so the save question appears.
    edit(5, Notes);
    g().setTextMatrix(6, Notes, QStringLiteral("no date: dropped"));
    script.answerMsgBox(Answer::Yes);
    // Starts as true because a completed save sets it to false. Finding it still true after the
    // refused save shows that the handler stopped before that point.
    shared.DialogCancelled = true;
    w->mnuFileExit_Click();
    // Messages pile up over the whole test: the question is number 0 and the warning number 1. The
    // second attempt adds another pair, which is why its warning is read at index 3.
    ASSERT_EQ(script.messages().size(), 2u);
    const auto& warning = script.messages()[1];
    EXPECT_EQ(warning.text, QStringLiteral("All selected rows must have values for logger and actual."));
    EXPECT_EQ(warning.title, QStringLiteral("Warning"));
    EXPECT_EQ(warning.icon, runtime::Icon::Information);
    EXPECT_EQ(warning.buttons, runtime::Buttons::OK);
    EXPECT_EQ(closed()->count(), 0);
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_EQ(g().textMatrix(1, Use), QStringLiteral(" x"));

    // A text that is no number would be stored as 0: the same fault.
    g().setTextMatrix(1, Actual, QStringLiteral("n/a"));
    script.answerMsgBox(Answer::Yes);
    w->mnuFileExit_Click();
    ASSERT_EQ(script.messages().size(), 4u);
    EXPECT_EQ(script.messages()[3].text, QStringLiteral("All selected rows must have values for logger and actual."));
    EXPECT_EQ(closed()->count(), 0);

    // Corrected, the journal saves; the row with notes but no date is not stored.
    g().setTextMatrix(1, Actual, QStringLiteral("2.5"));
    script.answerMsgBox(Answer::Yes);
    w->mnuFileExit_Click();
    EXPECT_EQ(closed()->count(), 1);
    EXPECT_FALSE(shared.DialogCancelled);
    const std::vector<StoredRow> rows = storedRows();
    // Three rows, not four: the text in row 6 has no date and is dropped. The first is the 3/15
    // entry, now stored with its use mark as 1 and the corrected 2.5.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].read2, 1);
    EXPECT_EQ(rows[0].actual1, 2.5);
}

// Escape restores the cell, but the journal still counts as edited. The exit therefore asks and
// saves, and this checks that such a rewrite loses nothing.
TEST_F(JournalWindow, EditUndoneWithEscSavesTheSameEntries)
{
    addThreeEntries();
    openWindow();
    g().setRow(2);
    g().setCol(Logger);
    w->MSFlexGrid1_DblClick();
    w->tbSel->setPlainText(QStringLiteral("99"));
    w->tbSel_KeyDown(grid::KeyEscape, 0);
    EXPECT_EQ(g().textMatrix(2, Logger), QStringLiteral("1.25"));
    ASSERT_TRUE(w->Changed());
    script.answerMsgBox(Answer::Yes);
    w->mnuFileExit_Click();
    EXPECT_EQ(closed()->count(), 1);

    // The 3/15 entry was added with no use flag and no notes; after the save they are 0 and an
    // empty text. Its missing actual and discharge stay missing and do not turn into 0.
    const std::vector<StoredRow> expected{
        {at(2002, 3, 15), 1, 2, std::nullopt, 0, std::nullopt, QString()},
        {at(2002, 3, 16, 8, 15), 1, 1.25, 1.5, 1, 3.75, QStringLiteral("staff gauge")},
        {at(2002, 4, 1), 1, 0.5, 0.75, 0, std::nullopt, QString()},
    };
    EXPECT_EQ(storedRows(), expected);
    // Saving one channel must leave the rows of the others in place.
    EXPECT_EQ(storedRows(2).size(), 1u);
}

// Dates are compared as text. The second form, with 0:00 added, means the same moment as 3/15/2002
// but passes. The empty date cells of the spare rows do not count as duplicates of one another.
TEST_F(JournalWindow, DuplicateDateTextsAreRefused)
{
    openWindow();
    g().setTextMatrix(1, Date, QStringLiteral("3/15/2002"));
    g().setTextMatrix(4, Date, QStringLiteral("3/15/2002"));
    EXPECT_FALSE(w->CheckTable());
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, QStringLiteral("All dates must be unique."));
    g().setTextMatrix(4, Date, QStringLiteral("3/15/2002 0:00"));
    EXPECT_TRUE(w->CheckTable());
}

TEST_F(JournalWindow, FailedSaveIsReportedAndKeepsWindowAndJournal)
{
    addThreeEntries();
    const std::vector<StoredRow> before = storedRows();
    // The trigger makes the database refuse one particular entry. ABORT undoes just the failing
    // statement in SQLite, so anything the save did earlier has to be rolled back by the save
    // itself for the stored rows to match the copy taken before.
    shared.StationConn.db().exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Calibration WHEN NEW.notes = 'refused' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    openWindow();
    // Row 3 carries no use mark, so its emptied logger cell passes the check and the save gets as
    // far as the database.
    edit(3, Logger);
    g().setTextMatrix(3, Notes, QStringLiteral("refused"));
    script.answerMsgBox(Answer::Yes);
    script.answerMsgBox(Answer::Ok);
    shared.DialogCancelled = true;
    w->mnuFileExit_Click();
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_TRUE(script.messages()[1].text.startsWith(QStringLiteral("The journal could not be saved")));
    EXPECT_EQ(closed()->count(), 0);
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_EQ(storedRows(), before);
}

TEST_F(JournalWindow, CloseBoxAndOpenEditorGoThroughTheProtocol)
{
    addThreeEntries();
    openWindow();
    // Shown for real, so that isVisible() being false at the end proves the close went through.
    w->show();
    g().setRow(1);
    g().setCol(Actual);
    // Typing a digit opens the editor on the empty actual cell. The window is then closed with the
    // editor still open, and the stored 3.0 shows that its text was taken over before the save.
    w->MSFlexGrid1_KeyPress('3');
    ASSERT_TRUE(w->cellEditor().isOpen());
    script.answerMsgBox(Answer::Yes);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(storedRows()[0].actual1, 3.0);
    EXPECT_FALSE(shared.DialogCancelled);
}

TEST_F(JournalWindow, ShowJournalRunsTheWindowModallyAndReportsAnUnreadableJournal)
{
    addThreeEntries();
    // Runs in place of the modal loop. The entries must already be loaded by then, and the journal
    // is left through its own exit handler so that the dialog has a result to return.
    script.onModal([](QDialog& dialog) {
        auto& journal = dynamic_cast<frmCalibration&>(dialog);
        EXPECT_EQ(journal.TableRows(), 53);
        journal.mnuFileExit_Click();
        return dialog.result();
    });
    shared.DialogCancelled = false;
    showJournal(shared);
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_EQ(script.modals()[0].objectName, QStringLiteral("frmCalibration"));
    EXPECT_TRUE(shared.DialogCancelled);

    shared.StationConn.db().exec(QStringLiteral("DROP TABLE Calibration"));
    shared.DialogCancelled = false;
    showJournal(shared);
    // Still one modal from the first call: when the table cannot be read, the user gets a message
    // and the window is not run at all. The flag ends as true, as if the user had cancelled.
    EXPECT_EQ(script.modals().size(), 1u);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.messages()[0].text.startsWith(QStringLiteral("The journal of this channel could not be read")));
    EXPECT_TRUE(shared.DialogCancelled);
}
