#pragma once

#include <vector>

struct Shared;

namespace import {

/// The open station's description of its logger files, copied when an import starts so that the
/// whole file is read with one set of settings.
struct ImportSettings {
    int ImportType = 0;    ///< 0 CSV type 1, 1 CSV type 2, 2 fixed width, 3 Campbell; others read nothing
    int NumChannels = 0;   ///< channel fields per line, 0 to 99
    int ImportDtWidth = 0; ///< characters of the date-and-time field (fixed width and Campbell)
    std::vector<int> ImportWidth; ///< characters of channel k's field at index k; index 0 unused

    /// The settings of the station open in `shared`; a channel count beyond 99 is cut to 99.
    static ImportSettings fromShared(const Shared& shared);

    /// Width of channel k's field, a negative width counting as 0.
    int fieldWidth(int k) const;
    /// Width of the date-and-time field, a negative width counting as 0.
    int dateWidth() const;
    /// The shortest line the fixed-width and Campbell layouts read: date width plus all field widths.
    int minimumLength() const;
};

} // namespace import
