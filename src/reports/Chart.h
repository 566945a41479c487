#pragma once

#include "ChartData.h"

#include <QString>

#include <cstdint>

struct Shared;

namespace reports {

class Surface;

/// The layout of the chart drawn last, twips and axis units; the plot area is the rectangle at
/// (MarginLeft, MarginTop) of PlotW by PlotH.
struct ChartLayout {
    double MarginLeft = 0;
    double MarginRight = 0;
    double MarginTop = 0;
    double MarginBottom = 0;
    double PlotW = 0;
    double PlotH = 0;
    double XSpan = 0;
    double YRange = 0;
    double AxisXMin = 0;
    double AxisYMin = 0;
};

/// The line-chart renderer: a date axis, a value axis, up to seven series, the measured journal points
/// when the output settings ask for them, titles and axis labels, on a screen image or a printer page.
class Chart {
public:
    /// Reads IncludePoints and JournalPoints from the shared state at every drawing.
    explicit Chart(const Shared& shared);

    /// Draws the chart of rows 1 to RowCount and series 1 to SeriesCount of Data on pic. With bPrint the
    /// surface is a printer page: wider margins, 4-pixel lines, and nothing is cleared; otherwise the
    /// surface is cleared white first. A call with YMax not above YMin, XMax not after XMin, or a date
    /// outside the years 100 to 9999 draws nothing. Throws std::out_of_range when Data is smaller than
    /// RowCount and SeriesCount say, and passes on the errors of the surface.
    void DrawChart(const ChartData& Data, double XMin, double XMax, double YMin, double YMax, const QString& Title,
                   const QString& SubTitle, const QString& XLabel, const QString& YLabel, std::int16_t SeriesCount,
                   std::int32_t RowCount, bool bPrint, Surface& pic);

    /// Horizontal position of a date-time in the latest chart, twips.
    double XPos(double d) const;
    /// Vertical position of a value in the latest chart, twips.
    double YPos(double v) const;

    const ChartLayout& layout() const { return m_layout; }

private:
    void drawGrid(Surface& pic, double XMin, double XMax, double YMin, double YMax) const;
    void drawSeries(Surface& pic, const ChartData& Data, int series, std::int32_t RowCount) const;
    void drawJournalPoints(Surface& pic, double h) const;
    void drawMasksAndFrame(Surface& pic, bool bPrint) const;
    void drawDateLabels(Surface& pic, double XMin, double XMax, double h) const;
    void drawValueLabels(Surface& pic, double YMin, double YMax, double h) const;
    void drawTitles(Surface& pic, const QString& Title, const QString& SubTitle, const QString& XLabel,
                    const QString& YLabel) const;

    const Shared& m_shared;
    ChartLayout m_layout;
};

} // namespace reports
