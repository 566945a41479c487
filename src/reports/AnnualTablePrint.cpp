#include "AnnualTablePrint.h"

#include "PageFooter.h"
#include "Surface.h"

#include <cmath>

namespace reports {

namespace {

constexpr double Left = 1152;
constexpr double TitleTop = 1008;
constexpr double PeakTop = 1608;
constexpr double TableTop = 1808;
constexpr double FirstColumnEnd = 2152;
constexpr double TablePoints = 8;
// Blank kept between a cell and the end of the column on its left.
constexpr double CellGap = 60;
constexpr double SmallestPoints = 1;

void setFont(Surface& page, double points, bool bold)
{
    page.setFontSize(points);
    page.setFontBold(bold);
    page.setFontItalic(false);
}

// A text wider than its room would run into the next column's text; it gets the largest size, in steps
// of a quarter point, that fits.
void fitFontSize(Surface& page, const QString& text, double room)
{
    page.setFontSize(TablePoints);
    const double width = page.TextWidth(text);
    if (width <= room)
        return;
    double points = std::floor(TablePoints * room / width * 4) / 4;
    page.setFontSize(points);
    while (points > SmallestPoints && page.TextWidth(text) > room)
        page.setFontSize(points -= 0.25);
}

} // namespace

void printAnnualPage(Surface& page, const AnnualPage& content, const AnnualPrintChoice& choice,
                     const Shared& shared)
{
    setFont(page, 10, false);
    page.setCurrentX(Left);
    page.setCurrentY(TitleTop);
    page.Print(content.title1);
    page.setCurrentX(Left);
    page.Print(content.title2);

    setFont(page, TablePoints, false);
    page.setCurrentX(Left);
    page.setCurrentY(PeakTop);
    if (choice.peak)
        page.Print(QStringLiteral("Instantaneous Peak: ") + content.peak);

    const double width = page.ScaleWidth();
    const double height = page.ScaleHeight();
    const double pitch = (width - 3624) / 13;
    const int lastRow = choice.totals ? AnnualTotalRow : AnnualMaxRow;
    for (int r = 1; r <= lastRow; ++r) {
        for (int c = 1; c <= AnnualYearCol; ++c) {
            const QString& cell = content.cells[r][c];
            if (cell.isEmpty())
                continue;
            page.setFontBold(r == 1 || c == 1);
            const double columnEnd = FirstColumnEnd + (c - 1) * pitch;
            // The row names may reach out to the titles' left edge.
            fitFontSize(page, cell, c == 1 ? columnEnd - Left : pitch - CellGap);
            page.setCurrentY(TableTop + (r - 1) * (height - 3616) / 36);
            page.setCurrentX(columnEnd - page.TextWidth(cell));
            page.Print(cell);
        }
    }

    PrintFooter(page, shared);
}

} // namespace reports
