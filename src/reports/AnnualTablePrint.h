#pragma once

#include "AnnualTable.h"

#include <QString>

struct Shared;

namespace reports {

class Surface;

/// What the annual table shows, as its printout takes it from the window.
struct AnnualPage {
    QString title1;
    QString title2;
    QString peak;
    AnnualCells cells;
};

/// Which optional parts the printout carries.
struct AnnualPrintChoice {
    bool totals = false; ///< the row of month and year totals
    bool peak = false;   ///< the instantaneous peak line
};

/// Draws the annual table's page on the surface: the two title lines, the peak line, rows 1 to 36 or 37
/// of columns 1 to 14 with each column's texts ending at one x, and the common footer. Ends no document.
void printAnnualPage(Surface& page, const AnnualPage& content, const AnnualPrintChoice& choice,
                     const Shared& shared);

} // namespace reports
