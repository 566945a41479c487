#pragma once

#include "LocaleFormat.h"

#include <QByteArrayView>

namespace import {

// Byte-level readings of the fields that logger files almost always hold. Each one either decides a
// field exactly as the locale-aware readings would, or declines it and leaves it to them.

/// What readPlainNumber made of a channel field.
enum class PlainNumber {
    Number, ///< a plain "."-decimal number, its value given
    Blank,  ///< empty or only blanks: no value
    Other   ///< anything else: the locale-aware reading decides
};

/// Reads a channel field that is blank or a plain "."-decimal number ("-12.5", ".22", "3E-2", with
/// blanks and tabs around) straight from its bytes. Declines (Other) every other field and a number
/// beyond the double range.
PlainNumber readPlainNumber(QByteArrayView field, double& value);

/// Reads a date of digits, month and day in the order `order` gives (year-first orders are declined),
/// apart by "/", "-" or ".", with a year of one to four digits, and an optional time "H:MM" or
/// "H:MM:SS" after blanks, into its day number. False, leaving the text to the locale-aware reading,
/// for any other text and for an impossible date or time.
bool readPlainDate(QByteArrayView text, text::DateOrder order, double& dayNumber);

} // namespace import
