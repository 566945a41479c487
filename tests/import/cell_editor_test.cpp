#include "ImportSetupFixture.h"

#include "CellEditor.h"
#include "Grid.h"
#include "KeyCode.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using setup::frmImport;

// The cell editor as the import setup uses it.
class CellEditing : public ImportSetupFixture {
protected:
    void SetUp() override
    {
        makeStation(3);
        shared.ChannelSettings.ImportWidth[1] = 9;
        shared.StationInfo.ImportType = 2; // a layout with widths, whose Width column shows
        window();
    }

    grid::Grid& g() { return *w->MSFlexGrid1; }
    void typeIntoEditor(const QString& keys) { QTest::keyClicks(w->tbSel, keys); }
};

TEST_F(CellEditing, TypingReplacesTheCellAndEnterCommitsAndMovesDown)
{
    g().setRow(2);
    g().setCol(1);
    w->MSFlexGrid1_KeyPress('1');
    ASSERT_TRUE(w->cellEditor().isOpen());
    EXPECT_EQ(w->tbSel->text(), QStringLiteral("1"));
    typeIntoEditor(QStringLiteral("2"));
    w->tbSel_KeyDown(grid::KeyReturn, 0);
    EXPECT_EQ(g().textMatrix(2, 1), QStringLiteral("12"));
    EXPECT_EQ(g().row(), 3);
    EXPECT_FALSE(w->cellEditor().isOpen());
    EXPECT_FALSE(w->tbSel->isVisibleTo(w.get()));
}

TEST_F(CellEditing, EscGivesTheCellItsTextBack)
{
    g().setRow(2);
    g().setCol(1);
    w->MSFlexGrid1_DblClick();
    EXPECT_EQ(w->tbSel->text(), QStringLiteral("9"));
    typeIntoEditor(QStringLiteral("5"));
    EXPECT_EQ(w->tbSel->text(), QStringLiteral("95"));
    w->tbSel_KeyDown(grid::KeyEscape, 0);
    EXPECT_EQ(g().textMatrix(2, 1), QStringLiteral("9"));
    EXPECT_EQ(g().row(), 2);
    EXPECT_FALSE(w->cellEditor().isOpen());
}

TEST_F(CellEditing, EnterOnTheLastRowCommitsAndStays)
{
    for (int key : {int(grid::KeyReturn), int(grid::KeySeparator)}) {
        SCOPED_TRACE(key);
        g().setRow(4);
        g().setCol(3);
        w->MSFlexGrid1_KeyPress('x');
        w->tbSel_KeyDown(key, 0);
        EXPECT_EQ(g().textMatrix(4, 3), QStringLiteral("x"));
        EXPECT_EQ(g().row(), 4);
    }
}

TEST_F(CellEditing, FixedColumnAndUnprintableKeysDoNotOpen)
{
    g().setRow(2);
    g().setCol(0);
    w->MSFlexGrid1_KeyPress('7');
    w->MSFlexGrid1_DblClick();
    EXPECT_FALSE(w->cellEditor().isOpen());
    g().setCol(1);
    for (int code : {8, 13, 27, 127}) {
        w->MSFlexGrid1_KeyPress(code);
        EXPECT_FALSE(w->cellEditor().isOpen()) << code;
    }
    EXPECT_EQ(g().textMatrix(2, 0), QStringLiteral("1"));
    EXPECT_EQ(g().textMatrix(2, 1), QStringLiteral("9"));
}

// On a CSV layout the Width column is hidden, yet the arrows reached it and the editor opened there
// zero pixels wide, taking the typing into a cell nobody saw.
TEST_F(CellEditing, TheHiddenWidthColumnIsNeitherReachedNorEdited)
{
    g().setCol(1);
    w->cmbFileType->setCurrentIndex(0);
    EXPECT_EQ(g().col(), 2); // the active cell left the column as it was hidden
    w->show();
    g().setFocus();
    g().setRow(2);
    g().setCol(2);
    QTest::keyClick(&g(), Qt::Key_Left);
    EXPECT_EQ(g().col(), 2);
    QTest::keyClick(&g(), Qt::Key_Home);
    EXPECT_EQ(g().col(), 2);

    g().setCol(1);
    QTest::keyClick(&g(), Qt::Key_5);
    w->MSFlexGrid1_DblClick();
    EXPECT_FALSE(w->cellEditor().isOpen());
    EXPECT_FALSE(w->tbSel->isVisibleTo(w.get()));
    EXPECT_EQ(g().textMatrix(2, 1), QStringLiteral("9"));

    w->cmbFileType->setCurrentIndex(2); // shown again, it is reached and edited as before
    g().setCol(2);
    QTest::keyClick(&g(), Qt::Key_Left);
    EXPECT_EQ(g().col(), 1);
    QTest::keyClick(&g(), Qt::Key_5);
    EXPECT_TRUE(w->cellEditor().isOpen());
    EXPECT_GT(w->tbSel->width(), 0);
}

TEST_F(CellEditing, GridKeysDeleteEmptiesAndEnterMovesDown)
{
    g().setRow(2);
    g().setCol(1);
    w->MSFlexGrid1_KeyDown(grid::KeyDelete, 0);
    EXPECT_TRUE(g().textMatrix(2, 1).isEmpty());
    EXPECT_FALSE(w->cellEditor().isOpen());
    w->MSFlexGrid1_KeyDown(grid::KeyReturn, 0);
    w->MSFlexGrid1_KeyDown(grid::KeySeparator, 0);
    w->MSFlexGrid1_KeyDown(grid::KeyReturn, 0);
    EXPECT_EQ(g().row(), 4) << "stops at the last row";
}

TEST_F(CellEditing, LeavingCommitsIntoTheCellThatWasOpened)
{
    g().setRow(2);
    g().setCol(3);
    w->MSFlexGrid1_KeyPress('S');
    typeIntoEditor(QStringLiteral("tage"));
    // The click that takes the focus away also moves the active cell.
    g().setRow(4);
    g().setCol(2);
    bool cancel = false;
    w->tbSel_Validate(cancel);
    w->tbSel_LostFocus();
    EXPECT_EQ(g().textMatrix(2, 3), QStringLiteral("Stage"));
    EXPECT_TRUE(g().textMatrix(4, 2).isEmpty());
    EXPECT_FALSE(w->tbSel->isVisibleTo(w.get()));
}

TEST_F(CellEditing, OkCommitsTheOpenEditorBeforeReadingTheGrid)
{
    g().setRow(3);
    g().setCol(4);
    w->MSFlexGrid1_KeyPress('W');
    typeIntoEditor(QStringLiteral("eir"));
    w->cmdOK_Click();
    EXPECT_EQ(shared.ChannelSettings.RecSta[2], QStringLiteral("Weir"));
}

TEST_F(CellEditing, RealKeysAndAClickOnOkOnAShownWindow)
{
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    g().setFocus();
    g().setRow(2);
    g().setCol(1);
    QTest::keyClick(&g(), Qt::Key_1);
    ASSERT_TRUE(w->tbSel->hasFocus());
    const QRect box = w->tbSel->geometry();
    EXPECT_GT(box.left(), g().geometry().left());
    EXPECT_GT(box.top(), g().geometry().top());
    QTest::keyClicks(w->tbSel, QStringLiteral("2"));
    QTest::keyClick(w->tbSel, Qt::Key_Return);
    EXPECT_EQ(g().textMatrix(2, 1), QStringLiteral("12"));
    EXPECT_EQ(g().row(), 3);
    EXPECT_TRUE(g().hasFocus());
    EXPECT_TRUE(w->isVisible()) << "Enter does not reach the window's buttons";

    QTest::keyClick(&g(), Qt::Key_4);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(shared.ChannelSettings.ImportWidth[1], 12);
    EXPECT_EQ(shared.ChannelSettings.ImportWidth[2], 4);
}

TEST_F(CellEditing, EditorCoversItsCellExactly)
{
    w->show();
    for (int col : {1, 4}) {
        SCOPED_TRACE(col);
        g().setRow(3);
        g().setCol(col);
        w->MSFlexGrid1_DblClick();
        const QRect cell = g().visualRect(g().model()->index(2, col - 1));
        EXPECT_EQ(w->tbSel->geometry(), cell.translated(g().viewport()->mapTo(w.get(), QPoint(0, 0))));
        EXPECT_FALSE(w->tbSel->hasFrame());
        EXPECT_EQ(w->tbSel->text(), g().textMatrix(3, col));
        w->tbSel_KeyDown(grid::KeyEscape, 0);
    }
}

// A number stands right-aligned in its cell, but the editor showed it on the left: opening moved it.
TEST_F(CellEditing, OpeningKeepsTheTextWhereTheCellShowsIt)
{
    g().setTextMatrix(2, 2, QStringLiteral("ft"));
    w->show();
    for (int col : {1, 2}) {
        SCOPED_TRACE(g().textMatrix(2, col).toStdString());
        g().setRow(3); // the active cell is highlighted: compare the cell as it shows unselected
        g().setCol(col);
        g().refresh();
        const QRect cell = g().cellRect(2, col).translated(g().mapTo(w.get(), QPoint(0, 0)));
        const auto before = testsupport::inkSpan(w->grab().toImage(), cell);
        ASSERT_GE(before.first, cell.left());
        g().setRow(2);
        w->MSFlexGrid1_DblClick();
        ASSERT_TRUE(w->cellEditor().isOpen());
        EXPECT_EQ(w->tbSel->alignment() & Qt::AlignHorizontal_Mask,
                  g().cellAlignment(2, col) & Qt::AlignHorizontal_Mask);
        const auto after = testsupport::inkSpan(w->grab().toImage(), cell);
        EXPECT_NEAR(after.first, before.first, 2);
        EXPECT_NEAR(after.second, before.second, 2);
        w->tbSel_KeyDown(grid::KeyEscape, 0);
    }
}

TEST_F(CellEditing, AKeyChordTypesNothing)
{
    w->show();
    g().setFocus();
    g().setRow(2);
    g().setCol(3);
    g().setText(QStringLiteral("m"));
    // Alt+O, a button habit, comes with the plain key's text on X11.
    QKeyEvent chord(QEvent::KeyPress, Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
    QApplication::sendEvent(&g(), &chord);
    EXPECT_FALSE(w->cellEditor().isOpen());
    EXPECT_EQ(g().text(), QStringLiteral("m"));
    EXPECT_TRUE(w->isVisible());

    // Nor in the open editor.
    w->MSFlexGrid1_DblClick();
    QKeyEvent inEditor(QEvent::KeyPress, Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
    QApplication::sendEvent(w->tbSel, &inEditor);
    QTest::keyClicks(w->tbSel, QStringLiteral("a"));
    EXPECT_EQ(w->tbSel->text(), QStringLiteral("ma"));
}

// A channel table taller than the grid shows: the rule keeps 11 rows above the active row once it
// reaches 13, and 10 at the last row as far as the grid scrolls.
class CellEditorScroll : public ImportSetupFixture {};

TEST_F(CellEditorScroll, EnterDownTheGridFollowsTheScrollRule)
{
    makeStation(40);
    window().show();
    grid::Grid& g = *w->MSFlexGrid1;
    g.refresh();
    const int last = g.rows() - 1;
    ASSERT_FALSE(g.rowIsVisible(20)) << "the grid must scroll for the test to mean anything";
    // The grid shows no empty space below its last row, so it may stop short of the rule's top row there.
    g.setTopRow(last);
    const int furthest = g.topRow();
    g.setTopRow(1);

    int scrolls = 0;
    for (int r = 1; r < last; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(g.row(), r);
        // The move comes first and does not scroll; the rule then looks at the row below the new row.
        const int now = r + 1;
        const bool belowHidden = now < last && !g.rowIsVisible(now + 1);
        const int topBefore = g.topRow();
        w->MSFlexGrid1_KeyDown(grid::KeyReturn, 0);
        g.refresh();
        if (now == last) {
            EXPECT_EQ(g.topRow(), std::min(now - 10, furthest));
        } else if (belowHidden) {
            ++scrolls;
            EXPECT_EQ(g.topRow(), now < 13 ? 1 : now - 11);
        } else {
            EXPECT_EQ(g.topRow(), topBefore);
        }
        EXPECT_TRUE(g.rowIsVisible(now));
    }
    EXPECT_GT(scrolls, 1);
}
