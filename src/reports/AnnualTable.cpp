#include "AnnualTable.h"

#include "DateWriting.h"
#include "DayNumber.h"
#include "NumberWriting.h"

#include <algorithm>
#include <vector>

namespace reports {

namespace {

constexpr int FirstDayRow = 2;
constexpr int LastDayRow = 32;
constexpr int FirstMonthCol = 2;
constexpr int LastMonthCol = 13;

// The number a cell shows with `digits` decimals: the same rounding as the formatted text, whatever the
// locale writes it with.
double roundedAsShown(double value, int digits)
{
    return QString::number(value, 'f', std::max(digits, 0)).toDouble();
}

const std::vector<double>& statisticValues(const DailySeriesData& days, AnnualStatistic statistic)
{
    switch (statistic) {
    case AnnualStatistic::Maximums:
        return days.DayMax;
    case AnnualStatistic::Minimums:
        return days.DayMin;
    case AnnualStatistic::Totals:
        return days.DayTotal;
    case AnnualStatistic::Means:
        break;
    }
    return days.DayMean;
}

// The cell texts and, beside them, the numbers the cells show: the figures under the months are
// worked out from these, never read back from the texts, whose form differs from one locale to the next
// (Indian grouping, Arabic-Indic digits).
struct Table {
    AnnualCells cells;
    std::array<std::array<std::optional<double>, AnnualCols>, AnnualRows> shown;

    void setFormatted(int r, int c, double value, int digits)
    {
        cells[r][c] = text::formatNumber(value, digits);
        shown[r][c] = roundedAsShown(value, digits);
    }
    void setPlain(int r, int c, double value)
    {
        cells[r][c] = text::generalNumber(value);
        shown[r][c] = value;
    }
};

// Count, sum and extremes of the cells that show a number; empty cells count nowhere.
struct Figures {
    int count = 0;
    double sum = 0;
    double smallest = 0;
    double largest = 0;

    void add(const std::optional<double>& v)
    {
        if (!v)
            return;
        smallest = count == 0 ? *v : std::min(smallest, *v);
        largest = count == 0 ? *v : std::max(largest, *v);
        sum += *v;
        ++count;
    }
};

void writeHeadings(AnnualCells& cells, const AnnualLayout& layout)
{
    int month = layout.firstMonth;
    for (int c = FirstMonthCol; c <= LastMonthCol; ++c) {
        cells[1][c] = text::monthAbbr(month);
        month = month == 12 ? 1 : month + 1;
    }
    cells[1][AnnualYearCol] = QStringLiteral("Total");
    for (int day = 1; day <= 31; ++day)
        cells[day + 1][1] = QString::number(day);
    cells[AnnualAvgRow][1] = QStringLiteral("Avg");
    cells[AnnualMinRow][1] = QStringLiteral("Min");
    cells[AnnualMaxRow][1] = QStringLiteral("Max");
    cells[AnnualTotalRow][1] = QStringLiteral("Total (") + layout.factorText + QStringLiteral(")");
}

// The figures are those of the cells as displayed, so that the rows under a month agree with what the
// reader sees above them.
void writeMonthFigures(Table& table, const AnnualLayout& layout)
{
    for (int c = FirstMonthCol; c <= LastMonthCol; ++c) {
        Figures f;
        for (int r = FirstDayRow; r <= LastDayRow; ++r)
            f.add(table.shown[r][c]);
        if (f.count == 0)
            continue;
        table.setFormatted(AnnualAvgRow, c, f.sum / f.count, layout.digits);
        table.setPlain(AnnualMinRow, c, f.smallest);
        table.setPlain(AnnualMaxRow, c, f.largest);
        table.setFormatted(AnnualTotalRow, c, f.sum * layout.factor, layout.digits);
    }
}

// Each month weighs the same in the year's average, whatever its number of days.
void writeYearFigures(Table& table, const AnnualLayout& layout)
{
    Figures avg, min, max, total;
    for (int c = FirstMonthCol; c <= LastMonthCol; ++c) {
        avg.add(table.shown[AnnualAvgRow][c]);
        min.add(table.shown[AnnualMinRow][c]);
        max.add(table.shown[AnnualMaxRow][c]);
        total.add(table.shown[AnnualTotalRow][c]);
    }
    if (avg.count == 0)
        return;
    table.setFormatted(AnnualAvgRow, AnnualYearCol, avg.sum / avg.count, layout.digits);
    table.setPlain(AnnualMinRow, AnnualYearCol, min.smallest);
    table.setPlain(AnnualMaxRow, AnnualYearCol, max.largest);
    table.setFormatted(AnnualTotalRow, AnnualYearCol, total.sum, layout.digits);
}

} // namespace

QString statisticWord(AnnualStatistic statistic)
{
    switch (statistic) {
    case AnnualStatistic::Maximums:
        return QStringLiteral("Maximum");
    case AnnualStatistic::Minimums:
        return QStringLiteral("Minimum");
    case AnnualStatistic::Totals:
        return QStringLiteral("Total");
    case AnnualStatistic::Means:
        break;
    }
    return QStringLiteral("Mean");
}

int monthColumn(int month, int firstMonth) { return FirstMonthCol + (month - firstMonth + 12) % 12; }

AnnualCells annualCells(const DailySeriesData& days, AnnualStatistic statistic, const AnnualLayout& layout)
{
    Table table;
    writeHeadings(table.cells, layout);
    const std::vector<double>& values = statisticValues(days, statistic);
    for (int k = 0; k < days.DayCount(); ++k) {
        const QDate date = text::dateOf(days.DayDate[k]);
        table.setFormatted(date.day() + 1, monthColumn(date.month(), layout.firstMonth), values[k], layout.digits);
    }
    writeMonthFigures(table, layout);
    writeYearFigures(table, layout);
    return table.cells;
}

std::optional<DailyPeak> dailyPeak(const DailySeriesData& days)
{
    if (days.DayCount() == 0)
        return std::nullopt;
    DailyPeak peak{days.DayMax[0], days.DayDate[0]};
    for (int k = 1; k < days.DayCount(); ++k) {
        if (days.DayMax[k] > peak.value)
            peak = {days.DayMax[k], days.DayDate[k]};
    }
    return peak;
}

QString peakText(const DailyPeak& peak, int digits, const QString& unit)
{
    return text::formatNumber(peak.value, digits) + QStringLiteral(" ") + unit + QStringLiteral(" on ") +
           text::formatDate(peak.date, QStringLiteral("MMM d, yyyy"));
}

QString annualTitle(const QString& station, AnnualStatistic statistic, const QString& description,
                    const QString& unit)
{
    return station + QStringLiteral(" - Daily ") + statisticWord(statistic) + QStringLiteral(" ") + description +
           QStringLiteral(" (") + unit + QStringLiteral(")");
}

QString annualPeriodTitle(double periodStart, double periodEnd)
{
    const QString pattern = QStringLiteral("MMM-yyyy");
    return text::formatDate(periodStart, pattern) + QStringLiteral(" to ") + text::formatDate(periodEnd, pattern);
}

} // namespace reports
