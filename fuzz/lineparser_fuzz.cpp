// Feeds arbitrary bytes to the line parser of every layout, once with the plain byte-level readings
// first and once with the locale-aware readings only, and stops at the first line on which the two
// differ in any bit or that yields garbage. The first bytes choose the locale (point or comma decimal)
// and the settings (layout, channel count, date width and channel widths, negative ones included); the
// rest is the line, single bytes as logger files are read.

#include "LineParser.h"

#include <QLocale>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

const text::LocaleFormat& format(std::uint8_t choice)
{
    static const text::LocaleFormat pointDecimal(QLocale(QLocale::English, QLocale::UnitedStates));
    static const text::LocaleFormat commaDecimal(QLocale(QLocale::German, QLocale::Germany));
    return choice % 2 ? commaDecimal : pointDecimal;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const text::LocaleFormat& locale = format(data[0]);
    import::ImportSettings settings;
    settings.ImportType = data[1] % 5; // 4: a code outside the four layouts
    settings.NumChannels = data[2] % 100;
    settings.ImportDtWidth = static_cast<std::int8_t>(data[3]);
    std::size_t pos = 4;
    settings.ImportWidth.assign(static_cast<std::size_t>(settings.NumChannels) + 1, 0);
    for (int k = 1; k <= settings.NumChannels && pos < size; ++k)
        settings.ImportWidth[k] = static_cast<std::int8_t>(data[pos++]) / 8;

    const QByteArrayView line(reinterpret_cast<const char*>(data + pos), static_cast<qsizetype>(size - pos));
    import::LineParser plain(settings, locale);
    import::LineParser reference(settings, locale, import::FieldReadings::LocaleAwareOnly);
    import::LineValues a;
    import::LineValues b;
    const bool readable = plain.parse(line, a);
    if (readable != reference.parse(line, b))
        std::abort();
    if (!readable)
        return 0;
    // A readable line never carries garbage: a finite date-time and finite single-range values, the
    // same from both readings.
    if (!std::isfinite(a.dateTime) || bits(a.dateTime) != bits(b.dateTime) ||
        a.values.size() != static_cast<std::size_t>(settings.NumChannels) || a.values.size() != b.values.size())
        std::abort();
    for (std::size_t k = 0; k < a.values.size(); ++k) {
        if (a.values[k].has_value() != b.values[k].has_value())
            std::abort();
        if (a.values[k] && (!(std::abs(*a.values[k]) <= 3.5e38) || bits(*a.values[k]) != bits(*b.values[k])))
            std::abort();
    }
    return 0;
}
