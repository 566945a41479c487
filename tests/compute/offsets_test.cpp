/*
 * Checks the offset that journal entries add to a value at a given time. The entries are framed by
 * sentinels, ApplyOffset finds the segment around the time through a cursor owned by the caller,
 * and the offset is interpolated between the segment's ends. The tests cover single times with a
 * fresh cursor and a run of ascending times with a kept one.
 */
#include "Offsets.h"
#include "Segments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using compute::OffsetRow;

namespace {

constexpr double d1 = 45000;
constexpr double d2 = 45010;

// ApplyOffset is given rows with a sentinel at each end, so even a single entry has a segment on
// both sides.
std::vector<OffsetRow> framed(std::vector<OffsetRow> rows) { return compute::framedBySentinels(std::move(rows)); }

// Offsets +1 at d1 and +3 at d2.
const std::vector<OffsetRow> twoEntries = framed({{d1, 10.0, 11.0}, {d2, 20.0, 23.0}});

struct Case {
    std::string name;
    std::vector<OffsetRow> rows;
    double when;
    std::optional<double> expected; // corrected value of 100
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ApplyOffsetCases : public ::testing::TestWithParam<Case> {};

TEST_P(ApplyOffsetCases, GivesTheJournalOffsetAtThatTime)
{
    const Case& c = GetParam();
    std::size_t cursor = 0;
    const std::optional<double> got = compute::ApplyOffset(c.rows, cursor, c.when, 100.0);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    // An empty result has nothing to dereference; the assertion above has already matched it with
    // the expectation.
    if (got) {
        EXPECT_DOUBLE_EQ(*got, *c.expected);
    }
}

// With offsets of +1 and +3 ten days apart, 2.5 days after the first gives 1 + 0.25 * 2 = 1.5, so
// 100 becomes 101.5. Outside the entries, and even beyond the sentinels, the nearest offset holds.
// A missing value at either end of the segment leaves the result empty.
INSTANTIATE_TEST_SUITE_P(
    Journal, ApplyOffsetCases,
    ::testing::ValuesIn(std::vector<Case>{
        {"OneEntryBefore", framed({{d1, 10.0, 12.5}}), d1 - 300, 102.5},
        {"OneEntryAt", framed({{d1, 10.0, 12.5}}), d1, 102.5},
        {"OneEntryAfter", framed({{d1, 10.0, 12.5}}), d1 + 300, 102.5},
        {"BeforeFirst", twoEntries, d1 - 5, 101},
        {"AtFirst", twoEntries, d1, 101},
        {"Halfway", twoEntries, (d1 + d2) / 2, 102},
        {"QuarterWay", twoEntries, d1 + 2.5, 101.5},
        {"AtSecond", twoEntries, d2, 103},
        {"AfterSecond", twoEntries, d2 + 5, 103},
        {"BeyondTheEndSentinel", twoEntries, compute::SentinelEnd + 10, 103},
        {"BeforeTheStartSentinel", twoEntries, compute::SentinelStart - 10, 101},
        {"MissingHandValue", framed({{d1, 10.0, std::nullopt}}), d1, std::nullopt},
        {"MissingLoggerValueOfTheNextEntry", framed({{d1, 10.0, 11.0}, {d2, std::nullopt, 23.0}}), d1 + 1,
         std::nullopt},
        // The zero-length segment of two entries on one date is never chosen.
        {"TwoEntriesOnOneDate", framed({{d1, 0.0, 1.0}, {d1, 0.0, 5.0}, {d2, 0.0, 5.0}}), d1 + 1, 105},
    }),
    [](const auto& info) { return info.param.name; });

TEST(ApplyOffset, EmptyValueStaysEmpty)
{
    std::size_t cursor = 0;
    EXPECT_FALSE(compute::ApplyOffset(twoEntries, cursor, d1, std::nullopt).has_value());
}

TEST(ApplyOffset, ForwardCursorAgreesWithAFreshOneOnAscendingTimes)
{
    // Two entries share the date d1 + 3, so the moving cursor also has to pass a segment of zero
    // length.
    const std::vector<OffsetRow> rows = framed({{d1, 0.0, 1.0}, {d1 + 1, 0.0, -2.0}, {d1 + 3, 0.0, 4.0},
                                                {d1 + 3, 0.0, 7.0}, {d1 + 4, 0.0, 0.5}});
    std::size_t walking = 0;
    // A step of one eighth is exact in binary, so the loop hits the entry dates themselves.
    for (double t = d1 - 1; t <= d1 + 6; t += 0.125) {
        SCOPED_TRACE(t);
        std::size_t fresh = 0;
        const double expected = *compute::ApplyOffset(rows, fresh, t, 0.0);
        EXPECT_DOUBLE_EQ(*compute::ApplyOffset(rows, walking, t, 0.0), expected);
        // The same index, and not just the same value, shows that the cursor neither lags nor runs
        // ahead.
        EXPECT_EQ(walking, fresh);
    }
}

} // namespace
