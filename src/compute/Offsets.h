#pragma once

#include "CorrectionRows.h"

#include <optional>
#include <span>

namespace compute {

/// v plus the journal offset at time d, linear in time between the two framing entries; empty when
/// v is empty or either entry lacks a reading. Advances `cursor` (see advanceCursor). Needs framed rows.
std::optional<double> ApplyOffset(std::span<const OffsetRow> rows, std::size_t& cursor, double d,
                                  std::optional<double> v);

} // namespace compute
