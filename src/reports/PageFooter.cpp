/*
 * Writes two footer lines at a fixed distance from the bottom of the surface. The height comes
 * from the area the surface currently reports, so a caller wanting the paper's edge must select
 * that area first.
 */
#include "PageFooter.h"

#include "AppInfo.h"
#include "DateWriting.h"
#include "DayNumber.h"
#include "Shared.h"
#include "Surface.h"

#include <QDate>

namespace reports {

namespace {
constexpr double footerLeft = 1152;
constexpr double footerAboveBottom = 1508;
} // namespace

void PrintFooter(Surface& printer, const Shared& shared)
{
    const runtime::AppInfo& app = runtime::appInfo();
    const QString version = runtime::footerVersionText(app.version);
    const double pageHeight = printer.ScaleHeight();

    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(8);
    printer.setFontBold(false);
    printer.setFontItalic(true);

    printer.setCurrentX(footerLeft);
    // On a page 12240 twips high the first line starts at 12240 - 1508 = 10732.
    printer.setCurrentY(pageHeight - footerAboveBottom);
    printer.Print(shared.StationName + QStringLiteral("    ") +
                  text::shortDate(text::toDayNumber(QDate::currentDate())));
    // Just the horizontal position is set again; the vertical one follows from the Print before.
    printer.setCurrentX(footerLeft);
    printer.Print(app.title + u' ' + version);
}

} // namespace reports
