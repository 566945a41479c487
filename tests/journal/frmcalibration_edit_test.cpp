/*
 * Drives the journal window through its grid, cell editor and menu commands, starting from two
 * stored rows. Some tests call the form's handlers directly, while others send real mouse and key
 * events or move the focus, where the route of the event is the point. An edit runs from opening
 * the editor on the active cell, through typing, to Enter, which writes the cell and moves down a
 * row, or Esc, which drops the typing. Results are read from the grid's texts, the Changed flag
 * and the scripted messages and clipboard.
 */
#include "JournalFixture.h"

#include "CellEditor.h"
#include "Grid.h"
#include "KeyCode.h"
#include "TestEnvironment.h"
#include "Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QMenuBar>
#include <QTest>

namespace {
// Grid column numbers. Column 0 lies to the left of them, so the model column, like the index into
// rowTexts, is one less.
enum { Use = 1, Date = 2, Logger = 3, Actual = 4, Offset = 5, Discharge = 6, Notes = 7 };
} // namespace

class JournalEditing : public JournalFixture {
protected:
    // The rows must be stored before window() loads the form. They fill grid rows 1 and 2: Logger
    // 1.25 and Actual 1.5 with a note, then 2 and 2.5 without one.
    void SetUp() override
    {
        addRow({at(2002, 3, 15), 1, 1.25, 1.5, 1, std::nullopt, QStringLiteral("first")});
        addRow({at(2002, 3, 16), 1, 2, 2.5, 0, std::nullopt, std::nullopt});
        window();
    }
    void clickCell(int row, int col)
    {
        // Grid rows and columns count from 1 for the data cells, while the model counts from 0.
        // The click goes to the viewport because visualRect is given in its coordinates.
        const QRect cell = g().visualRect(g().model()->index(row - 1, col - 1));
        QTest::mouseClick(g().viewport(), Qt::LeftButton, {}, cell.center());
    }
    QStringList rowTexts(int row)
    {
        QStringList texts;
        for (int c = Use; c <= Notes; ++c)
            texts << g().textMatrix(row, c);
        return texts;
    }
};

TEST_F(JournalEditing, ClickOnUseTogglesTheMark)
{
    w->show();
    clickCell(5, Date);
    EXPECT_FALSE(w->Changed());
    clickCell(5, Use);
    EXPECT_EQ(g().textMatrix(5, Use), QStringLiteral(" x"));
    EXPECT_TRUE(w->Changed());
    clickCell(5, Use);
    EXPECT_EQ(g().textMatrix(5, Use), QString());
    // Whatever text stands in the column counts as a mark, so a click clears "yes" just as it
    // clears " x".
    g().setTextMatrix(2, Use, QStringLiteral("yes"));
    clickCell(2, Use);
    EXPECT_EQ(g().textMatrix(2, Use), QString());
}

TEST_F(JournalEditing, TypingOnLoggerReplacesItAndRecomputesTheOffset)
{
    g().setRow(1);
    g().setCol(Logger);
    w->MSFlexGrid1_KeyPress('7');
    ASSERT_TRUE(w->cellEditor().isOpen());
    EXPECT_EQ(w->tbSel->toPlainText(), QStringLiteral("7"));
    // The cursor stands behind the typed character, so further typing follows the 7 and does not
    // go in front of it.
    EXPECT_EQ(w->tbSel->textCursor().position(), 1);
    w->tbSel_KeyDown(grid::KeyReturn, 0);
    EXPECT_EQ(g().textMatrix(1, Logger), QStringLiteral("7"));
    // The offset is Actual minus Logger: 1.5 - 7 = -5.50.
    EXPECT_EQ(g().textMatrix(1, Offset), QStringLiteral("-5.50"));
    EXPECT_EQ(g().row(), 2);
    EXPECT_FALSE(w->cellEditor().isOpen());
}

TEST_F(JournalEditing, EditorOpensOnlyOnEditableColumnsButEveryTryMarksChanged)
{
    for (int col : {0, int(Use), int(Offset)}) {
        SCOPED_TRACE(col);
        g().setRow(1);
        g().setCol(col);
        w->MSFlexGrid1_DblClick();
        EXPECT_FALSE(w->cellEditor().isOpen());
    }
    // The three refused attempts alone have set the flag, which is why leaving the window asks
    // about saving below.
    EXPECT_TRUE(w->Changed());
    // The answer is put in place before the exit command, which shows the message box that takes
    // it.
    script.answerMsgBox(runtime::Answer::No);
    w->mnuFileExit_Click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, QStringLiteral("Save changes?"));
}

TEST_F(JournalEditing, EditorCoversItsCellExactlyAndShowsItsTextWhole)
{
    w->show();
    // visualRect is relative to the viewport, the editor's geometry to the window. Without the
    // shift the two could not be compared.
    auto onWindow = [&](const QRect& shown) { return shown.translated(g().viewport()->mapTo(w.get(), QPoint(0, 0))); };
    struct Case {
        int row;
        int col;
        int rowsHigh;
    } cases[] = {{1, Logger, 1}, {1, Notes, 3}, {25, Date, 1}, {30, Notes, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        // Rows 25 and 30 are reached by scrolling row 20 to the top. The editor must follow the
        // scrolled position of the cell and not its row number.
        g().setTopRow(c.row < 20 ? 1 : 20);
        g().setRow(c.row);
        g().setCol(c.col);
        w->MSFlexGrid1_DblClick();
        ASSERT_TRUE(w->cellEditor().isOpen());
        const QRect cell = onWindow(g().visualRect(g().model()->index(c.row - 1, c.col - 1)));
        // The model row c.row is grid row c.row + 1, the one below the edited cell.
        const QRect rowBelow = g().visualRect(g().model()->index(c.row, c.col - 1));
        EXPECT_EQ(w->tbSel->geometry().topLeft(), cell.topLeft());
        EXPECT_EQ(w->tbSel->width(), cell.width());
        // Each further row adds its height and one pixel for the grid line. With rows of 20 pixels
        // a Notes editor is 20 + 2 * 21 = 62 high, and the other editors stay at 20.
        EXPECT_EQ(w->tbSel->height(), cell.height() + (c.rowsHigh - 1) * (rowBelow.height() + 1));
        // The text area keeps a whole line of the grid's face, however low the cell.
        EXPECT_GE(w->tbSel->viewport()->height(), w->tbSel->fontMetrics().height());
        EXPECT_EQ(w->tbSel->frameWidth(), 0);
        w->tbSel_KeyDown(grid::KeyEscape, 0);
    }
    g().setTopRow(1);
    g().setRow(1);
    g().setCol(Notes);
    w->MSFlexGrid1_DblClick();
    EXPECT_EQ(w->tbSel->toPlainText(), QStringLiteral("first"));
    w->tbSel_KeyDown(grid::KeyEscape, 0);

    // The limit is on typing: a stored note longer than the editor takes survives an opening.
    const QString longNote(150, u'n');
    g().setTextMatrix(1, Notes, longNote);
    w->MSFlexGrid1_DblClick();
    // The 150 characters are already over the limit, so the two typed ones are refused, and Enter
    // writes the old note back uncut.
    QTest::keyClicks(w->tbSel, QStringLiteral("zz"));
    w->tbSel_KeyDown(grid::KeyReturn, 0);
    EXPECT_EQ(g().textMatrix(1, Notes), longNote);
}

// The Notes editor on the last rows reached down past the grid over the window's other controls, and
// one opened on a cell cut by the grid's edge stood out beyond it.
TEST_F(JournalEditing, TheEditorStaysInsideTheGridsCells)
{
    w->show();
    // cellRect and cellArea are relative to the grid widget itself, so the shift starts from the
    // grid here and not from its viewport.
    const auto onWindow = [&](const QRect& r) { return r.translated(g().mapTo(w.get(), QPoint(0, 0))); };
    // Row 0 holds the headings and is counted in rows(), so the last data row is one less.
    const int last = g().rows() - 1;
    const int rowPixels = g().cellRect(1, Logger).height() + 1;

    // The last rows are brought into view, where three rows of editor find no room below the cell
    // and the box has to reach upwards.
    g().setTopRow(last);
    for (int row : {last, last - 1}) {
        SCOPED_TRACE(row);
        g().setRow(row);
        g().setCol(Notes);
        w->MSFlexGrid1_DblClick();
        ASSERT_TRUE(w->cellEditor().isOpen());
        const QRect box = w->tbSel->geometry();
        EXPECT_TRUE(onWindow(g().cellArea()).contains(box));
        EXPECT_TRUE(box.contains(onWindow(g().cellRect(row, Notes)))); // over its own cell still
        // Three rows with two grid lines between them: rowPixels already includes one line per
        // row, and the line below the last is taken off. With 21 per row that gives 62.
        EXPECT_EQ(box.height(), 3 * rowPixels - 1);                      // and three rows high
        w->tbSel_KeyDown(grid::KeyEscape, 0);
    }

    // A row cut by the bottom edge, and the Notes column cut by the right edge of a narrowed grid.
    g().setTopRow(1);
    // The height is rounded down to whole rows and half a row is added. With 20 pixels per row,
    // 215 becomes 200 + 10 = 210. The two ASSERTs below confirm that a row and the Notes column
    // really are cut.
    g().resize(runtime::twipsToPixelsX(6000), g().height() - g().height() % rowPixels + rowPixels / 2);
    g().refresh();
    int cut = 1;
    // A row cut by the edge does not count as visible, so the loop stops at the first one not
    // shown whole.
    while (g().rowIsVisible(cut))
        ++cut;
    ASSERT_LT(g().cellRect(cut, Logger).top(), g().cellArea().bottom());
    ASSERT_GT(g().cellRect(cut, Notes).right(), g().cellArea().right());
    for (int col : {Logger, Notes}) {
        SCOPED_TRACE(col);
        g().setRow(cut);
        g().setCol(col);
        w->MSFlexGrid1_DblClick();
        ASSERT_TRUE(w->cellEditor().isOpen());
        EXPECT_TRUE(g().rowIsVisible(cut)); // scrolled into view
        EXPECT_TRUE(onWindow(g().cellArea()).contains(w->tbSel->geometry()));
        // The editor lies within the cell area and covers the cell, so the cell itself must have
        // come into view whole, sideways as well for Notes.
        EXPECT_TRUE(w->tbSel->geometry().contains(onWindow(g().cellRect(cut, col))));
        if (col == Logger) {
            EXPECT_EQ(w->tbSel->geometry(), onWindow(g().cellRect(cut, col)));
        }
        w->tbSel_KeyDown(grid::KeyEscape, 0);
        // Opening the editor scrolled the grid. Going back to the top makes the row cut again for
        // the next column.
        g().setTopRow(1);
    }
}

// The Logger figure stands right-aligned in its cell, but the editor showed it on the left.
TEST_F(JournalEditing, OpeningKeepsANumberWhereTheCellShowsIt)
{
    w->show();
    // Row 2 is active for the first picture, so row 1 is taken as an ordinary cell. Row 1 becomes
    // active just before its editor opens.
    g().setRow(2);
    g().setCol(Logger);
    g().refresh();
    const QRect cell = g().cellRect(1, Logger).translated(g().mapTo(w.get(), QPoint(0, 0)));
    const auto before = testsupport::inkSpan(w->grab().toImage(), cell);
    ASSERT_GE(before.first, cell.left());
    g().setRow(1);
    w->MSFlexGrid1_DblClick();
    ASSERT_TRUE(w->cellEditor().isOpen());
    EXPECT_EQ(w->tbSel->toPlainText(), g().textMatrix(1, Logger));
    const auto after = testsupport::inkSpan(w->grab().toImage(), cell);
    // Both ends of the drawn text are compared, within two pixels, so a shift to the other side of
    // the cell would show.
    EXPECT_NEAR(after.first, before.first, 2);
    EXPECT_NEAR(after.second, before.second, 2);
}

TEST_F(JournalEditing, NotesEditorWrapsTypedTextAndEnterStillCommits)
{
    w->show();
    g().setRow(2);
    g().setCol(Notes);
    w->MSFlexGrid1_KeyPress('a');
    QTest::keyClicks(w->tbSel, QStringLiteral("bc defg hijk lmnop ").repeated(6));
    const QString typed = w->tbSel->toPlainText();
    // The key press gives one character and the repeated text 6 * 19 = 114. Of these 115 the
    // editor keeps the first 100.
    EXPECT_EQ(typed.size(), 100);
    EXPECT_GT(w->tbSel->document()->firstBlock().layout()->lineCount(), 1);
    QTest::keyClick(w->tbSel, Qt::Key_Return);
    EXPECT_FALSE(w->cellEditor().isOpen());
    EXPECT_EQ(g().textMatrix(2, Notes), typed);
    EXPECT_EQ(g().row(), 3);
}

TEST_F(JournalEditing, DeleteKeyEmptiesTheCell)
{
    g().setRow(2);
    g().setCol(Actual);
    // Delete acts on the cell itself: it is emptied and marked as changed without the editor being
    // opened.
    w->MSFlexGrid1_KeyDown(grid::KeyDelete, 0);
    EXPECT_EQ(g().textMatrix(2, Actual), QString());
    EXPECT_FALSE(w->cellEditor().isOpen());
    EXPECT_TRUE(w->Changed());
}

TEST_F(JournalEditing, InsertRowPushesThePoolDownAndDropsItsLastRow)
{
    const int last = w->TableRows();
    // Without a text in the last row its loss could not be seen. The insertion pushes this date
    // out, and the number of rows stays the same.
    g().setTextMatrix(last, Date, QStringLiteral("1/1/2003"));
    g().setTextMatrix(3, Date, QStringLiteral("3/17/2002"));
    const QStringList row1 = rowTexts(1), row2 = rowTexts(2), row3 = rowTexts(3);
    g().setRow(2);
    w->mnuEditIns_Click();
    EXPECT_TRUE(w->Changed());
    EXPECT_EQ(rowTexts(1), row1);
    // The new row is empty in all seven columns, Use and Offset included.
    EXPECT_EQ(rowTexts(2), QStringList(7, QString()));
    EXPECT_EQ(rowTexts(3), row2);
    EXPECT_EQ(rowTexts(4), row3);
    EXPECT_EQ(g().textMatrix(last, Date), QString());
    EXPECT_EQ(g().rows(), last + 1);
    EXPECT_EQ(rowTexts(3)[Offset - 1], QStringLiteral("0.50")); // moved with its row
}

TEST_F(JournalEditing, DeleteRowPullsThePoolUp)
{
    const int last = w->TableRows();
    const QStringList row2 = rowTexts(2);
    g().setTextMatrix(last, Date, QStringLiteral("1/1/2003"));
    g().setRow(1);
    w->mnuEditDel_Click();
    EXPECT_EQ(rowTexts(1), row2);
    // The last row's text has moved up by one and an empty row has taken its place, so the table
    // keeps its length.
    EXPECT_EQ(g().textMatrix(last - 1, Date), QStringLiteral("1/1/2003"));
    EXPECT_EQ(rowTexts(last), QStringList(7, QString()));

    g().setRow(last - 1);
    // Second case: the deleted row is the last one. There is nothing below to pull up, so it is
    // simply emptied and the row above keeps its date.
    g().setTextMatrix(last, Notes, QStringLiteral("bottom"));
    g().setRow(last);
    w->mnuEditDel_Click();
    EXPECT_EQ(rowTexts(last), QStringList(7, QString()));
    EXPECT_EQ(g().textMatrix(last - 1, Date), QStringLiteral("1/1/2003"));
    EXPECT_EQ(g().rows(), last + 1);
}

TEST_F(JournalEditing, CopyPutsHeadingsAboveTheBlock)
{
    // Row and column set one corner of the block, RowSel and ColSel the opposite one.
    g().setRow(1);
    g().setCol(Date);
    g().setRowSel(2);
    g().setColSel(Actual);
    w->mnuEditCopy_Click();
    EXPECT_EQ(script.clipboardText(),
              QStringLiteral("DateTime\tLogger\tActual\r3/15/2002\t1.25\t1.5\r3/16/2002\t2\t2.5"));

    // Setting the row and column anew ends the earlier block, so a single cell is copied. Row 2
    // has no note, so nothing follows the CR after the heading.
    g().setRow(2);
    g().setCol(Notes);
    w->mnuEditCopy_Click();
    EXPECT_EQ(script.clipboardText(), QStringLiteral("Notes\r"));
    g().setRow(1);
    w->mnuEditCopy_Click();
    EXPECT_EQ(script.clipboardText(), QStringLiteral("Notes\rfirst"));

    // Selected leftwards, the headings still match the cells.
    g().setCol(Actual);
    // The block now runs from column 4 back to column 3. Copying has to put the columns in grid
    // order, for the headings and the cells alike.
    g().setColSel(Logger);
    w->mnuEditCopy_Click();
    EXPECT_EQ(script.clipboardText(), QStringLiteral("Logger\tActual\r1.25\t1.5"));
    EXPECT_FALSE(w->Changed());
}

TEST_F(JournalEditing, PasteKeepsRowsApartWhateverTheLineEnds)
{
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"CR LF", "4/2/2002\t3\t3.5\r\n4/3/2002\t4\t4.25\r\n"},
        {"LF, as Linux programs put it", "4/2/2002\t3\t3.5\n4/3/2002\t4\t4.25\n"},
        {"CR", "4/2/2002\t3\t3.5\r4/3/2002\t4\t4.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so the rows pasted before and the Changed flag set by them
        // cannot make a later case pass.
        window();
        script.setClipboardText(QString::fromLatin1(c.text));
        // The selected block has the shape of the clipboard text, two rows by three columns.
        g().setRow(5);
        g().setCol(Date);
        g().setRowSel(6);
        g().setColSel(Actual);
        w->mnuEditPaste_Click();
        EXPECT_TRUE(w->Changed());
        EXPECT_EQ(rowTexts(5), (QStringList{"", "4/2/2002", "3", "3.5", "", "", ""}));
        EXPECT_EQ(rowTexts(6), (QStringList{"", "4/3/2002", "4", "4.25", "", "", ""}));
        // An LF taken as a row end of its own after a CR, or a final line end taken as one more
        // row, would upset the rows checked here.
        EXPECT_EQ(rowTexts(7), QStringList(7, QString()));
        EXPECT_EQ(g().textMatrix(5, Offset), QString()); // recomputed when an editor next closes
    }
}

TEST_F(JournalEditing, RowCommandsWithTheEditorOpenWriteIntoNoOtherEntry)
{
    w->show();
    // Focus changes are delivered normally only in an active window, and the focus steps at the
    // end of this test depend on them.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const QStringList row2 = rowTexts(2);
    g().setTextMatrix(3, Date, QStringLiteral("3/17/2002"));
    g().setTextMatrix(3, Discharge, QStringLiteral("4.5"));
    const QStringList row3 = rowTexts(3);

    // Delete Row: the typing goes with the row it was typed into.
    g().setRow(2);
    g().setCol(Discharge);
    w->MSFlexGrid1_KeyPress('9');
    ASSERT_TRUE(w->cellEditor().isOpen());
    w->mnuEditDel_Click();
    EXPECT_FALSE(w->cellEditor().isOpen());
    // Row 3 moved up into the place where the 9 was typed. Its discharge must still be 4.5, so a
    // late commit of the editor into row 2 would show here.
    EXPECT_EQ(rowTexts(2), row3);
    EXPECT_EQ(rowTexts(3), QStringList(7, QString()));

    // Insert Row drops the typing and moves the entry down whole.
    g().setRow(2);
    g().setCol(Notes);
    w->MSFlexGrid1_KeyPress('z');
    ASSERT_TRUE(w->cellEditor().isOpen());
    w->mnuEditIns_Click();
    EXPECT_FALSE(w->cellEditor().isOpen());
    EXPECT_EQ(rowTexts(2), QStringList(7, QString()));
    EXPECT_EQ(rowTexts(3), row3);
    // Moving the focus into the closed editor and out again gives it a focus loss, which must not
    // write the dropped "z" into the new empty row.
    w->tbSel->setFocus(); // a late focus change commits nothing
    g().setFocus();
    EXPECT_EQ(rowTexts(2), QStringList(7, QString()));
    EXPECT_EQ(rowTexts(3), row3);
    // If the two rows were alike, the checks above could not tell a moved row from one left in
    // place.
    EXPECT_NE(row2, row3);
}

TEST_F(JournalEditing, DoubleClickOnUseTogglesOnce)
{
    w->show();
    // Model row 4 is grid row 5, an empty one, so the mark starts out unset.
    const QPoint centre = g().visualRect(g().model()->index(4, Use - 1)).center();
    // A double click comes as a click, then a press that is also the double click, then a release.
    QTest::mouseClick(g().viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(g().viewport(), Qt::LeftButton, {}, centre);
    // A second toggle would have cleared the cell again, so the mark shows that the whole sequence
    // toggled once.
    EXPECT_EQ(g().textMatrix(5, Use), QStringLiteral(" x"));
    EXPECT_FALSE(w->cellEditor().isOpen());
    // A single click afterwards still toggles, so the double click has left nothing behind that
    // swallows the next one.
    QTest::mouseClick(g().viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(g().textMatrix(5, Use), QString());
}

TEST_F(JournalEditing, AKeyChordTypesNothingIntoTheGrid)
{
    w->show();
    g().setFocus();
    g().setRow(1);
    g().setCol(Logger);
    // These events carry the text "r" in spite of the modifier, so the grid has to look at the
    // modifier and cannot rely on an empty text.
    for (Qt::KeyboardModifier chord : {Qt::AltModifier, Qt::ControlModifier, Qt::MetaModifier}) {
        SCOPED_TRACE(chord);
        // X11 gives Alt+R the text of the plain key.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_R, chord, QStringLiteral("r"));
        QApplication::sendEvent(&g(), &press);
        EXPECT_FALSE(w->cellEditor().isOpen());
        EXPECT_EQ(g().textMatrix(1, Logger), QStringLiteral("1.25"));
    }
    // Shift belongs to ordinary typing: the same key with Shift opens the editor and puts in the
    // capital letter.
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_R, Qt::ShiftModifier, QStringLiteral("R"));
    QApplication::sendEvent(&g(), &shifted);
    ASSERT_TRUE(w->cellEditor().isOpen());
    EXPECT_EQ(w->tbSel->toPlainText(), QStringLiteral("R"));
}

TEST_F(JournalEditing, EnterKeepsTheActiveRowInView)
{
    w->show();
    g().setCol(Date);
    g().setRow(1);
    const int last = g().rows() - 1;
    bool scrolled = false;
    // Starting from row 1, last - 1 presses of Enter lead exactly to the last row.
    for (int r = 1; r < last; ++r) {
        const int top = g().topRow();
        w->MSFlexGrid1_KeyDown(grid::KeyReturn, 0);
        ASSERT_TRUE(g().rowIsVisible(g().row()));
        // The last row is left out of the exact check, because the grid may not scroll far enough
        // to put it at the usual place.
        if (g().topRow() != top && g().row() < last) {
            scrolled = true;
            // After a scroll the active row is the sixteenth from the top: row 17 gives top row 2,
            // and row 20 gives 5.
            EXPECT_EQ(g().topRow(), g().row() < 17 ? 1 : g().row() - 15) << "row " << g().row();
        }
    }
    EXPECT_TRUE(scrolled);
    EXPECT_EQ(g().row(), last);
    EXPECT_GE(g().topRow(), last - 15); // as far as the grid can scroll
    // On the last row Enter has nowhere to go, so the row stays active and in view.
    w->MSFlexGrid1_KeyDown(grid::KeyReturn, 0);
    EXPECT_EQ(g().row(), last);
    EXPECT_TRUE(g().rowIsVisible(last));
}

// The window has no buttons: Enter and Esc close nothing, while the grid and an open editor keep them.
TEST_F(JournalEditing, EnterAndEscCloseNothingAndStayWithTheGridAndTheEditor)
{
    w->show();
    g().setFocus();
    g().setRow(1);
    g().setCol(Logger);
    // The result stays 0 as long as the dialog has been neither accepted nor rejected, and an
    // empty message list shows that no question about saving came up.
    const auto stillOpen = [this] {
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->result(), 0);
        EXPECT_TRUE(script.messages().empty());
    };

    QTest::keyClick(&g(), Qt::Key_Escape);
    stillOpen();
    QTest::keyClick(&g(), Qt::Key_Return);
    EXPECT_EQ(g().row(), 2);
    stillOpen();

    QTest::keyClick(&g(), Qt::Key_7);
    ASSERT_TRUE(w->cellEditor().isOpen());
    QTest::keyClick(w->tbSel, Qt::Key_Escape);
    EXPECT_FALSE(w->cellEditor().isOpen());
    // Esc drops the typed 7, and the cell keeps the stored 2. The same typing followed by Enter
    // writes it below.
    EXPECT_EQ(g().textMatrix(2, Logger), QStringLiteral("2"));
    stillOpen();

    QTest::keyClick(&g(), Qt::Key_7);
    // Enter on the number pad is a key of its own in Qt, so it is tested apart from Return. It has
    // to commit and move down in the same way.
    QTest::keyClick(w->tbSel, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(g().textMatrix(2, Logger), QStringLiteral("7"));
    EXPECT_EQ(g().row(), 3);
    stillOpen();

    // Keys that reach the window past its menu bar are no different.
    QTest::keyClick(w->menuBar, Qt::Key_Escape);
    QTest::keyClick(w.get(), Qt::Key_Return);
    stillOpen();
}
