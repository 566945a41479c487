#pragma once

#include "ChartData.h"
#include "Shared.h"

#include <QString>

#include <array>

namespace reports {

/// A chart table as the graph windows hand it to the renderer: the rows 1 to rowCount are read.
struct GraphTable {
    ChartData data;
    int rowCount = 1;
};

/// The Mean, Min, Max and Total switches of a channel's OutputSeries: after a blank, the decimal text's
/// second to fifth digits; a digit other than 0 is on, a 0 or a missing character off.
std::array<bool, 4> dailySeriesSwitches(int outputSeries);

/// The daily chart: a row per day with the switched-on series in the columns 1 to 4, and one empty
/// row wherever more than 1.1 days pass between two days.
GraphTable dailyGraphTable(const DailySeriesData& series, const std::array<bool, 4>& switches);

/// The instantaneous chart: a row per point with its value (empty stays empty) in column 1, and one
/// empty row wherever more than `timeIncrement` days pass between two points.
GraphTable instGraphTable(const InstSeriesData& series, double timeIncrement);

/// "Sta - Daily Mean, Max desc": the names of the switched-on series between the two parts.
QString dailyGraphTitle(const QString& sta, const std::array<bool, 4>& switches, const QString& desc);

} // namespace reports
