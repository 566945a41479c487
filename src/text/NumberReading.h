#pragma once

#include "LocaleFormat.h"

#include <QStringView>

#include <cstdint>
#include <optional>

namespace text {

// Text files are read as single bytes: callers turn each line into a QString with QString::fromLatin1
// before handing its fields to these readings.

/// True when the text is a number as a user types it in the locale: blanks around, a sign, digits with
/// the locale's grouping sign between groups of three and its decimal sign, and an exponent (E).
bool isNumeric(QStringView text);
bool isNumeric(QStringView text, const LocaleFormat& format);

/// The value of a text that isNumeric accepts; nothing for any other text or a value beyond a double.
std::optional<double> toNumber(QStringView text);
std::optional<double> toNumber(QStringView text, const LocaleFormat& format);

/// The leading number of a text, independent of the locale: blanks (space, tab, CR, LF) are skipped
/// wherever they stand; then a sign, digits with "." as the only decimal point and an exponent (E or D),
/// or a whole number after &H (hexadecimal) or &O (octal); reading stops at the first character that
/// does not fit, and a text without a leading number gives 0. A value beyond a double gives an infinity.
double leadingNumber(QStringView text);

/// The value rounded half to even into a 16-bit integer; nothing when it falls outside -32768..32767.
std::optional<std::int16_t> toInt16(double value);

/// toInt16 of the locale-aware reading of the text; nothing when the text is not a number.
std::optional<std::int16_t> toInt16(QStringView text);

} // namespace text
