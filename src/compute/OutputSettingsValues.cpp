/*
 * Converts the output settings between their stored form and the form a dialog works with: series
 * switches packed into a decimal number, limits for period counts, and numbers typed as text.
 */
#include "OutputSettingsValues.h"

#include "NumberReading.h"

namespace compute {

SeriesStates seriesStates(std::int16_t outputSeries)
{
    const QString digits = QString::number(outputSeries);
    SeriesStates states{};
    if (digits.size() < 5)
        return states;
    // The leading digit is passed over: 10110 turns on Min and Max only.
    for (std::size_t i = 0; i < states.size(); ++i)
        states[i] = digits[qsizetype(i) + 1] == QLatin1Char('1');
    return states;
}

std::int16_t seriesNumber(const SeriesStates& states)
{
    // The leading 1 keeps zeros in front from vanishing: all switches off give 10000. The largest
    // result, 11111, fits 16 bits.
    int number = 1;
    for (const bool on : states)
        number = number * 10 + (on ? 1 : 0);
    return static_cast<std::int16_t>(number);
}

int countLimit(PeriodUnit unit, int maxMonths, int maxYears)
{
    switch (unit) {
    case PeriodUnit::Days:
        return 90;
    case PeriodUnit::Weeks:
        return 52;
    case PeriodUnit::Months:
        return maxMonths;
    case PeriodUnit::Years:
        return maxYears;
    }
    return 0;
}

double regionalNumber(QStringView text)
{
    if (const auto value = text::toNumber(text))
        return *value;
    return text::leadingNumber(text);
}

} // namespace compute
