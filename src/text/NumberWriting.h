#pragma once

#include <QString>

namespace text {

enum class Grouping { On, Off };

/// Most decimals a value is written with: a double holds about 15 significant digits, so further
/// decimals would show only the noise of its binary form.
inline constexpr int maxDecimals = 15;

/// The value with exactly `decimals` digits after the decimal sign (0 when negative, at most
/// maxDecimals) in the locale's
/// form: its decimal sign, minus sign and, unless switched off, its digit grouping ("1,234.50").
QString formatNumber(double value, int decimals, Grouping grouping = Grouping::On);

/// The shortest general text of the value, up to 15 significant digits, no grouping and no trailing
/// zeros, with an exponent from 1E+15 up and below 1E-04 ("12.5", "1E+16"); the locale's decimal and
/// minus signs.
QString generalNumber(double value);

/// generalNumber with "." and "-" whatever the locale.
QString plainNumber(double value);

} // namespace text
