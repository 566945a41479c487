/*
 * Sends mouse and key events to a Grid and checks the signals it raises and where the active cell
 * and selection end up. The fixture shows one grid of 30 rows by 4 columns with a spy on four of
 * its signals, so its tests read counts and arguments from the spies and positions from the grid.
 * Grid rows and columns count the fixed heading as 0, while model indexes and header sections
 * start at the first ordinary one. The key code functions are also tested directly, without a
 * grid.
 */
#include "Grid.h"
#include "KeyCode.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using grid::Grid;

namespace {

class GridEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.setRows(30);
        g.setCols(4);
        // Three columns of 80 pixels take 240 of the 400 set below, which leaves 160 for the fixed
        // column and the frame.
        for (int c = 1; c < 4; ++c)
            g.setColWidth(c, 1200); // 80 pixels
        g.resize(400, 300);
        g.show();
        g.setFocus();
        g.refresh();
    }

    // The centre of a scrolling cell, in the view's cell area.
    QPoint centre(int row, int col) const { return g.visualRect(g.model()->index(row - 1, col - 1)).center(); }

    // Must stay above the spies: members are built in this order, and each spy connects to the
    // grid as it is constructed.
    Grid g;
    QSignalSpy clicks{&g, &Grid::click};
    QSignalSpy doubleClicks{&g, &Grid::dblClick};
    QSignalSpy keyDowns{&g, &Grid::keyDown};
    QSignalSpy keyPresses{&g, &Grid::keyPress};
};

} // namespace

TEST_F(GridEvents, ClickMovesTheActiveCellAndShiftClickExtendsTheSelection)
{
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centre(4, 2));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.mouseRow(), 4);
    EXPECT_EQ(g.mouseCol(), 2);
    // Shift keeps 4,2 as the anchor and moves only the far corner, so the block is rows 4 to 6 of
    // columns 2 to 3. It still counts as a click.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(6, 3));
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.rowSel(), 6);
    EXPECT_EQ(g.colSel(), 3);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(GridEvents, DoubleClickRaisesOneClickAndOneDoubleClickOnTheCell)
{
    // The desktop's double click: a click, then a press that is also the double click, then a release.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centre(3, 3));
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, centre(3, 3));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 3);
    EXPECT_EQ(g.mouseRow(), 3);
    EXPECT_EQ(g.mouseCol(), 3);
}

TEST_F(GridEvents, ClickOnAHeadingReportsTheFixedRowAndSelectsTheColumn)
{
    QHeaderView* top = g.horizontalHeader();
    // Header sections leave out the fixed column, so section 1 is grid column 2.
    QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, {top->sectionViewportPosition(1) + 5, 5});
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(g.mouseRow(), 0);
    EXPECT_EQ(g.mouseCol(), 2);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.row(), 1);
    // The block runs to the last of the 30 rows, while the active cell stands on the first
    // ordinary one.
    EXPECT_EQ(g.rowSel(), 29);
}

TEST_F(GridEvents, PrintableKeyRaisesKeyDownThenKeyPress)
{
    QTest::keyClick(&g, Qt::Key_5, Qt::NoModifier);
    ASSERT_EQ(keyDowns.count(), 1);
    EXPECT_EQ(keyDowns[0][0].toInt(), 53);
    EXPECT_EQ(keyDowns[0][1].toInt(), 0);
    ASSERT_EQ(keyPresses.count(), 1);
    EXPECT_EQ(keyPresses[0][0].toInt(), '5');
    QTest::keyClick(&g, 'A', Qt::ShiftModifier);
    EXPECT_EQ(keyDowns[1][0].toInt(), 16); // the Shift key itself comes first
    // keyDowns now holds the 5 at entry 0, Shift at 1 and A at 2. Shift types nothing, so
    // keyPresses has only two entries.
    EXPECT_EQ(keyDowns[2][0].toInt(), 65);
    EXPECT_EQ(keyDowns[2][1].toInt(), grid::ShiftMask);
    ASSERT_EQ(keyPresses.count(), 2);
    EXPECT_EQ(keyPresses[1][0].toInt(), 'A');
    EXPECT_EQ(g.row(), 1); // typing does not move or search
}

TEST_F(GridEvents, ChordsWithAltCtrlOrMetaTypeNothing)
{
    // X11 gives such chords the text of the plain key, or a control character.
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } chords[] = {{Qt::AltModifier, "r"}, {Qt::AltModifier | Qt::ShiftModifier, "R"}, {Qt::ControlModifier, "\x12"},
                  {Qt::ControlModifier, "r"}, {Qt::MetaModifier, "r"}};
    // Events are built by hand to set the text of each chord. No separate modifier presses are
    // sent either, so five chords give exactly five key downs.
    for (const auto& c : chords) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_R, c.modifiers, QString::fromLatin1(c.text));
        QApplication::sendEvent(&g, &press);
    }
    EXPECT_EQ(keyDowns.count(), 5);
    EXPECT_EQ(keyPresses.count(), 0);
    // The keypad modifier only says where the key sits; it must not be taken for a chord.
    QKeyEvent keypad(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier, QStringLiteral("7"));
    QApplication::sendEvent(&g, &keypad);
    ASSERT_EQ(keyPresses.count(), 1);
    EXPECT_EQ(keyPresses[0][0].toInt(), '7');
}

TEST_F(GridEvents, DeleteRaisesKeyDownOnly)
{
    QTest::keyClick(&g, Qt::Key_Delete);
    ASSERT_EQ(keyDowns.count(), 1);
    EXPECT_EQ(keyDowns[0][0].toInt(), grid::KeyDelete);
    EXPECT_EQ(keyPresses.count(), 0);
}

TEST_F(GridEvents, ArrowsMoveTheActiveCellAndShiftArrowsTheSelection)
{
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Right);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 2);
    QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.rowSel(), 4);
    // A plain arrow starts from the active row 2, not from the selection's end at row 4, so it
    // lands on row 1.
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(g.row(), 1);
    QTest::keyClick(&g, Qt::Key_Up); // the heading row is not reached by keys
    EXPECT_EQ(g.row(), 1);
    // Down, Right, twice Shift with Down, then Up twice: 2 + 4 + 2 = 8.
    EXPECT_EQ(keyDowns.count(), 8); // the Shift key is a key too
    EXPECT_EQ(keyDowns[0][0].toInt(), grid::KeyDown);
    EXPECT_EQ(keyPresses.count(), 0);
}

// A column narrowed below one pixel (the Width column of a CSV layout) was still reached by the arrows.
TEST(GridHiddenColumns, KeysPassOverColumnsNarrowerThanAPixel)
{
    struct Case {
        std::vector<int> hidden;
        int from;
        int key;
        Qt::KeyboardModifiers modifiers;
        int col;
        int colSel;
        const char* name;
    };
    const Case cases[] = {
        {{2}, 1, Qt::Key_Right, {}, 3, 3, "right over it"},
        {{2}, 3, Qt::Key_Left, {}, 1, 1, "left over it"},
        {{1}, 2, Qt::Key_Left, {}, 2, 2, "left with only a hidden column beyond stays"},
        {{4}, 3, Qt::Key_Right, {}, 3, 3, "right with only a hidden column beyond stays"},
        {{1}, 3, Qt::Key_Home, {}, 2, 2, "home to the first shown"},
        {{4}, 1, Qt::Key_End, {}, 3, 3, "end to the last shown"},
        {{2, 3}, 1, Qt::Key_Right, Qt::ShiftModifier, 1, 4, "the selection reaches past them"},
        {{1}, 1, Qt::Key_Down, {}, 2, 2, "from a hidden column to a shown one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        g.setRows(5);
        g.setCols(5);
        // One twip is a fifteenth of a pixel, which rounds to a width of 0.
        for (int col : c.hidden)
            g.setColWidth(col, 1);
        g.resize(400, 200);
        g.show();
        g.setRow(2);
        g.setCol(c.from);
        // The last case starts on a hidden column, so this must be false there. The Down key then
        // has to leave it for column 2.
        EXPECT_EQ(g.colIsVisible(c.from), std::find(c.hidden.begin(), c.hidden.end(), c.from) == c.hidden.end());
        QTest::keyClick(&g, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(g.col(), c.col);
        EXPECT_EQ(g.colSel(), c.colSel);
        EXPECT_TRUE(g.colIsVisible(g.colSel()));
    }
}

TEST(GridHiddenColumns, HidingTheActiveColumnMovesTheActiveCellToAShownOne)
{
    Grid g;
    g.setRows(3);
    g.setCols(4);
    g.setCol(2);
    g.setColWidth(2, 1);
    EXPECT_EQ(g.col(), 3);
    // Column 3 is the last of four and 2 is already hidden, so the active cell goes left past 2 to
    // column 1.
    g.setColWidth(3, 1);
    EXPECT_EQ(g.col(), 1); // none on the right
    g.setColWidth(2, 800);
    EXPECT_EQ(g.col(), 1); // showing a column moves nothing
}

TEST_F(GridEvents, KeyboardMovesScrollTheActiveRowIntoView)
{
    QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(g.row(), 29);
    EXPECT_EQ(g.col(), 3);
    EXPECT_TRUE(g.rowIsVisible(29));
    // The rows do not all fit in a height of 300 pixels, so showing row 29 whole must have
    // scrolled row 1 away.
    EXPECT_GT(g.topRow(), 1);
}

TEST_F(GridEvents, EnterAndEscGoOnToTheWindow)
{
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "\x1b");
        QApplication::sendEvent(&g, &event);
        // A new QKeyEvent starts out accepted, so this shows that the grid ignored it. Qt passes
        // an ignored key on to the parent widget, which is how a dialog gets Enter and Esc, and
        // the grid must still raise its own signals.
        EXPECT_FALSE(event.isAccepted()) << key;
    }
    ASSERT_EQ(keyDowns.count(), 2);
    EXPECT_EQ(keyDowns[0][0].toInt(), grid::KeyReturn);
    EXPECT_EQ(keyDowns[1][0].toInt(), grid::KeyEscape);
    EXPECT_EQ(keyPresses[0][0].toInt(), 13);
}

TEST(KeyCode, QtKeysGiveTheDesktopCodes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    // The modifier is part of the lookup: 7 is 55 on the main keys and 103 on the keypad, the
    // period 190 and 110. Return and the keypad's Enter share 13, and an unknown key gives 0.
    const Case cases[] = {
        {Qt::Key_Return, {}, 13},          {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, {}, 27},          {Qt::Key_Delete, {}, 46},
        {Qt::Key_PageDown, {}, 34},        {Qt::Key_Right, {}, 39},
        {Qt::Key_Z, {}, 90},               {Qt::Key_7, {}, 55},
        {Qt::Key_7, Qt::KeypadModifier, 103}, {Qt::Key_F1, {}, 112},
        {Qt::Key_Period, {}, 190},         {Qt::Key_Period, Qt::KeypadModifier, 110},
        {Qt::Key_unknown, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(grid::keyCodeOf(event), c.code);
    }
    EXPECT_EQ(grid::shiftStateOf(Qt::ShiftModifier | Qt::AltModifier), grid::ShiftMask | grid::AltMask);
    // The keypad modifier has no bit in the mask, so only Ctrl is left.
    EXPECT_EQ(grid::shiftStateOf(Qt::ControlModifier | Qt::KeypadModifier), grid::CtrlMask);
}
