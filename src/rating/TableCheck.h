#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace rating {

/// The texts of one row of the rating-table grid.
struct PointTexts {
    QString depth;
    QString flow;
};

/// Faults of a rating table's entries, by their program numbers.
enum TableFault : int {
    FaultNotComplete = 1000,
    FaultDepthNotUnique = 1001,
    FaultGap = 1003,
    FaultNoData = 1004,
};

/// The first fault of a table's date text and grid rows (row 1 first), nothing when they make a valid
/// table: a date, then a run of rows with a numeric depth and flow, then only empty rows, no depth text
/// twice. Numbers and dates are read in the locale's format.
std::optional<TableFault> tableFault(QStringView date, const std::vector<PointTexts>& rows);

/// The message a fault shows.
QString tableFaultMessage(TableFault fault);

} // namespace rating
