#include "AnnualTablePrint.h"

#include "PageFooter.h"
#include "Surface.h"

namespace reports {

namespace {

constexpr double Left = 1152;
constexpr double TitleTop = 1008;
constexpr double PeakTop = 1608;
constexpr double TableTop = 1808;
constexpr double FirstColumnEnd = 2152;

void setFont(Surface& page, double points, bool bold)
{
    page.setFontSize(points);
    page.setFontBold(bold);
    page.setFontItalic(false);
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

    setFont(page, 8, false);
    page.setCurrentX(Left);
    page.setCurrentY(PeakTop);
    if (choice.peak)
        page.Print(QStringLiteral("Instantaneous Peak: ") + content.peak);

    const double width = page.ScaleWidth();
    const double height = page.ScaleHeight();
    const int lastRow = choice.totals ? AnnualTotalRow : AnnualMaxRow;
    for (int r = 1; r <= lastRow; ++r) {
        for (int c = 1; c <= AnnualYearCol; ++c) {
            const QString& cell = content.cells[r][c];
            if (cell.isEmpty())
                continue;
            page.setFontBold(r == 1 || c == 1);
            const double columnEnd = FirstColumnEnd + (c - 1) * (width - 3624) / 13;
            page.setCurrentY(TableTop + (r - 1) * (height - 3616) / 36);
            page.setCurrentX(columnEnd - page.TextWidth(cell));
            page.Print(cell);
        }
    }

    PrintFooter(page, shared);
}

} // namespace reports
