/*
 * Paints date series as a line chart onto a Surface, for the screen or for paper. DrawChart checks
 * the axes, fills m_layout and then runs the drawing helpers, which place everything through XPos
 * and YPos and so depend on that layout. Later steps paint over earlier ones, which makes their
 * order matter: series and journal points may spill past the plot, white masks then cover the
 * margins, and the frame, labels and titles must follow the masks to stay visible.
 */
#include "Chart.h"

#include "ChartAxes.h"
#include "ChartColors.h"
#include "DateWriting.h"
#include "NumberWriting.h"
#include "Shared.h"
#include "Surface.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace reports {

namespace {

constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb white = qRgb(255, 255, 255);
// How many axis lengths beyond either end a series point may lie before it is pulled in: on an
// axis from 0 to 10 the limits are -500 and 510.
constexpr double bandLengths = 50;

// Extra margins on paper (left, right, top, bottom), twips.
constexpr double paperLeft = 1152;
constexpr double paperRight = 936;
constexpr double paperTop = 1008;
constexpr double paperBottom = 1008;

int lineWidth(bool bPrint) { return bPrint ? 4 : 1; }

void setBaseFont(Surface& pic)
{
    pic.setFontName(QStringLiteral("Arial"));
    pic.setFontSize(8);
    pic.setFontBold(false);
    pic.setFontItalic(false);
}

// Here x and y are the top left corner of the text, so callers subtract half a width or height to
// centre it.
void printAt(Surface& pic, double x, double y, const QString& text)
{
    pic.setCurrentX(x);
    pic.setCurrentY(y);
    pic.Print(text);
}

} // namespace

Chart::Chart(const Shared& shared) : m_shared(shared) {}

// Linear and unclamped: with a left margin of 100, a plot 500 wide and an axis from 0 to 10, 5
// lands at 350, and a date before the axis lands left of the plot.
double Chart::XPos(double d) const
{
    return m_layout.MarginLeft + (d - m_layout.AxisXMin) / m_layout.XSpan * m_layout.PlotW;
}

// Surface y grows downward, so the axis minimum maps to the plot's bottom edge and the maximum to
// its top.
double Chart::YPos(double v) const
{
    return m_layout.MarginTop + m_layout.PlotH - (v - m_layout.AxisYMin) / m_layout.YRange * m_layout.PlotH;
}

void Chart::DrawChart(const ChartData& Data, double XMin, double XMax, double YMin, double YMax,
                      const QString& Title, const QString& SubTitle, const QString& XLabel, const QString& YLabel,
                      std::int16_t SeriesCount, std::int32_t RowCount, bool bPrint, Surface& pic)
{
    // Written as a negated test, the check below also rejects NaN, which fails every comparison.
    // It returns before Cls and before m_layout changes, so a refused chart leaves the previous
    // picture and layout in place.
    const double xSpan = XMax - XMin;
    const double yRange = YMax - YMin;
    // The steps need a positive, finite length on both axes, and the date axis needs real dates.
    if (!(xSpan > 0 && std::isfinite(xSpan) && yRange > 0 && std::isfinite(yRange)) || !isChartDate(XMin) ||
        !isChartDate(XMax))
        return;

    if (!bPrint) {
        pic.setBackColor(white);
        pic.Cls();
    }
    m_layout.XSpan = xSpan;
    m_layout.YRange = yRange;
    m_layout.AxisXMin = XMin;
    m_layout.AxisYMin = YMin;

    const double W = pic.ScaleWidth();
    const double H = pic.ScaleHeight();
    // The font has to be set before h is measured, because all four margins are multiples of that
    // line height.
    setBaseFont(pic);
    const double h = pic.TextHeight(QStringLiteral("X"));

    m_layout.MarginLeft = 20 + 4 * h + (bPrint ? paperLeft : 0);
    m_layout.MarginRight = 20 + 2 * h + (bPrint ? paperRight : 0);
    m_layout.MarginTop = 20 + 3 * h + (bPrint ? paperTop : 0);
    m_layout.MarginBottom = 20 + 2.5 * h + (bPrint ? paperBottom : 0);
    m_layout.PlotW = W - m_layout.MarginRight - m_layout.MarginLeft;
    m_layout.PlotH = H - m_layout.MarginTop - m_layout.MarginBottom;

    drawGrid(pic, XMin, XMax, YMin, YMax);

    pic.setDrawWidth(lineWidth(bPrint));
    // Series beyond the seventh share colour 7, which is also the colour of the journal points.
    for (int s = 1; s <= SeriesCount; ++s) {
        pic.setForeColor(ChartColors[static_cast<std::size_t>(std::clamp(s, 1, 7))]);
        drawSeries(pic, Data, s, RowCount);
    }

    setBaseFont(pic);
    pic.setForeColor(black);
    if (m_shared.IncludePoints)
        drawJournalPoints(pic, h);

    drawMasksAndFrame(pic, bPrint);
    drawDateLabels(pic, XMin, XMax, h);
    drawValueLabels(pic, YMin, YMax, h);
    drawTitles(pic, Title, SubTitle, XLabel, YLabel);
}

void Chart::drawGrid(Surface& pic, double XMin, double XMax, double YMin, double YMax) const
{
    const ChartLayout& l = m_layout;
    const ValueSteps steps = valueSteps(l.YRange);
    const auto horizontal = [&](QRgb colour) {
        return [&pic, &l, colour, this](double v) {
            pic.FillRect(l.MarginLeft, YPos(v), l.PlotW, StripThickness, colour);
        };
    };
    const auto vertical = [&](QRgb colour) {
        return [&pic, &l, colour, this](double d) {
            pic.FillRect(XPos(d), l.MarginTop, StripThickness, l.PlotH, colour);
        };
    };

    // Minor strips go first so that major ones cover them where they coincide.
    forEachInRun(YMin, YMax, steps.minor, horizontal(MinorStripColor));
    const DateAxisRow row = dateAxisRow(l.XSpan);
    if (row.majorStep > 0) {
        forEachInRun(XMin, XMax, row.minorStep, vertical(MinorStripColor));
        forEachInRun(XMin, XMax, row.majorStep, vertical(MajorStripColor));
    } else {
        // Months differ in length, so no fixed step can reach their starts; a majorStep of zero
        // selects this branch here and in drawDateLabels.
        for (double start : monthStarts(XMin, XMax, 1))
            vertical(MajorStripColor)(start);
    }
    forEachInRun(YMin, YMax, steps.major, horizontal(MajorStripColor));
}

void Chart::drawSeries(Surface& pic, const ChartData& Data, int series, std::int32_t RowCount) const
{
    const ChartLayout& l = m_layout;
    const double xLow = l.AxisXMin - bandLengths * l.XSpan;
    const double xHigh = l.AxisXMin + l.XSpan + bandLengths * l.XSpan;
    const double yLow = l.AxisYMin - bandLengths * l.YRange;
    const double yHigh = l.AxisYMin + l.YRange + bandLengths * l.YRange;

    // Each unbroken run of values is one polyline: the same picture as its segments, far faster.
    std::vector<QPointF> run;
    const auto flush = [&] {
        // The run may be empty here, as after two missing cells in a row, or hold a single point.
        pic.Polyline(run);
        run.clear();
    };
    // Rows count from 1, and column 0 holds the date that all series share. A missing date or
    // value breaks the line instead of being bridged.
    for (int r = 1; r <= RowCount; ++r) {
        const std::optional<double> x = Data.cell(r, 0);
        const std::optional<double> y = Data.cell(r, series);
        if (!x || !y) {
            flush();
            continue;
        }
        // Clamping keeps extreme values at bounded coordinates; the limits lie far outside the
        // plot, so a clamped point still falls beyond its edge.
        run.emplace_back(XPos(std::clamp(*x, xLow, xHigh)), YPos(std::clamp(*y, yLow, yHigh)));
    }
    flush();
}

void Chart::drawJournalPoints(Surface& pic, double h) const
{
    const ChartLayout& l = m_layout;
    const QRgb pointColour = ChartColors[7];
    pic.setForeColor(pointColour);
    pic.setFillColor(pointColour);
    pic.setFillStyle(FillStyle::Solid);
    const double radius = 0.17 * h;
    const double xLow = l.AxisXMin - bandLengths * l.XSpan;
    const double xHigh = l.AxisXMin + l.XSpan + bandLengths * l.XSpan;
    // Values are not clamped; a point more than a surface's size beyond its edges is not drawn at all.
    const QRectF reach(-pic.ScaleWidth(), -pic.ScaleHeight(), 3 * pic.ScaleWidth(), 3 * pic.ScaleHeight());

    const JournalPointsData& points = m_shared.JournalPoints;
    // Dates and values pair up by index; surplus entries in the longer list are ignored.
    const std::size_t count = std::min(points.JournalDates.size(), points.JournalValues.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double date = points.JournalDates[i];
        if (!(xLow < date && date < xHigh))
            continue;
        const QPointF centre(XPos(date), YPos(points.JournalValues[i]));
        // On a surface 1000 wide, centres from x = -1000 to 2000 pass; those outside the plot are
        // covered by the masks later.
        if (!reach.contains(centre))
            continue;
        pic.Circle(centre.x(), centre.y(), radius);
    }

    const QString legend = QStringLiteral("Measured Values");
    const double cx = l.MarginLeft + l.PlotW - 1.1 * pic.TextWidth(legend);
    const double cy = l.MarginTop + h;
    pic.Circle(cx, cy, radius);
    printAt(pic, cx + 0.5 * h, cy - 0.5 * h, legend);
}

void Chart::drawMasksAndFrame(Surface& pic, bool bPrint) const
{
    const ChartLayout& l = m_layout;
    const double W = pic.ScaleWidth();
    const double H = pic.ScaleHeight();
    // Four filled boxes, given by opposite corners, blank the top, left, bottom and right margins.
    pic.setForeColor(white);
    pic.setFillColor(white);
    pic.setFillStyle(FillStyle::Solid);
    pic.Box(0, 0, W, l.MarginTop);
    pic.Box(0, 0, l.MarginLeft, H);
    pic.Box(0, H, W, l.MarginTop + l.PlotH);
    pic.Box(l.MarginLeft + l.PlotW, 0, W, H);

    // With a solid fill the frame's box would wipe out the plot it surrounds.
    pic.setFillStyle(FillStyle::Transparent);
    pic.setForeColor(black);
    pic.setDrawWidth(lineWidth(bPrint));
    pic.Box(l.MarginLeft, l.MarginTop + l.PlotH, l.MarginLeft + l.PlotW, l.MarginTop);
}

void Chart::drawDateLabels(Surface& pic, double XMin, double XMax, double h) const
{
    pic.setForeColor(black);
    const DateAxisRow row = dateAxisRow(m_layout.XSpan);
    const double y = m_layout.MarginTop + m_layout.PlotH + 0.1 * h;
    // A label centred on the last date may be wider than the right margin; it then ends at the edge.
    const double rightmost = pic.ScaleWidth();
    const auto label = [&](double d) {
        const QString text = text::formatDate(d, row.format);
        const double width = pic.TextWidth(text);
        // On a surface 1000 wide, a label 60 wide centred on x = 980 would end at 1010; the
        // minimum moves its start from 950 to 940, so it ends at 1000.
        printAt(pic, std::min(XPos(d) - width / 2, rightmost - width), y, text);
    };
    if (row.majorStep > 0) {
        forEachInRun(XMin, XMax, row.majorStep, label);
    } else {
        // The grid marks every month start, while labels may skip some by the row's stride to
        // leave room for their text.
        for (double start : monthStarts(XMin, XMax, row.labelMonthStride))
            label(start);
    }
}

void Chart::drawValueLabels(Surface& pic, double YMin, double YMax, double h) const
{
    const double gap = pic.TextWidth(QStringLiteral("X"));
    const double step = valueSteps(m_layout.YRange).major;
    // The running sum places the ticks; each label is written from its value at the axis' own
    // precision, so that the sum's rounding errors (0.2 + ... landing at 5.55E-17) never show.
    const int decimals = runDecimals(YMin, step);
    // Centred on its tick, the label at the bottom edge would reach into the first date label below it.
    const double lowestTop = m_layout.MarginTop + m_layout.PlotH - h;
    forEachInRun(YMin, YMax, step, [&](double v) {
        const QString text = text::generalNumber(roundedTo(v, decimals));
        // Labels are right-aligned, ending one X width left of the plot. With the plot's bottom at
        // 500 and h = 20, the lowest label starts at 480 instead of 490.
        printAt(pic, m_layout.MarginLeft - pic.TextWidth(text) - gap, std::min(YPos(v) - 0.5 * h, lowestTop), text);
    });
}

void Chart::drawTitles(Surface& pic, const QString& Title, const QString& SubTitle, const QString& XLabel,
                       const QString& YLabel) const
{
    const ChartLayout& l = m_layout;
    const double W = pic.ScaleWidth();
    pic.setFontSize(10);
    pic.setFontBold(true);
    // Measured after the switch to 10 point bold, since the title is stacked on top of the
    // subtitle's height.
    const double subHeight = pic.TextHeight(SubTitle);
    printAt(pic, (W - pic.TextWidth(Title)) / 2, l.MarginTop - pic.TextHeight(Title) - 1.2 * subHeight, Title);
    printAt(pic, (W - pic.TextWidth(SubTitle)) / 2, l.MarginTop - 1.2 * subHeight, SubTitle);

    pic.setFontSize(8);
    pic.setFontBold(true);
    // Centred on the whole surface, not on the plot, and one line below the frame to clear the
    // date labels.
    printAt(pic, (W - pic.TextWidth(XLabel)) / 2, l.MarginTop + l.PlotH + pic.TextHeight(XLabel), XLabel);

    // The label is written as a column of upright letters around the surface's middle, 0.7 line
    // heights apart. For four letters and g = 10 their tops lie at -7, 0, 7 and 14 from the
    // middle; an empty label draws nothing.
    const double n = YLabel.size();
    const double g = pic.TextHeight(YLabel);
    for (qsizetype i = 1; i <= YLabel.size(); ++i) {
        const QString c = YLabel.at(i - 1);
        printAt(pic, l.MarginLeft - 3 * g - pic.TextWidth(c) / 2,
                pic.ScaleHeight() / 2 + 0.7 * g * (static_cast<double>(i) - n / 2), c);
    }
}

} // namespace reports
