/*
 * Picks a channel's description and unit from its settings; both functions test the same UseRating
 * switch, so the two texts describe the same quantity.
 */
#include "ChannelLabels.h"

#include "Shared.h"

namespace reports {

QString channelDescription(const Shared& shared, int channel)
{
    const ChannelSettingsData& s = shared.ChannelSettings;
    return s.UseRating.at(channel) != 0 ? s.ConvDesc.at(channel) : s.RecDesc.at(channel);
}

QString channelUnit(const Shared& shared, int channel)
{
    const ChannelSettingsData& s = shared.ChannelSettings;
    return s.UseRating.at(channel) != 0 ? s.ConvLabel.at(channel) : s.RecLabel.at(channel);
}

} // namespace reports
