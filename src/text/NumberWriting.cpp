/*
 * Writes doubles as text. formatNumber leaves the work to a QLocale with a fixed count of
 * decimals, while generalNumber takes the locale-free text of plainNumber and puts in the signs of
 * LocaleFormat::current.
 */
#include "NumberWriting.h"

#include "LocaleFormat.h"

#include <algorithm>
#include <charconv>

namespace text {

QString formatNumber(double value, int decimals, Grouping grouping)
{
    QLocale locale;
    if (grouping == Grouping::Off)
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', std::clamp(decimals, 0, maxDecimals));
}

QString plainNumber(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    char buffer[64];
    // Fifteen significant digits hide the noise of the binary form: 0.1 + 0.2 comes out as 0.3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    text.replace(u'e', u'E');
    return text;
}

QString generalNumber(double value)
{
    QString text = plainNumber(value);
    const LocaleFormat& format = LocaleFormat::current();
    text.replace(u'.', format.decimalPoint);
    if (text.startsWith(u'-'))
        text.replace(0, 1, format.negativeSign);
    return text;
}

} // namespace text
