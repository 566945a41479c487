#pragma once

#include "Shared.h"

#include <QString>

#include <array>
#include <optional>

namespace reports {

/// The daily statistic the annual table's day cells hold.
enum class AnnualStatistic { Means, Maximums, Minimums, Totals };

/// The word the first title line uses for a statistic: "Mean", "Maximum", "Minimum" or "Total".
QString statisticWord(AnnualStatistic statistic);

inline constexpr int AnnualRows = 38; ///< rows 0 to 37; row 0 stays empty
inline constexpr int AnnualCols = 15; ///< columns 0 to 14; column 0 stays empty
inline constexpr int AnnualAvgRow = 34;
inline constexpr int AnnualMinRow = 35;
inline constexpr int AnnualMaxRow = 36;
inline constexpr int AnnualTotalRow = 37;
inline constexpr int AnnualYearCol = 14;

/// The cell texts of the annual table, [row][column].
using AnnualCells = std::array<std::array<QString, AnnualCols>, AnnualRows>;

/// What shapes the table besides the daily series.
struct AnnualLayout {
    int firstMonth = 1;   ///< calendar month of the first month column (the period's start)
    int digits = 0;       ///< decimals of the formatted numbers
    double factor = 1;    ///< multiplies each month's total
    QString factorText;   ///< names the factor in the total row's label
};

/// The table of one statistic: month headings, day numbers and row labels, the day cells, and under
/// each month and for the year the average, minimum, maximum and total of the cells as displayed.
/// A day whose month comes round twice overwrites the earlier one, as a one-year grid must.
AnnualCells annualCells(const DailySeriesData& days, AnnualStatistic statistic, const AnnualLayout& layout);

/// The month column (2 to 13) that a calendar month takes when the first column holds `firstMonth`.
int monthColumn(int month, int firstMonth);

/// The largest daily maximum and its day; the earliest day wins a tie.
struct DailyPeak {
    double value = 0;
    double date = 0;
};

/// The peak of the daily maximums; nothing when the series has no day.
std::optional<DailyPeak> dailyPeak(const DailySeriesData& days);

/// The peak box's text: "12.50 cfs on Mar 5, 2002".
QString peakText(const DailyPeak& peak, int digits, const QString& unit);

/// The first title line: station, " - Daily ", the statistic's word, the description and the unit.
QString annualTitle(const QString& station, AnnualStatistic statistic, const QString& description,
                    const QString& unit);

/// The period line: "Jan-2002 to Dec-2002".
QString annualPeriodTitle(double periodStart, double periodEnd);

} // namespace reports
