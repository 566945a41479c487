#pragma once

struct Shared;

namespace rating {

/// Brings the open station's rating storage up to date for `OutputChannel`: the kind column, a kind for
/// every header of the channel (a missing one is an equation) and a header for every rating table of the
/// channel that lacks one. Each step that fails is passed over; nothing is reported and nothing throws.
void SyncRatingList(Shared& shared);

} // namespace rating
