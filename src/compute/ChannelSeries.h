#pragma once

struct Shared;

namespace compute {

inline constexpr const char* NoRatingMessage = "No rating/conversion data this channel";
inline constexpr const char* NoOffsetMessage = "No offset data for this channel";
inline constexpr const char* NoDataMessage = "No data within dates!";

/// Fills `shared.InstSeries` with channel Chan's values from Start to Finish (both included), each
/// corrected by the journal offset and then the rating when the channel's switches are on. Entries
/// with a Null reading are left out. Missing rating or offset data or an empty period show their
/// message and leave the series empty. Throws DbError, and std::out_of_range for a channel outside
/// the settings arrays.
void LoadChannelData(Shared& shared, double Start, double Finish, int Chan);

} // namespace compute
