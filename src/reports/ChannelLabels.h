#pragma once

#include <QString>

struct Shared;

namespace reports {

/// The channel's description as the reports show it: the rating's when the channel's rating switch is
/// on, else the logger's.
QString channelDescription(const Shared& shared, int channel);

/// The channel's unit label, chosen by the rating switch as channelDescription is.
QString channelUnit(const Shared& shared, int channel);

} // namespace reports
