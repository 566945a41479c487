/*
 * Tests the rating table editor: loading a table into the grid, editing it by cell, row and
 * clipboard, and storing it with its header. Tests either write cells directly or go through the
 * cell editor, an overlaid text box that holds typed text until it is committed. Much depends on
 * that commit happening before rows shift or OK checks the data. Results are read from the grid,
 * and after OK from both rating tables.
 */
#include "RatingFixture.h"

#include "CellEditor.h"
#include "Grid.h"
#include "KeyCode.h"
#include "Statement.h"
#include "frmConversionT.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using rating::frmConversionT;

// Holds the editor window and short ways to set and read its grid. window() must be called first,
// and anything not saved is lost when it is called again.
class TableEditor : public RatingFixture {
protected:
    // The rating date must be in `shared` before the window loads, as it decides which table is
    // shown. The default opens an empty new table.
    frmConversionT& window(double ratingDate = NewRatingDate)
    {
        shared.RatingDate = ratingDate;
        w = std::make_unique<frmConversionT>(shared);
        w->Form_Load();
        return *w;
    }
    grid::Grid& g() { return *w->MSFlexGrid1; }
    // Writes into the grid directly, past the cell editor, so the point counts as entered without
    // a commit. Column 0 is the fixed one; depth is in 1 and flow in 2.
    void setPoint(int row, const char* depth, const char* flow)
    {
        g().setTextMatrix(row, 1, QString::fromLatin1(depth));
        g().setTextMatrix(row, 2, QString::fromLatin1(flow));
    }
    QStringList pointRow(int row) { return {g().textMatrix(row, 1), g().textMatrix(row, 2)}; }
    // Selects a single cell. A test that needs a block extends the selection with setRowSel and
    // setColSel afterwards.
    void at(int row, int col)
    {
        g().setRow(row);
        g().setCol(col);
    }

    std::unique_ptr<frmConversionT> w;
};

TEST_F(TableEditor, NewTableOffersFiftyEmptyRows)
{
    window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rating Table - Mill Creek Stage"));
    EXPECT_EQ(w->TableRows(), 50);
    // The 50 rows for points and the heading row.
    EXPECT_EQ(g().rows(), 51);
    EXPECT_EQ(g().cols(), 3);
    EXPECT_EQ(g().textMatrix(0, 1), QStringLiteral("ft"));
    EXPECT_EQ(g().textMatrix(0, 2), QStringLiteral("cfs"));
    EXPECT_EQ(g().colWidth(0), 300);
    EXPECT_EQ(g().colWidth(1), 1200);
    EXPECT_TRUE(w->tbRatingDate->text().isEmpty());
    // OK is the default button in this window, so Enter outside the other buttons leads to it.
    EXPECT_TRUE(w->cmdOK->isDefault());
}

TEST_F(TableEditor, NotesLongerThanTheBoxSurviveOpeningAndOK)
{
    const QString notes = QString(120, 'n');
    // Points and header are added separately because addTable writes its header without notes.
    addPoints(day(2002, 6, 1), {{1, 10}});
    addHeader({2, day(2002, 6, 1), std::nullopt, std::nullopt, std::nullopt, notes, 1.0});
    const auto open = [this](double when) -> frmConversionT& { return window(when); };
    expectLongNotesKept<frmConversionT>(open, day(2002, 6, 1), notes);
}

TEST_F(TableEditor, LoadsTheTableSortedByDepthAndInsRowPushesTheLastRowOut)
{
    std::vector<std::pair<double, double>> pts;
    // The points go in from depth 6 down to 0.5, so the ascending rows checked below must come
    // from sorting.
    for (int i = 12; i >= 1; --i)
        pts.push_back({i * 0.5, i * 10.0});
    addTable(day(2002, 6, 1), pts);
    // An equation of the same date with notes of its own; the editor has to show those of the
    // table.
    addHeader({2, day(2002, 6, 1), 1, 1, 1, QStringLiteral("an equation's"), 0.0});
    store::Statement(shared.StationConn.db(), QStringLiteral("UPDATE ConversionEq SET notes = 'winter' "
                                                             "WHERE RatingTable = 1")).exec();
    window(day(2002, 6, 1));
    // The 12 stored points plus 50 spare rows.
    EXPECT_EQ(w->TableRows(), 62);
    EXPECT_EQ(g().rows(), 63);
    EXPECT_EQ(pointRow(1), (QStringList{"0.5", "10"}));
    EXPECT_EQ(pointRow(12), (QStringList{"6", "120"}));
    EXPECT_EQ(w->tbRatingDate->text(), QStringLiteral("6/1/2002"));
    EXPECT_EQ(w->tbNotes->text(), QStringLiteral("winter"));

    // Filling the very last row makes it visible that inserting drops it.
    setPoint(62, "99", "990");
    at(1, 1);
    // The table keeps its 62 rows: points 1 to 12 move to rows 2 to 13, row 1 becomes empty, and
    // the point in row 62 has nowhere to go.
    w->cmdIns_Click();
    EXPECT_EQ(pointRow(1), (QStringList{"", ""}));
    EXPECT_EQ(pointRow(2), (QStringList{"0.5", "10"}));
    EXPECT_EQ(pointRow(13), (QStringList{"6", "120"}));
    EXPECT_EQ(pointRow(62), (QStringList{"", ""}));
}

TEST_F(TableEditor, DelRowPullsTheRowsBelowUp)
{
    window();
    setPoint(1, "1", "10");
    setPoint(2, "2", "20");
    setPoint(50, "50", "500");
    at(1, 2);
    // All rows below move up by one, so the point of row 50 arrives in row 49 and an empty row
    // fills the end.
    w->cmdDel_Click();
    EXPECT_EQ(pointRow(1), (QStringList{"2", "20"}));
    EXPECT_EQ(pointRow(49), (QStringList{"50", "500"}));
    EXPECT_EQ(pointRow(50), (QStringList{"", ""}));
    at(50, 1);
    setPoint(50, "7", "70");
    // No row lies below the last one, so deleting it just empties it and row 49 stays.
    w->cmdDel_Click();
    EXPECT_EQ(pointRow(50), (QStringList{"", ""}));
    EXPECT_EQ(pointRow(49), (QStringList{"50", "500"}));
}

TEST_F(TableEditor, ChecksBeforeStoring)
{
    window();
    // The date is still empty, so this OK stops at the first message. With a date entered, the
    // next one gets as far as finding no points.
    w->cmdOK_Click();
    w->tbRatingDate->setText(QStringLiteral("6/1/2002"));
    w->cmdOK_Click();
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].text, QStringLiteral("All fields must be completed as date/time or numeric."));
    EXPECT_EQ(script.messages()[1].text, QStringLiteral("Cancel for no data."));
    EXPECT_EQ(script.messages()[1].title, QStringLiteral("Warning"));
    EXPECT_EQ(script.messages()[1].icon, runtime::Icon::Information);
    EXPECT_EQ(w->result(), 0);
    EXPECT_TRUE(headers().empty());
}

TEST_F(TableEditor, ChangingTheDateMovesTheTableAndLeavesEquations)
{
    const double june = day(2002, 6, 1);
    const double july = day(2002, 7, 1);
    addTable(june, {{1, 10}, {2, 40}, {3, 90}});
    addTable(july, {{5, 5}}); // replaced without a question
    addEquation(july, 0.3, 1.6, 2.5);
    addTable(june, {{1, 1}}, 1);
    window(june);
    w->tbRatingDate->setText(QStringLiteral("7/1/2002"));
    w->tbNotes->setText(QStringLiteral("re-surveyed"));
    // The edits leave the grid out of order: rows 1 to 4 now have depths 2.5, 2, 3 and 0.5. OK
    // must accept that.
    setPoint(1, "2.5", "60");
    setPoint(4, "0.5", "2");
    w->cmdOK_Click();
    ASSERT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(shared.DialogCancelled);

    const std::vector<StoredHeader> h = headers();
    // Channel 1's table header, the untouched July equation and the moved table. The June header
    // and the old July table header are gone.
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].chan, 1);
    EXPECT_EQ(h[1].DateTime, july);
    EXPECT_EQ(h[1].RatingTable, 0.0);
    EXPECT_EQ(h[2].DateTime, july);
    EXPECT_EQ(h[2].RatingTable, 1.0);
    EXPECT_EQ(h[2].notes, QStringLiteral("re-surveyed"));
    std::vector<std::pair<double, double>> stored;
    for (const StoredPoint& p : points()) {
        // Channel 1's point is passed over; it still has its June date.
        if (p.chan == 2) {
            EXPECT_EQ(p.DateTime, july);
            stored.push_back({p.depth, p.flow});
        }
    }
    EXPECT_EQ(stored, (std::vector<std::pair<double, double>>{{0.5, 2}, {2, 40}, {2.5, 60}, {3, 90}}));
    // The four points of the moved table and the one of channel 1.
    EXPECT_EQ(points().size(), 5u);
}

TEST_F(TableEditor, AFailedSaveKeepsTheStoredTableAndTheWindowOpen)
{
    addTable(day(2002, 6, 1), {{1, 10}, {2, 40}});
    window(day(2002, 6, 1));
    shared.DialogCancelled = true;
    // Only the header table refuses inserts, while the points could be written. The table must
    // still come out whole, so header and points have to succeed or fail together.
    failWritesTo("ConversionEq");
    setPoint(3, "3", "90");
    w->cmdOK_Click();
    EXPECT_EQ(w->result(), 0);
    EXPECT_TRUE(shared.DialogCancelled);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.messages()[0].text.startsWith(QStringLiteral("The rating table could not be saved")));
    EXPECT_EQ(headers().size(), 1u);
    // The third point, typed before OK, was not kept, and the two old ones were not lost.
    EXPECT_EQ(points().size(), 2u);
}

TEST_F(TableEditor, PasteKeepsRowsApartWhateverTheLineEndsAndCopyGivesThemBack)
{
    // The same two points with each kind of line end. The first two texts also end with one, which
    // must not count as another row.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"CR LF", "1.5\t20\r\n2.5\t45\r\n"},
        {"LF, as Linux programs put it", "1.5\t20\n2.5\t45\n"},
        {"CR", "1.5\t20\r2.5\t45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window();
        script.setClipboardText(QString::fromLatin1(c.text));
        at(1, 1);
        // The paste fills the selected block, here rows 1 and 2 with both columns.
        g().setRowSel(2);
        g().setColSel(2);
        w->cmdPaste_Click();
        EXPECT_EQ(pointRow(1), (QStringList{"1.5", "20"}));
        EXPECT_EQ(pointRow(2), (QStringList{"2.5", "45"}));
        EXPECT_EQ(pointRow(3), (QStringList{"", ""}));
    }

    // The clipboard still holds the text of the last case. Its first value, 1.5, replaces the
    // depth 2.5, and the flow 45 stays.
    at(2, 1);
    w->cmdPaste_Click(); // a single cell takes one value
    EXPECT_EQ(pointRow(2), (QStringList{"1.5", "45"}));

    at(1, 1);
    g().setRowSel(2);
    g().setColSel(2);
    w->cmdCopy_Click();
    // Copied rows are joined by a CR alone, with tabs between the cells and nothing after the last
    // row.
    EXPECT_EQ(script.clipboardText(), QStringLiteral("1.5\t20\r1.5\t45"));
}

TEST_F(TableEditor, RowCommandsCommitTheOpenEditorIntoItsOwnRowFirst)
{
    window();
    w->show();
    // The cell editor works with keyboard focus, so the window is made active and waited for
    // before typing starts.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    setPoint(1, "1", "10");
    setPoint(2, "2", "20");
    setPoint(3, "3", "30");

    at(2, 2);
    w->MSFlexGrid1_KeyPress('9');
    ASSERT_TRUE(w->cellEditor().isOpen());
    // The 9 is committed to row 2, and then that row is deleted, so row 3 moves up unchanged.
    // Committing after the shift would put the 9 in place of the 30.
    w->cmdDel_Click(); // the typing goes with the row it was typed into
    EXPECT_FALSE(w->cellEditor().isOpen());
    EXPECT_EQ(pointRow(1), (QStringList{"1", "10"}));
    EXPECT_EQ(pointRow(2), (QStringList{"3", "30"}));
    EXPECT_EQ(pointRow(3), (QStringList{"", ""}));

    at(1, 2);
    w->MSFlexGrid1_KeyPress('8');
    // The 8 replaces the 10 in row 1 before the rows shift, which is why the point arrives in row
    // 2 as 1 and 8.
    w->cmdIns_Click(); // the typed point moves down with its row
    EXPECT_FALSE(w->cellEditor().isOpen());
    EXPECT_EQ(pointRow(1), (QStringList{"", ""}));
    EXPECT_EQ(pointRow(2), (QStringList{"1", "8"}));
    EXPECT_EQ(pointRow(3), (QStringList{"3", "30"}));
}

TEST_F(TableEditor, EditorCoversItsCellExactly)
{
    window();
    w->show();
    setPoint(2, "2.5", "45.25");
    at(2, 2);
    w->MSFlexGrid1_DblClick();
    // The model leaves out the heading row and the fixed column, so its index (1, 1) is the grid
    // cell (2, 2).
    const QRect cell = g().visualRect(g().model()->index(1, 1));
    // visualRect counts from the grid's viewport, but the text box is placed relative to the
    // window, so the rectangle is moved into window coordinates first.
    EXPECT_EQ(w->tbSel->geometry(), cell.translated(g().viewport()->mapTo(w.get(), QPoint(0, 0))));
    EXPECT_FALSE(w->tbSel->hasFrame());
    EXPECT_EQ(w->tbSel->text(), QStringLiteral("45.25"));
}

TEST_F(TableEditor, TypedDigitOpensTheEditorAndDownCommitsAndMoves)
{
    window();
    setPoint(2, "8", "80");
    at(1, 1);
    w->MSFlexGrid1_KeyPress('3');
    ASSERT_TRUE(w->cellEditor().isOpen());
    EXPECT_EQ(w->tbSel->text(), QStringLiteral("3"));
    // The caret stands behind the typed digit, so further typing continues the number.
    EXPECT_EQ(w->tbSel->cursorPosition(), 1);
    QTest::keyClick(w->tbSel, Qt::Key_Down);
    EXPECT_FALSE(w->cellEditor().isOpen());
    EXPECT_EQ(g().textMatrix(1, 1), QStringLiteral("3"));
    EXPECT_EQ(g().row(), 2);
    // Moving down selects the next cell without opening or changing it.
    EXPECT_EQ(pointRow(2), (QStringList{"8", "80"}));
}

TEST_F(TableEditor, EditorKeysCommitAndMoveWithinTheTable)
{
    struct Case {
        const char* name;
        int row, col;
        int key;
        int caret; ///< -1: at the end
        int toRow, toCol;
        bool closes;
    };
    // A page is ten rows: from 11 up to 1, from 39 down to 49. From row 10 up or row 40 down the
    // cell stays where it is, but the editor still closes. Left and right leave the cell only when
    // the caret is at that end of the text; otherwise the key belongs to the text and the editor
    // stays open.
    const std::vector<Case> cases = {
        {"enter stays", 5, 1, grid::KeyReturn, -1, 5, 1, true},
        {"keypad enter stays", 5, 2, grid::KeySeparator, -1, 5, 2, true},
        {"right at the end", 5, 1, grid::KeyRight, -1, 5, 2, true},
        {"right on the flow", 5, 2, grid::KeyRight, -1, 5, 2, true},
        {"right inside the text", 5, 1, grid::KeyRight, 0, 5, 1, false},
        {"left at the start", 5, 2, grid::KeyLeft, 0, 5, 1, true},
        {"left inside the text", 5, 2, grid::KeyLeft, -1, 5, 2, false},
        {"up", 5, 1, grid::KeyUp, -1, 4, 1, true},
        {"up on the first row", 1, 1, grid::KeyUp, -1, 1, 1, true},
        {"down on the last row", 50, 1, grid::KeyDown, -1, 50, 1, true},
        {"page up", 11, 1, grid::KeyPageUp, -1, 1, 1, true},
        {"page up near the top", 10, 1, grid::KeyPageUp, -1, 10, 1, true},
        {"page down", 39, 2, grid::KeyPageDown, -1, 49, 2, true},
        {"page down near the end", 40, 2, grid::KeyPageDown, -1, 40, 2, true},
    };
    window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(c.row, c.col);
        w->MSFlexGrid1_DblClick();
        ASSERT_TRUE(w->cellEditor().isOpen());
        w->tbSel->setText(QStringLiteral("42"));
        // "42" has two characters, so position 2 is its end and 0 its start.
        w->tbSel->setCursorPosition(c.caret < 0 ? 2 : c.caret);
        w->tbSel_KeyDown(c.key, 0);
        EXPECT_EQ(w->cellEditor().isOpen(), !c.closes);
        EXPECT_EQ(g().row(), c.toRow);
        EXPECT_EQ(g().col(), c.toCol);
        // Closes the editor in the cases where the key left it open, so that every case can check
        // for the text in its starting cell.
        w->cellEditor().commitAndClose();
        EXPECT_EQ(g().textMatrix(c.row, c.col), QStringLiteral("42"));
        // Several cases start from the same cell, so it is emptied for the next one.
        g().setTextMatrix(c.row, c.col, QString());
    }
}

TEST_F(TableEditor, EscAndDeleteOnTheGrid)
{
    window();
    setPoint(1, "9", "90");
    at(1, 1);
    w->MSFlexGrid1_DblClick();
    // The typed 5 is in the editor alone; Esc must drop it and leave the 9 in the grid.
    QTest::keyClicks(w->tbSel, QStringLiteral("5"));
    w->tbSel_KeyDown(grid::KeyEscape, 0);
    EXPECT_EQ(g().textMatrix(1, 1), QStringLiteral("9"));
    EXPECT_FALSE(w->cellEditor().isOpen());
    // A second Esc, now on the grid, keeps the window and its edits.
    w->show();
    QTest::keyClick(&g(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());

    at(1, 2);
    // Delete on the grid empties the selected cell at once, without an editor, and leaves the
    // depth beside it.
    w->MSFlexGrid1_KeyDown(grid::KeyDelete, 0);
    EXPECT_EQ(pointRow(1), (QStringList{"9", ""}));
    EXPECT_FALSE(w->cellEditor().isOpen());

    at(1, 0);
    w->MSFlexGrid1_KeyPress('1');
    EXPECT_FALSE(w->cellEditor().isOpen()); // the fixed column is not edited
}

TEST_F(TableEditor, EnterOnTheGridPressesOk)
{
    window();
    w->show();
    g().setFocus();
    at(1, 1);
    QTest::keyClick(&g(), Qt::Key_Return);
    // The message is about the missing date, since nothing has been entered.
    ASSERT_EQ(script.messages().size(), 1u); // OK ran its checks
    EXPECT_EQ(g().row(), 1);
}

TEST_F(TableEditor, EnterOnAFocusedButtonPressesThatButton)
{
    window();
    // With a date and a point OK would succeed, so an Enter that reached it by mistake would show
    // up as stored rows.
    w->tbRatingDate->setText(QStringLiteral("6/1/2002"));
    setPoint(1, "1", "10");
    w->show();
    w->cmdCancel->setFocus();
    QTest::keyClick(w->cmdCancel, Qt::Key_Return);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(shared.DialogCancelled);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(headers().empty());
    EXPECT_TRUE(points().empty());

    // Ins Row focused: the row moves, the table is not saved.
    window();
    // No date is entered this time, so a stray OK would give itself away by a message.
    setPoint(1, "1", "10");
    w->show();
    at(1, 1);
    w->cmdIns->setFocus();
    QTest::keyClick(w->cmdIns, Qt::Key_Return);
    EXPECT_EQ(pointRow(2), (QStringList{"1", "10"}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(TableEditor, OkCommitsAnOpenEditorFirst)
{
    window();
    w->tbRatingDate->setText(QStringLiteral("6/1/2002"));
    setPoint(1, "1", "10");
    at(2, 1);
    w->MSFlexGrid1_KeyPress('2');
    // Without the commit row 1 alone would pass the checks and be saved, and the 2 just typed
    // would be lost without a word.
    w->cmdOK_Click(); // row 2 now has a depth without a flow
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, QStringLiteral("All fields must be completed as date/time or numeric."));
    EXPECT_EQ(g().textMatrix(2, 1), QStringLiteral("2"));
}
