/*
 * Copies the station's import settings into a value of its own and answers width questions from
 * that copy. Negative widths are kept as they are and count as 0 only when asked for.
 */
#include "ImportSettings.h"

#include "Shared.h"
#include "StationSchema.h"

#include <algorithm>

namespace import {

ImportSettings ImportSettings::fromShared(const Shared& shared)
{
    ImportSettings s;
    s.ImportType = shared.StationInfo.ImportType;
    s.ImportDtWidth = shared.StationInfo.ImportDtWidth;
    s.NumChannels = std::clamp<int>(shared.StationInfo.NumChannels, 0, store::maxChannels);
    // One entry more than there are channels, as channels count from 1. The clamp above comes
    // first because a negative count would turn into a huge size here.
    s.ImportWidth.assign(static_cast<std::size_t>(s.NumChannels) + 1, 0);
    for (int k = 1; k <= s.NumChannels; ++k)
        s.ImportWidth[k] = shared.ChannelSettings.ImportWidth[k];
    return s;
}

int ImportSettings::fieldWidth(int k) const
{
    if (k < 1 || k >= static_cast<int>(ImportWidth.size()))
        return 0;
    return std::max(ImportWidth[k], 0);
}

int ImportSettings::dateWidth() const { return std::max(ImportDtWidth, 0); }

int ImportSettings::minimumLength() const
{
    // Widths are 16-bit settings, so 100 of them cannot overflow an int.
    int width = dateWidth();
    // With a date width of 16 and field widths 5, 7 and -2 the result is 28.
    for (int k = 1; k <= NumChannels; ++k)
        width += fieldWidth(k);
    return width;
}

} // namespace import
