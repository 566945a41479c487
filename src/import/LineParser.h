#pragma once

#include "ImportSettings.h"
#include "LocaleFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace import {

/// What one readable line holds: its date-time and, per channel, a value or none.
struct LineValues {
    double dateTime = 0;                        ///< day number, whole seconds
    std::vector<std::optional<double>> values;  ///< channel k at index k - 1
};

/// Which readings decide a field.
enum class FieldReadings {
    PlainFirst,     ///< the byte-level readings first, the locale-aware ones for what they decline
    LocaleAwareOnly ///< every field through the locale-aware readings (the reference for the other)
};

/// Reads the lines of one logger-file layout. Depends only on the settings, the locale format and the
/// line; it keeps scratch space between lines for speed, nothing that changes a result. One parser
/// serves one thread.
class LineParser {
public:
    explicit LineParser(ImportSettings settings,
                        const text::LocaleFormat& format = text::LocaleFormat::current(),
                        FieldReadings readings = FieldReadings::PlainFirst);

    /// Splits and reads one line of single-byte text, given without its line break, into `out`; false
    /// when the line is unreadable (then `out` is unspecified).
    bool parse(QByteArrayView line, LineValues& out);

private:
    bool parseCsv(QByteArrayView line, int dateFields, LineValues& out);
    bool parseFixed(QByteArrayView line, bool campbell, LineValues& out);
    std::optional<double> channel(QByteArrayView field);
    std::optional<double> date(QByteArrayView text);
    QStringView latin1(QByteArrayView bytes);

    ImportSettings m_settings;
    const text::LocaleFormat& m_format;
    bool m_plainFirst;
    int m_minimumLength;
    QByteArray m_dateText;
    QString m_text;
};

/// The value of a channel field: a number when the locale's reading accepts the field or the field is
/// a plain "."-decimal number (loggers write those whatever the machine's locale), read by the
/// locale-independent leading-number reading. None for any other field and for a value that a
/// single-precision column cannot hold.
std::optional<double> channelValue(QStringView field, const text::LocaleFormat& format);

/// The date-time that the five numbers at the Campbell date positions of `field` give, carried into a
/// real date (month 13 is January of the next year, minute 60 the next hour, ...). A year written
/// with one or two digits is 2000-2029 or 1930-1999. None when a number falls outside 16 bits.
std::optional<double> campbellDateTime(QStringView field);

} // namespace import
