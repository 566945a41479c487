/*
 * Drives a Grid from code and checks its shape, selection, block text, sizes, geometry, drawing
 * and change signals. The fixed row and column are number 0 in the grid's own calls but headers in
 * the view, so ordinary cell r,c is model index r - 1, c - 1. Sizes are set in twips and shown at
 * 15 to a pixel, and the tests compare both units. ShownGrid supplies a visible grid with known
 * pixel sizes, while GridTexts draws a grid with and without its texts in two styles and compares
 * where the ink falls.
 */
#include "Grid.h"

#include "TestEnvironment.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using grid::Grid;

namespace {

// A grid whose every cell holds "r,c", so moved or lost texts show.
void fillCoordinates(Grid& g)
{
    // Starts at 0, so the heading cells are filled as well.
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            g.setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
}

} // namespace

TEST(GridShape, StartsWithTwoRowsAndTwoColumnsOnTheFirstOrdinaryCell)
{
    Grid g;
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.model()->rowCount(), 1); // the fixed row and column are headings, not items
    EXPECT_EQ(g.model()->columnCount(), 1);
}

TEST(GridShape, RowsLoweredThenRaisedComeBackEmpty)
{
    Grid g;
    g.setRows(6);
    g.setCols(5);
    fillCoordinates(g);
    // Drops rows 4 and 5. Raising the count to 7 then adds rows 4 to 6, which must not bring back
    // old texts such as "4,0".
    g.setRows(4);
    g.setRows(7);
    EXPECT_EQ(g.textMatrix(3, 4), "3,4");
    EXPECT_EQ(g.textMatrix(0, 2), "0,2");
    for (int r = 4; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(g.textMatrix(r, c), "") << r << "," << c;
    EXPECT_EQ(g.model()->rowCount(), 6);
}

TEST(GridShape, ColumnsLoweredThenRaisedComeBackEmpty)
{
    Grid g;
    g.setRows(3);
    g.setCols(5);
    fillCoordinates(g);
    g.setCols(2);
    g.setCols(5);
    EXPECT_EQ(g.textMatrix(2, 1), "2,1");
    EXPECT_EQ(g.textMatrix(2, 2), "");
    EXPECT_EQ(g.textMatrix(0, 4), "");
    // Section 0 is grid column 1, which was kept; section 1 is column 2, whose heading went with
    // the dropped column.
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole), "0,1");
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole), "");
}

TEST(GridShape, ClearEmptiesEveryCellButKeepsShapeAndActiveCell)
{
    Grid g;
    g.setRows(38);
    g.setCols(15);
    fillCoordinates(g);
    g.setRow(20);
    g.setCol(7);
    g.clear();
    EXPECT_EQ(g.rows(), 38);
    EXPECT_EQ(g.cols(), 15);
    EXPECT_EQ(g.row(), 20);
    EXPECT_EQ(g.col(), 7);
    // Counts from 0 because clear() empties the heading row and column too.
    for (int r = 0; r < 38; ++r)
        for (int c = 0; c < 15; ++c)
            ASSERT_EQ(g.textMatrix(r, c), "") << r << "," << c;
}

TEST(GridShape, FixedCellsShowAsHeadingsAndFollowEdits)
{
    Grid g;
    g.setCols(5);
    g.setRows(4);
    g.setTextMatrix(0, 3, "Label");
    g.setTextMatrix(2, 0, "1");
    g.setTextMatrix(2, 3, "date");
    const QAbstractItemModel& m = *g.model();
    // Header section 2 is grid column 3 and vertical section 1 is grid row 2; index 1,2 below is
    // likewise cell 2,3.
    EXPECT_EQ(m.headerData(2, Qt::Horizontal, Qt::DisplayRole), "Label");
    EXPECT_EQ(m.headerData(1, Qt::Vertical, Qt::DisplayRole), "1");
    EXPECT_EQ(m.data(m.index(1, 2), Qt::DisplayRole), "date");
    // The model offers the text for display only and gives no value to edit.
    EXPECT_FALSE(m.data(m.index(1, 2), Qt::EditRole).isValid());
}

TEST(GridShape, OutsideTheGridThrows)
{
    Grid g;
    g.setRows(3);
    g.setCols(3);
    EXPECT_THROW(g.textMatrix(3, 0), std::out_of_range);
    EXPECT_THROW(g.setTextMatrix(0, -1, "x"), std::out_of_range);
    EXPECT_THROW(g.setRow(3), std::out_of_range);
    EXPECT_THROW(g.setColSel(3), std::out_of_range);
    EXPECT_THROW(g.setColWidth(3, 100), std::out_of_range);
    EXPECT_THROW(g.rowIsVisible(-1), std::out_of_range);
    // The fixed row and column cannot be removed, so 1 is the lowest count. A refused call leaves
    // the shape as it was.
    EXPECT_THROW(g.setRows(0), std::invalid_argument);
    EXPECT_THROW(g.setCols(0), std::invalid_argument);
    EXPECT_EQ(g.rows(), 3);
}

TEST(GridSelection, SettingRowOrColumnCollapsesTheSelection)
{
    Grid g;
    g.setRows(10);
    g.setCols(6);
    g.setRow(2);
    g.setCol(1);
    // The selection's end is set after the active cell, because setRow and setCol would pull it
    // back to the cell.
    g.setRowSel(5);
    g.setColSel(3);
    EXPECT_EQ(g.rowSel(), 5);
    // Each setter collapses only its own direction: the rows shrink to row 4, while the columns
    // still reach 3 until setCol is called.
    g.setRow(4);
    EXPECT_EQ(g.rowSel(), 4);
    EXPECT_EQ(g.colSel(), 3);
    g.setCol(2);
    EXPECT_EQ(g.colSel(), 2);
}

TEST(GridSelection, ShrinkingPullsActiveCellAndSelectionInside)
{
    Grid g;
    g.setRows(10);
    g.setCols(6);
    g.setRow(8);
    g.setCol(5);
    g.setRows(1); // only the heading row, as a rating list without ratings
    g.setCols(3);
    EXPECT_EQ(g.row(), 0);
    EXPECT_EQ(g.rowSel(), 0);
    EXPECT_EQ(g.col(), 2);
    // Writes to the active cell, which is now heading cell 0,2: row 8 was pulled to 0 and column 5
    // to 2.
    g.setText("Rating");
    EXPECT_EQ(g.textMatrix(0, 2), "Rating");
}

TEST(GridSelection, ClipReadsTheBlockWhicheverWayItWasSelected)
{
    Grid g;
    g.setRows(6);
    g.setCols(5);
    fillCoordinates(g);
    g.setRow(3);
    g.setCol(3);
    g.setRowSel(2);
    g.setColSel(1);
    // The active cell 3,3 is the bottom right here, yet the text starts at the top left 2,1. Tabs
    // part the columns and carriage returns the rows, with none after the last row.
    EXPECT_EQ(g.clip(), "2,1\t2,2\t2,3\r3,1\t3,2\t3,3");
    g.setRow(0); // heading cells belong to a block like any other
    g.setCol(4);
    EXPECT_EQ(g.clip(), "0,4");
    // A heading cell has no model index, so the view has nothing to highlight although the block
    // is 0,4.
    EXPECT_TRUE(g.selectionModel()->selectedIndexes().isEmpty());
}

TEST(GridSelection, ViewHighlightsTheBlockAndMarksTheActiveCell)
{
    Grid g;
    g.setRows(6);
    g.setCols(5);
    g.setRow(4);
    g.setCol(2);
    g.setRowSel(2);
    g.setColSel(3);
    // Rows 2 to 4 of columns 2 to 3 make 3 * 2 = 6 cells. The current index stays on active cell
    // 4,2 though the block was extended upwards.
    EXPECT_EQ(g.selectionModel()->selectedIndexes().size(), 6);
    EXPECT_EQ(g.currentIndex(), g.model()->index(3, 1));
}

namespace {

// One write to the clip: the active cell, the opposite corner of the block, and the text to put in
// it.
struct ClipCase {
    const char* name;
    int row, col, rowSel, colSel;
    QString text;
    std::vector<QStringList> expected; // rows 1..3 of columns 1..3 afterwards
};

} // namespace

TEST(GridSelection, WritingClipFillsTheBlockFromItsTopLeftAndDropsTheRest)
{
    // An empty piece of text still overwrites: "a\t\r\tb" empties 1,2 and 2,1, while cells the
    // text does not reach keep theirs. A line end after the last row starts no further row, or 3,2
    // would be emptied in the fourth case. CR LF counts as one end; taken as two, it would put "b"
    // in row 3.
    const std::vector<ClipCase> cases = {
        {"one cell takes one value", 1, 1, 1, 1, "a\tb\rc\td",
         {{"a", "1,2", "1,3"}, {"2,1", "2,2", "2,3"}, {"3,1", "3,2", "3,3"}}},
        {"block chosen bottom-up, text larger", 2, 2, 1, 1, "a\tb\tc\rd\te\tf\rg\th\ti",
         {{"a", "b", "1,3"}, {"d", "e", "2,3"}, {"3,1", "3,2", "3,3"}}},
        {"text smaller leaves the rest", 1, 1, 3, 3, "a\t\r\tb",
         {{"a", "", "1,3"}, {"", "b", "2,3"}, {"3,1", "3,2", "3,3"}}},
        {"line feeds alone end rows", 1, 2, 3, 3, "a\tb\nc\td\n",
         {{"1,1", "a", "b"}, {"2,1", "c", "d"}, {"3,1", "3,2", "3,3"}}},
        {"CR LF ends rows once", 1, 1, 3, 1, "a\r\nb\r\nc\r\n",
         {{"a", "1,2", "1,3"}, {"b", "2,2", "2,3"}, {"c", "3,2", "3,3"}}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        g.setRows(5);
        g.setCols(5);
        fillCoordinates(g);
        g.setRow(c.row);
        g.setCol(c.col);
        g.setRowSel(c.rowSel);
        g.setColSel(c.colSel);
        g.setClip(c.text);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(g.textMatrix(r + 1, k + 1), c.expected[r][k]) << r + 1 << "," << k + 1;
        // Cells outside the block, an ordinary one and a heading one, stay untouched.
        EXPECT_EQ(g.textMatrix(4, 4), "4,4");
        EXPECT_EQ(g.textMatrix(0, 1), "0,1");
    }
}

TEST(GridSize, WidthsAndHeightsInTwipsBecomePixels)
{
    Grid g;
    g.setRows(38);
    g.setCols(15);
    g.setColWidth(0, 200);
    g.setColWidth(1, 900);
    g.setColWidth(2, 1);
    g.setRowHeight(0, 300);
    g.setRowHeight(5, 190);
    // The getters return the twips as they were set, not the rounded pixels turned back into
    // twips: 190 stays 190, though the row is drawn 13 pixels high.
    EXPECT_EQ(g.colWidth(1), 900);
    EXPECT_EQ(g.colWidth(2), 1);
    EXPECT_EQ(g.colWidth(3), Grid::DefaultColWidth);
    EXPECT_EQ(g.rowHeight(5), 190);
    EXPECT_EQ(g.columnWidth(0), 60);          // 900 twips at 15 a pixel
    EXPECT_EQ(g.columnWidth(1), 0);           // one twip hides the column
    // Pixels are rounded to the nearest: 200 / 15 = 13.3 gives 13 here, and 190 / 15 = 12.7 gives
    // 13 for the row below.
    EXPECT_EQ(g.verticalHeader()->width(), 13); // the fixed column
    EXPECT_EQ(g.horizontalHeader()->height(), 20);
    // Qualified because the grid's own rowHeight answers in twips. The view's row 4 is grid row 5.
    EXPECT_EQ(g.QTableView::rowHeight(4), 13);
    // A width of -1 restores the default.
    g.setColWidth(1, -1);
    EXPECT_EQ(g.colWidth(1), Grid::DefaultColWidth);
}

TEST(GridSize, AddedRowsAndColumnsTakeTheDefaultSize)
{
    Grid g;
    g.setRows(3);
    g.setCols(3);
    g.setColWidth(2, 3000);
    g.setRowHeight(2, 600);
    // Removing the last row and column must also forget their sizes, or the ones added next would
    // take 600 and 3000.
    g.setRows(2);
    g.setCols(2);
    g.setRows(3);
    g.setCols(3);
    EXPECT_EQ(g.colWidth(2), Grid::DefaultColWidth);
    EXPECT_EQ(g.rowHeight(2), Grid::DefaultRowHeight);
    EXPECT_EQ(g.columnWidth(1), Grid::DefaultColWidth / 15);
}

namespace {

// A shown grid of 100 rows with room for about ten rows, sizes chosen to give whole pixels.
class ShownGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.setRows(100);
        g.setCols(5);
        // These widths are 20, 80 and 100 pixels, so nothing is lost when results are compared in
        // either unit.
        g.setColWidth(0, 300);
        g.setColWidth(1, 1200);
        g.setColWidth(2, 1500);
        g.setRowHeight(0, 300);
        g.resize(400, 2 * g.frameWidth() + 20 + 10 * 16 + 8); // ten rows whole, the eleventh cut
        g.show();
        g.refresh();
    }

    Grid g;
};

} // namespace

TEST_F(ShownGrid, CellGeometryIsOfTheActiveCellAsShown)
{
    // The cell geometry is in twips and counts from the grid's outer edge, so the frame is
    // converted and added.
    const int frame = g.frameWidth() * 15;
    g.setRow(3);
    g.setCol(2);
    EXPECT_EQ(g.cellLeft(), frame + 300 + 1200);
    EXPECT_EQ(g.cellTop(), frame + 300 + 2 * Grid::DefaultRowHeight);
    EXPECT_EQ(g.cellWidth(), 1500);
    EXPECT_EQ(g.cellHeight(), Grid::DefaultRowHeight);
    // Scrolling by one row brings row 3 one row height closer to the heading.
    g.setTopRow(2);
    EXPECT_EQ(g.cellTop(), frame + 300 + Grid::DefaultRowHeight);
    // The fixed cell does not scroll, so it stays at the frame even with row 2 on top.
    g.setRow(0);
    g.setCol(0);
    EXPECT_EQ(g.cellLeft(), frame);
    EXPECT_EQ(g.cellTop(), frame);
    EXPECT_EQ(g.cellWidth(), 300);
    EXPECT_EQ(g.cellHeight(), 300);
}

TEST_F(ShownGrid, CellRectIsTheAreaInsideTheGridLinesAsShown)
{
    const int frame = g.frameWidth();
    // 15 twips a pixel: column 2 starts 100 pixels in, rows are 16 pixels with their line.
    EXPECT_EQ(g.cellRect(3, 2), QRect(frame + 20 + 80, frame + 20 + 2 * 16, 99, 15));
    // Three rows of 16 pixels less one line: the lines between the rows belong to the area and
    // only the last is left out.
    EXPECT_EQ(g.cellRect(3, 2, 3), QRect(frame + 20 + 80, frame + 20 + 2 * 16, 99, 3 * 16 - 1));
    const int last = g.rows() - 1;
    // Starts at row 98 and spans 98, 99 and one row that does not exist, which still counts 16
    // pixels.
    EXPECT_EQ(g.cellRect(last - 1, 1, 3).height(), 3 * 16 - 1); // past the last row at the row's height
    // A fixed cell is its full 20 by 20 pixels, with no line taken off.
    EXPECT_EQ(g.cellRect(0, 0), QRect(frame, frame, 20, 20));
    g.setTopRow(2);
    EXPECT_EQ(g.cellRect(3, 2).top(), frame + 20 + 16);
    g.setColWidth(1, 1);
    // The width stops at 0, not at -1 after taking off the grid line.
    EXPECT_EQ(g.cellRect(3, 1).width(), 0); // a hidden column
}

TEST_F(ShownGrid, RowsAreVisibleOnlyWhileShownWhole)
{
    EXPECT_EQ(g.topRow(), 1);
    EXPECT_TRUE(g.rowIsVisible(0));
    EXPECT_TRUE(g.rowIsVisible(1));
    // Rows 1 to 10 fit whole; row 11 has only 8 of its 16 pixels and does not count.
    EXPECT_TRUE(g.rowIsVisible(10));
    EXPECT_FALSE(g.rowIsVisible(11));
    g.setTopRow(40);
    EXPECT_EQ(g.topRow(), 40);
    EXPECT_FALSE(g.rowIsVisible(39));
    EXPECT_TRUE(g.rowIsVisible(40));
    EXPECT_TRUE(g.rowIsVisible(49));
    EXPECT_FALSE(g.rowIsVisible(50));
    // The heading row stays visible however far the rest is scrolled.
    EXPECT_TRUE(g.rowIsVisible(0));
}

TEST_F(ShownGrid, TopRowStopsWhereTheLastRowIsShown)
{
    g.setTopRow(99);
    // Ten rows fit, so with 90 on top the last row 99 is whole and there is nothing left to
    // scroll.
    EXPECT_EQ(g.topRow(), 90);
    EXPECT_TRUE(g.rowIsVisible(99));
}

TEST_F(ShownGrid, MovingTheActiveCellInCodeDoesNotScroll)
{
    // Only the active cell changes here, unlike a move by key, which scrolls the row into view.
    g.setRow(80);
    EXPECT_EQ(g.topRow(), 1);
    EXPECT_FALSE(g.rowIsVisible(80));
}

TEST_F(ShownGrid, RowsAddedJustBeforeScrollingCanBeReached)
{
    g.setRows(300);
    // Follows setRows directly, with no refresh between: the scroll range must already cover the
    // new rows. The range for 100 rows would stop at 90.
    g.setTopRow(250);
    EXPECT_EQ(g.topRow(), 250);
}

namespace {

// A shown grid at the default row heights, its texts drawn in each of two styles: one whose heading
// labels keep a small margin and one whose margin leaves less room than the font needs.
class GridTexts : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        style.reset(QStyleFactory::create(QString::fromLatin1(GetParam())));
        // The factory returns null for a style it does not know. A fatal failure in SetUp also
        // keeps the test body from running, where g would still be null.
        ASSERT_NE(style, nullptr);
        g = std::make_unique<Grid>();
        g->setStyle(style.get());
        for (QWidget* part : g->findChildren<QWidget*>()) // a style reaches no child by itself
            part->setStyle(style.get());
        g->setRows(4);
        g->setCols(3);
        g->setColWidth(0, 800);
        g->setColWidth(1, 1200);
        g->setColWidth(2, 1200);
        g->resize(300, 120);
        g->show();
    }

    /// The grid drawn with its texts, then without them.
    std::pair<QImage, QImage> drawn()
    {
        g->setRow(3); // the active cell is highlighted: keep it apart from the cells compared
        g->setCol(2);
        g->refresh();
        const QImage texts = g->grab().toImage();
        // Clearing also empties the headings, so the texts are saved first and put back in the
        // same row by row order.
        std::vector<QString> kept;
        for (int r = 0; r < g->rows(); ++r)
            for (int c = 0; c < g->cols(); ++c)
                kept.push_back(g->textMatrix(r, c));
        g->clear();
        g->refresh();
        // clear() keeps the sizes and the active cell, so the two pictures differ by the texts
        // alone.
        const QImage blank = g->grab().toImage();
        for (int r = 0, i = 0; r < g->rows(); ++r)
            for (int c = 0; c < g->cols(); ++c)
                g->setTextMatrix(r, c, kept[i++]);
        return {texts, blank};
    }

    // setStyle does not take ownership. Members are destroyed in reverse order, so the grid below
    // goes first.
    std::unique_ptr<QStyle> style; // outlives the grid that draws with it
    std::unique_ptr<Grid> g;
};

} // namespace

TEST_P(GridTexts, FixedColumnTextsShareTheBaselineOfTheirRow)
{
    for (int r = 1; r <= 2; ++r) {
        g->setTextMatrix(r, 0, QString::number(r));
        g->setTextMatrix(r, 1, QString::number(r * 10));
        g->setTextMatrix(r, 2, QStringLiteral("Label"));
    }
    const auto [texts, blank] = drawn();
    for (int r = 1; r <= 2; ++r) {
        SCOPED_TRACE(r);
        const auto fixed = testsupport::inkRows(texts, blank, g->cellRect(r, 0));
        // Rules out cells without ink, which could otherwise compare equal.
        ASSERT_GE(fixed.first, 0);
        // Both cells hold digits, so top and bottom must agree. "Label" has taller letters but
        // none that go below the line, so only its lower edge is compared.
        EXPECT_EQ(fixed, testsupport::inkRows(texts, blank, g->cellRect(r, 1)));
        EXPECT_EQ(fixed.second, testsupport::inkRows(texts, blank, g->cellRect(r, 2)).second); // baseline
    }
}

// The heading row is only just taller than the font: its texts must still show whole, and centred as
// the same text is in a cell.
TEST_P(GridTexts, HeadingTextsStandWholeAndCentred)
{
    // The first text has a p that reaches below the baseline, the second has nothing below it.
    for (const char* heading : {"Description", "ft"}) {
        SCOPED_TRACE(heading);
        g->setTextMatrix(0, 1, QString::fromLatin1(heading));
        g->setTextMatrix(1, 1, QString::fromLatin1(heading));
        const auto [texts, blank] = drawn();
        const QRect headingCell = g->cellRect(0, 1);
        const QRect cell = g->cellRect(1, 1);
        const auto inHeading = testsupport::inkRows(texts, blank, headingCell);
        const auto inCell = testsupport::inkRows(texts, blank, cell);
        ASSERT_GE(inCell.first, 0);
        // A heading cut off at either edge would have less ink height than the same text in the
        // cell.
        EXPECT_EQ(inHeading.second - inHeading.first, inCell.second - inCell.first);
        // The gap above the ink less the gap below it: 3 pixels above and 5 below give -2, and 0
        // is exactly centred. The same sum for the cell may differ by 1, as pixels are whole.
        const int headingCentre = inHeading.first - headingCell.top() - (headingCell.bottom() - inHeading.second);
        const int cellCentre = inCell.first - cell.top() - (cell.bottom() - inCell.second);
        EXPECT_NEAR(headingCentre, cellCentre, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, GridTexts, ::testing::Values("Fusion", "Windows"));

TEST(GridRedraw, ChangesWhileOffAreAnnouncedOnceWhenTurnedOn)
{
    Grid g;
    g.setRows(1001);
    g.setCols(3);
    // Attached after the shape is set, so only changes of text are counted.
    QSignalSpy changes(g.model(), &QAbstractItemModel::dataChanged);
    g.setRedraw(false);
    for (int r = 1; r <= 1000; ++r)
        g.setTextMatrix(r, 2, QString::number(r));
    // The texts are stored at once; only the signal waits for setRedraw(true).
    EXPECT_EQ(g.textMatrix(1000, 2), "1000");
    EXPECT_EQ(changes.count(), 0);
    g.setRedraw(true);
    ASSERT_EQ(changes.count(), 1);
    // The single signal covers all 1000 by 2 ordinary cells, from index 0,0 to 999,1, though only
    // grid column 2 was written.
    EXPECT_EQ(changes[0][0].toModelIndex(), g.model()->index(0, 0));
    EXPECT_EQ(changes[0][1].toModelIndex(), g.model()->index(999, 1));
    EXPECT_TRUE(g.redraw());
}
