/*
 * Draws charts on a surface that records each drawing operation, then checks the recorded list
 * instead of pixels. The fixture's draw and drawSpan feed Chart::DrawChart, and its filters pick
 * out lines, boxes, strips and labels by kind, colour, font and position. Expected places come
 * from the chart's own layout(), XPos and YPos, which describe the latest draw. Operations pile up
 * across draws, so a test that draws again calls clearOps first unless nothing was recorded.
 */
#include "Chart.h"
#include "ChartColors.h"
#include "DayNumber.h"
#include "RecordingSurface.h"
#include "Shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace reports;
using Kind = RecordingSurface::Kind;
using Op = RecordingSurface::Op;

namespace {

class ChartTest : public ::testing::Test {
protected:
    const double start = text::dateSerial(2002, 3, 5);

    // A negative rowCount stands for the last row of the table, rows() - 1. Titles and axis
    // captions are fixed here; a test that needs other ones calls DrawChart itself.
    void draw(const ChartData& data, double xMin, double xMax, double yMin, double yMax, int series = 1,
              int rowCount = -1, bool bPrint = false)
    {
        chart.DrawChart(data, xMin, xMax, yMin, yMax, "Title", "Sub", "Date", "Stage",
                        static_cast<std::int16_t>(series), rowCount < 0 ? data.rows() - 1 : rowCount, bPrint,
                        surface);
    }
    // The 2 by 2 table has no cell set, so the axes, strips and labels are drawn without any data
    // line.
    void drawSpan(double days, double yMin = 0, double yMax = 10) { draw(ChartData(2, 2), start, start + days, yMin, yMax); }

    // Keeps the drawing order, which the tests rely on when they index masks, frames and lines.
    std::vector<Op> ops(Kind kind) const
    {
        std::vector<Op> result;
        std::copy_if(surface.ops().begin(), surface.ops().end(), std::back_inserter(result),
                     [kind](const Op& op) { return op.kind == kind; });
        return result;
    }
    // Date labels stand just under the plot area; value labels in base font left of it.
    std::vector<Op> dateLabels() const
    {
        const double y = chart.layout().MarginTop + chart.layout().PlotH + 0.1 * baseHeight();
        std::vector<Op> result;
        for (const Op& op : ops(Kind::Text))
            if (std::abs(op.points[0].y() - y) < 1e-6 && !op.font.bold)
                result.push_back(op);
        return result;
    }
    // A text counts as a value label when it is not bold and starts left of the plot and above its
    // lower edge; the last condition keeps out date labels, which can also start left of the
    // margin.
    QStringList valueLabels() const
    {
        QStringList result;
        for (const Op& op : ops(Kind::Text))
            if (!op.font.bold && op.points[0].x() < chart.layout().MarginLeft &&
                op.points[0].y() < chart.layout().MarginTop + chart.layout().PlotH)
                result << op.text;
        return result;
    }
    // Strips are told apart by width alone: a vertical one is exactly StripThickness wide, a
    // horizontal one runs along the plot. The comparison adds 0 or 1 to the count.
    int strips(QRgb colour, bool vertical) const
    {
        int n = 0;
        for (const Op& op : ops(Kind::FillRect))
            n += op.colour == colour && (op.rect.width() == StripThickness) == vertical;
        return n;
    }
    // Measures on a fresh surface because a draw leaves its last font, a bold one, set on the
    // shared surface.
    double baseHeight() const { return RecordingSurface(100, 100).TextHeight("X"); }
    double baseWidth(const QString& text) const { return RecordingSurface(100, 100).TextWidth(text); }

    Shared shared;
    RecordingSurface surface{15000, 9000};
    // Declared after shared, since members are built in that order and the chart takes it. Changes
    // a test makes to shared later still reach the chart.
    Chart chart{shared};
};

TEST_F(ChartTest, ValueLabelsStartAtTheMinimum)
{
    drawSpan(7, 0, 10);
    // A range of 10 has minor steps of 0.2, which makes 50 intervals and 51 strips with both ends.
    EXPECT_EQ(strips(MinorStripColor, false), 51);

    const struct {
        double yMin, yMax;
        QStringList labels;
        const char* name;
    } cases[] = {
        {0, 10, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "zeroToTen"},
        {3.5, 10, {"3.5", "4.5", "5.5", "6.5", "7.5", "8.5", "9.5"}, "ticksFromTheMinimum"},
        {0, 0.05, {"0", "0.01", "0.02", "0.03", "0.04", "0.05"}, "hundredths"},
        // The running sums of these axes miss the round values by a last bit.
        {-1, 1, {"-1", "-0.8", "-0.6", "-0.4", "-0.2", "0", "0.2", "0.4", "0.6", "0.8", "1"}, "zeroLineOfMinusOneToOne"},
        {-0.75, 0.25,
         {"-0.75", "-0.65", "-0.55", "-0.45", "-0.35", "-0.25", "-0.15", "-0.05", "0.05", "0.15", "0.25"},
         "hundredthsAcrossZero"},
        {-0.25, 0.05, {"-0.25", "-0.2", "-0.15", "-0.1", "-0.05", "0", "0.05"}, "twentiethsToZero"},
        {-0.15, 0.05, {"-0.15", "-0.13", "-0.11", "-0.09", "-0.07", "-0.05", "-0.03", "-0.01", "0.01", "0.03"},
         "fiftiethsAcrossZero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        surface.clearOps();
        drawSpan(7, c.yMin, c.yMax);
        EXPECT_EQ(valueLabels(), c.labels);
    }
}

TEST_F(ChartTest, LowestValueLabelStaysClearOfTheFirstDateLabel)
{
    drawSpan(3, 1.8, 3.2);
    // Recorded text points are the top left corner, so the box extends right and down from there.
    const auto box = [this](const Op& op) {
        return QRectF(op.points[0], QSizeF(baseWidth(op.text), baseHeight()));
    };
    const std::vector<Op> dates = dateLabels();
    ASSERT_FALSE(dates.empty());
    const QRectF firstDate = box(dates.front());
    for (const Op& op : ops(Kind::Text)) {
        if (op.text != "1.8")
            continue;
        EXPECT_FALSE(box(op).intersects(firstDate));
        EXPECT_LE(op.points[0].y() + baseHeight(), chart.layout().MarginTop + chart.layout().PlotH + 1e-6);
        // Leaving at the first match lets the failure below fire when no label reads 1.8, so the
        // test cannot pass without having compared anything.
        return;
    }
    ADD_FAILURE() << "no label at the minimum";
}

TEST_F(ChartTest, DateLabelsStayOnTheSurface)
{
    // Two days give long labels with the time, seven days give short ones. Centred on their ticks,
    // the outer labels reach past the plot on both sides.
    for (const double days : {2.0, 7.0}) {
        SCOPED_TRACE(days);
        surface.clearOps();
        drawSpan(days);
        const std::vector<Op> dates = dateLabels();
        ASSERT_FALSE(dates.empty());
        for (const Op& op : dates) {
            EXPECT_GE(op.points[0].x(), 0) << op.text.toStdString();
            EXPECT_LE(op.points[0].x() + baseWidth(op.text), surface.ScaleWidth() + 1e-6) << op.text.toStdString();
        }
    }
}

TEST_F(ChartTest, DateLabelsBySpan)
{
    drawSpan(7);
    std::vector<Op> labels = dateLabels();
    // Seven days with a label each day make 8 labels, and minor strips every quarter day make 29.
    ASSERT_EQ(labels.size(), 8u);
    EXPECT_EQ(labels.front().text, "3/5/02");
    EXPECT_EQ(labels.back().text, "3/12/02");
    const double right = chart.layout().MarginLeft + chart.layout().PlotW;
    // The left edge plus half the width is the label's middle, which must fall on the tick at the
    // right end of the plot.
    EXPECT_NEAR(labels.back().points[0].x() + baseWidth("3/12/02") / 2, right, 1e-6);
    EXPECT_EQ(strips(MinorStripColor, true), 29);

    surface.clearOps();
    drawSpan(2);
    labels = dateLabels();
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[1].text, "3/5/02 12:00");
    EXPECT_EQ(labels[4].text, "3/7/02 00:00");

    surface.clearOps();
    drawSpan(89);
    // 89 days in steps of 7 make 12 full steps and so 13 labels; daily minor strips make 90.
    EXPECT_EQ(dateLabels().size(), 13u);
    EXPECT_EQ(strips(MinorStripColor, true), 90);
    EXPECT_EQ(strips(MajorStripColor, true), 13);

    // From 90 days on the strips follow month starts. The axis begins on 5 March, so the first one
    // is 1 April.
    for (double span : {90.0, 366.0}) {
        surface.clearOps();
        drawSpan(span);
        EXPECT_EQ(strips(MinorStripColor, true), 0);
        EXPECT_EQ(dateLabels().front().text, "4/1/02");
        EXPECT_EQ(strips(MajorStripColor, true), static_cast<int>(dateLabels().size()));
    }

    surface.clearOps();
    drawSpan(367);
    // 367 days from 5 March 2002 reach 7 March 2003, with 12 month starts between. Each gets a
    // strip, but only every third a label: April, July, October and January.
    EXPECT_EQ(strips(MajorStripColor, true), 12);
    labels = dateLabels();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[1].text, "7/1/02");
}

TEST_F(ChartTest, MonthStartStripsAndLabelsOfA120DayPeriod)
{
    const double midMonth = text::dateSerial(2002, 11, 15);
    draw(ChartData(2, 2), midMonth, midMonth + 120, 0, 10);
    EXPECT_EQ(dateLabels().front().text, "12/1/02");

    surface.clearOps();
    const double firstDay = text::dateSerial(2002, 11, 1);
    draw(ChartData(2, 2), firstDay, firstDay + 120, 0, 10);
    EXPECT_EQ(dateLabels().front().text, "11/1/02");
    const auto vertical = ops(Kind::FillRect);
    // The list also holds the background and the horizontal strips, so colour and width together
    // single out the vertical major strips.
    const auto first = std::find_if(vertical.begin(), vertical.end(), [](const Op& op) {
        return op.colour == MajorStripColor && op.rect.width() == StripThickness;
    });
    ASSERT_NE(first, vertical.end());
    // When the period opens on the first of a month, that month's strip stands right on the left
    // edge of the plot.
    EXPECT_DOUBLE_EQ(first->rect.left(), chart.layout().MarginLeft);
}

TEST_F(ChartTest, EmptyCellsBreakTheLines)
{
    // Rows: a run of three, an empty row, an isolated value, an empty row, a run of two, an empty last row.
    ChartData data(10, 3);
    // -1 marks a row without a value. Its date is still set, so it is the empty value that breaks
    // the line.
    const double values[] = {1, 2, 3, -1, 4, -1, 5, 6, -1};
    for (int r = 1; r <= 9; ++r) {
        data.setCell(r, 0, start + r);
        if (values[r - 1] >= 0)
            data.setCell(r, 1, values[r - 1]);
    }
    draw(data, start, start + 10, 0, 10, 2);
    const std::vector<Op> lines = ops(Kind::Polyline);
    ASSERT_EQ(lines.size(), 2u); // series 2 is all empty and the isolated value draws nothing
    EXPECT_EQ(lines[0].points.size(), 3u);
    EXPECT_EQ(lines[1].points.size(), 2u);
    EXPECT_EQ(lines[0].colour, ChartColors[1]);
    EXPECT_EQ(lines[0].width, 1);
    EXPECT_DOUBLE_EQ(lines[0].points[2].x(), chart.XPos(start + 3));
    EXPECT_DOUBLE_EQ(lines[0].points[2].y(), chart.YPos(3));
}

TEST_F(ChartTest, FarValueIsClampedToTheBandAndMasked)
{
    ChartData data(3, 2);
    data.setCell(1, 0, start);
    data.setCell(1, 1, 5);
    // The date and the value are both far outside the axes, to test the clamp in both directions.
    data.setCell(2, 0, start + 1e9);
    data.setCell(2, 1, 1e300);
    draw(data, start, start + 7, 0, 10);
    const std::vector<Op> lines = ops(Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // The limit is 50 spans past the axis end: 50 * 7 = 350 days to the right of the last date,
    // and 50 * 10 above the top value, which is 510.
    EXPECT_DOUBLE_EQ(lines[0].points[1].x(), chart.XPos(start + 7 + 50 * 7));
    EXPECT_DOUBLE_EQ(lines[0].points[1].y(), chart.YPos(10 + 50 * 10));

    const std::vector<Op> boxes = ops(Kind::Box);
    ASSERT_EQ(boxes.size(), 5u); // four masks, then the frame
    // The first mask is the white top margin over the full width. Lines may run outside the plot
    // because the masks are painted after them.
    EXPECT_EQ(boxes[0].rect, QRectF(0, 0, surface.ScaleWidth(), chart.layout().MarginTop));
    EXPECT_TRUE(boxes[0].fill.filled);
    EXPECT_EQ(boxes[0].fill.colour, qRgb(255, 255, 255));
    EXPECT_FALSE(boxes[4].fill.filled);
    EXPECT_EQ(boxes[4].colour, qRgb(0, 0, 0));
}

TEST_F(ChartTest, LegendWithoutPointsAndPointsAtTheEdges)
{
    shared.IncludePoints = true;
    drawSpan(7);
    std::vector<Op> circles = ops(Kind::Circle);
    // With no journal points loaded, the single circle is the sample beside the legend text.
    ASSERT_EQ(circles.size(), 1u);
    const double h = baseHeight();
    EXPECT_NEAR(circles[0].radius, 0.17 * h, 1e-9);
    EXPECT_TRUE(circles[0].fill.filled);
    const double cx = chart.layout().MarginLeft + chart.layout().PlotW - 1.1 * baseWidth("Measured Values");
    EXPECT_NEAR(circles[0].points[0].x(), cx, 1e-6);
    const auto texts = ops(Kind::Text);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const Op& op) { return op.text == "Measured Values"; }));

    // A day before the axis: drawn, then covered by the left mask. Far dates and far values: not drawn.
    shared.JournalPoints.JournalDates = {start - 1, start + 1, start + 1000, start + 2};
    shared.JournalPoints.JournalValues = {5, 5, 5, 1e300};
    surface.clearOps();
    drawSpan(7);
    circles = ops(Kind::Circle);
    // Two of the four points are drawn, a day before the axis and a day into it, and the legend
    // sample makes three.
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_DOUBLE_EQ(circles[0].points[0].x(), chart.XPos(start - 1));
    EXPECT_LT(circles[0].points[0].x(), chart.layout().MarginLeft);

    shared.IncludePoints = false;
    surface.clearOps();
    drawSpan(7);
    EXPECT_TRUE(ops(Kind::Circle).empty());
}

TEST_F(ChartTest, PaperHasWiderMarginsAndLinesAndIsNotCleared)
{
    ChartData data(3, 2);
    data.setCell(1, 0, start);
    data.setCell(1, 1, 2);
    data.setCell(2, 0, start + 3);
    data.setCell(2, 1, 8);
    draw(data, start, start + 7, 0, 10);
    // A copy, because the next draw replaces the chart's layout and the two are compared below.
    const ChartLayout screen = chart.layout();
    const Op firstOnScreen = surface.ops().front();
    EXPECT_EQ(firstOnScreen.kind, Kind::FillRect);
    EXPECT_EQ(firstOnScreen.rect, QRectF(0, 0, 15000, 9000));
    EXPECT_EQ(ops(Kind::Polyline)[0].width, 1);
    EXPECT_EQ(ops(Kind::Box)[4].width, 1);

    surface.clearOps();
    // The -1 keeps the default row count, so that the last argument can ask for paper.
    draw(data, start, start + 7, 0, 10, 1, -1, true);
    const ChartLayout paper = chart.layout();
    EXPECT_DOUBLE_EQ(paper.MarginLeft - screen.MarginLeft, 1152);
    EXPECT_DOUBLE_EQ(paper.MarginRight - screen.MarginRight, 936);
    EXPECT_DOUBLE_EQ(paper.MarginTop - screen.MarginTop, 1008);
    EXPECT_DOUBLE_EQ(paper.MarginBottom - screen.MarginBottom, 1008);
    EXPECT_DOUBLE_EQ(paper.PlotW, 15000 - paper.MarginLeft - paper.MarginRight);
    // On screen the first operation fills the whole surface with the background; on paper that
    // fill must be missing.
    EXPECT_NE(surface.ops().front().rect, QRectF(0, 0, 15000, 9000));
    EXPECT_EQ(ops(Kind::Polyline)[0].width, 4);
    EXPECT_EQ(ops(Kind::Box)[4].width, 4);
    // The draw does not restore the surface: it ends with a bold font and a transparent fill.
    EXPECT_EQ(surface.FontBold(), true);
    EXPECT_EQ(surface.FillStyle(), FillStyle::Transparent);
}

TEST_F(ChartTest, EmptyAxisLabelsPrintNothing)
{
    chart.DrawChart(ChartData(2, 2), start, start + 7, 0, 10, "T", "S", "", "", 1, 1, false, surface);
    // Axis captions are the bold texts of size 8, so none may appear when both captions are empty.
    for (const Op& op : ops(Kind::Text))
        EXPECT_FALSE(op.font.bold && op.font.size == 8) << op.text.toStdString();
}

TEST_F(ChartTest, CallsOutsideTheInterfaceDrawNothing)
{
    const struct {
        double xMin, xMax, yMin, yMax;
        const char* name;
    } cases[] = {
        {start, start + 7, 5, 5, "equalValueEnds"},
        {start, start + 7, 6, 5, "reversedValueAxis"},
        {start, start, 0, 10, "equalDates"},
        {start + 7, start, 0, 10, "reversedDates"},
        {start, 1e300, 0, 10, "dateBeyondTheCalendar"},
        {start, start + 7, -1e308, 1e308, "infiniteRange"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draw(ChartData(2, 2), c.xMin, c.xMax, c.yMin, c.yMax);
        // Not even the background is recorded, so the check on the limits has to come before the
        // first drawing call. In the last case both ends are finite, but their difference
        // overflows to infinity.
        EXPECT_TRUE(surface.ops().empty());
    }
}

TEST_F(ChartTest, HugeLimitsWithTinyStepsFinish)
{
    // Doubles near 1e20 are 16384 apart, so the range holds about six distinct values and a step
    // under half that spacing adds nothing. The draw must end all the same and still label the
    // axis.
    drawSpan(7, 1e20, 1e20 + 1e5);
    EXPECT_FALSE(valueLabels().isEmpty());
}

TEST_F(ChartTest, TableSmallerThanTheCountsThrows)
{
    // The table has rows 0 to 2 and columns 0 and 1. Five rows overrun it here, and a second
    // series would need column 2 below.
    EXPECT_THROW(draw(ChartData(3, 2), start, start + 7, 0, 10, 1, 5), std::out_of_range);
    EXPECT_THROW(draw(ChartData(3, 2), start, start + 7, 0, 10, 2, 2), std::out_of_range);
}

} // namespace
