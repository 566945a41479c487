// Feeds arbitrary bytes to the line parser of every layout. The first bytes choose the settings
// (layout, channel count, date width and channel widths, negative ones included); the rest is the line,
// read as single bytes the way logger files are.

#include "LineParser.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    import::ImportSettings settings;
    settings.ImportType = data[0] % 5; // 4: a code outside the four layouts
    settings.NumChannels = data[1] % 100;
    settings.ImportDtWidth = static_cast<std::int8_t>(data[2]);
    std::size_t pos = 3;
    settings.ImportWidth.assign(static_cast<std::size_t>(settings.NumChannels) + 1, 0);
    for (int k = 1; k <= settings.NumChannels && pos < size; ++k)
        settings.ImportWidth[k] = static_cast<std::int8_t>(data[pos++]) / 8;

    const QString line = QString::fromLatin1(reinterpret_cast<const char*>(data + pos),
                                             static_cast<qsizetype>(size - pos));
    import::LineParser parser(settings);
    import::LineValues values;
    if (!parser.parse(line, values))
        return 0;
    // A readable line never carries garbage: a whole-second date-time and finite single-range values.
    if (!std::isfinite(values.dateTime) || values.values.size() != static_cast<std::size_t>(settings.NumChannels))
        std::abort();
    for (const auto& v : values.values)
        if (v && !(std::abs(*v) <= 3.5e38))
            std::abort();
    return 0;
}
