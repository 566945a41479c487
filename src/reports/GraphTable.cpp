#include "GraphTable.h"

#include <QStringList>

namespace reports {

namespace {

constexpr double DailyGap = 1.1;
// Record times are kept to the whole second, so a difference that differs from the data gap by
// less than half a second is the data gap itself and only float noise.
constexpr double HalfSecond = 0.5 / 86400;

// Rows 0 to 2n + 2: room for every point and an empty row after each, so the table never runs out.
ChartData emptyTable(int points, int seriesColumns) { return ChartData(2 * points + 3, seriesColumns + 1); }

// Puts each date into its row, leaving one row empty after a gap, and fills the row with fillRow.
template <typename FillRow>
GraphTable fillRows(const std::vector<double>& dates, double gap, int seriesColumns, FillRow fillRow)
{
    const int n = static_cast<int>(dates.size());
    GraphTable table{emptyTable(n, seriesColumns), 1};
    int gaps = 0;
    double previous = n > 0 ? dates.front() : 0;
    for (int i = 0; i < n; ++i) {
        const double d = dates[static_cast<std::size_t>(i)];
        if (d - previous > gap)
            ++gaps;
        const int row = i + 1 + gaps;
        table.data.setCell(row, 0, d);
        fillRow(table.data, row, static_cast<std::size_t>(i));
        previous = d;
    }
    // The renderer reads one row past the last filled one; that row is empty.
    table.rowCount = n + gaps + 1;
    return table;
}

} // namespace

std::array<bool, 4> dailySeriesSwitches(int outputSeries)
{
    const QString text = QLatin1Char(' ') + QString::number(outputSeries);
    std::array<bool, 4> on{};
    for (int k = 0; k < 4; ++k) {
        const int at = 2 + k;
        on[static_cast<std::size_t>(k)] = at < text.size() && text[at].isDigit() && text[at] != QLatin1Char('0');
    }
    return on;
}

GraphTable dailyGraphTable(const DailySeriesData& series, const std::array<bool, 4>& switches)
{
    const std::array<const std::vector<double>*, 4> columns{&series.DayMean, &series.DayMin, &series.DayMax,
                                                            &series.DayTotal};
    return fillRows(series.DayDate, DailyGap, 4, [&](ChartData& data, int row, std::size_t i) {
        for (std::size_t s = 0; s < columns.size(); ++s)
            if (switches[s])
                data.setCell(row, static_cast<int>(s) + 1, (*columns[s])[i]);
    });
}

GraphTable instGraphTable(const InstSeriesData& series, double timeIncrement)
{
    return fillRows(series.InstDate, timeIncrement + HalfSecond, 1, [&](ChartData& data, int row, std::size_t i) {
        if (const std::optional<double>& v = series.InstValue[i])
            data.setCell(row, 1, *v);
    });
}

QString dailyGraphTitle(const QString& sta, const std::array<bool, 4>& switches, const QString& desc)
{
    static const std::array<QString, 4> names{QStringLiteral("Mean"), QStringLiteral("Min"),
                                              QStringLiteral("Max"), QStringLiteral("Total")};
    QStringList shown;
    for (std::size_t s = 0; s < names.size(); ++s)
        if (switches[s])
            shown << names[s];
    return sta + QStringLiteral(" - Daily ") + shown.join(QStringLiteral(", ")) + QLatin1Char(' ') + desc;
}

} // namespace reports
