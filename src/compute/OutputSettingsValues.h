#pragma once

#include "PeriodEndDate.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace compute {

/// The daily graph's series switches, in the order Mean, Min, Max, Total.
using SeriesStates = std::array<bool, 4>;

/// The switches a stored `OutputSeries` holds in its second to fifth decimal digits ("1" is on);
/// all off when it has fewer than five digits.
SeriesStates seriesStates(std::int16_t outputSeries);

/// The `OutputSeries` of the switches: 1 followed by one digit per switch (Mean and Total give 11001).
std::int16_t seriesNumber(const SeriesStates& states);

/// The highest count of a period unit: 90 days, 52 weeks, else the report's own month or year limit.
int countLimit(PeriodUnit unit, int maxMonths, int maxYears);

/// A number the dialog wrote in the regional form, read back as shown ("1,000.00" is 1000 in en_US);
/// a text typed in another form falls back to its leading number.
double regionalNumber(QStringView text);

} // namespace compute
