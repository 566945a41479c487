/*
 * Checks how a value becomes a flow, first by the equation and table functions alone, then through
 * ApplyRating, which picks the rating in force at a given time. Each dated row leads either to its
 * own coefficients or to a table of points. A plain linear search in the tests is the reference
 * for the table lookup.
 */
#include "Rating.h"
#include "Segments.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

using compute::RatingPoint;
using compute::RatingRow;
using compute::RatingTable;

namespace {

// The flow is c * (v - A)^r. The closing 0.0 makes this an equation row, where 1.0 makes a table
// row.
RatingRow equation(double when, double A, double r, double c) { return {when, A, r, c, 0.0}; }

TEST(RatingEquation, FlowAboveZeroFlowHeightOnly)
{
    struct Case {
        const char* name;
        std::optional<double> v;
        std::optional<double> expected;
    };
    // At 4 the flow is 3 * (4 - 1)^2 = 27. At or below a height of 1 it is 0.
    const RatingRow row = equation(0, 1, 2, 3);
    for (const Case& c : {Case{"AboveZeroFlow", 4.0, 27.0}, Case{"AtZeroFlow", 1.0, 0.0},
                          Case{"BelowZeroFlow", -3.0, 0.0}, Case{"EmptyValue", std::nullopt, 0.0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compute::ratingEquation(row, c.v), c.expected);
    }
}

TEST(RatingTableFlow, InterpolatesAndExtrapolates)
{
    // Outside the points the nearest segment is extended: at 5 the last slope of 10 gives 50 + 10
    // = 60, and at 0.5 the first slope of 20 gives 10 - 10 = 0.
    const RatingTable table{0, {{1, 10}, {2, 30}, {4, 50}}};
    for (auto [v, flow] : std::vector<std::pair<double, double>>{
             {0.5, 0}, {1, 10}, {1.5, 20}, {2, 30}, {3, 40}, {4, 50}, {5, 60}}) {
        SCOPED_TRACE(v);
        EXPECT_DOUBLE_EQ(compute::ratingTableFlow(table, v), flow);
    }
}

TEST(RatingTableFlow, DegenerateTablesGiveAFiniteFlow)
{
    struct Case {
        const char* name;
        std::vector<RatingPoint> points;
        double v;
        double expected;
    };
    // A segment of equal depths has no slope to divide by, so the flow of its first point is the
    // answer: 20 for a value above {2, 20}, {2, 30}. With no points the value itself comes back.
    for (const Case& c : {
             Case{"OnePointBelow", {{2, 7}}, 1, 7},
             Case{"OnePointAbove", {{2, 7}}, 3, 7},
             Case{"EqualDepthsBelow", {{1, 10}, {1, 20}, {2, 30}}, 0.5, 10},
             Case{"EqualDepthsAbove", {{1, 10}, {2, 20}, {2, 30}}, 5, 20},
             Case{"AllOneDepth", {{1, 10}, {1, 20}}, 1, 10},
             Case{"NoPoints", {}, 0.25, 0.25},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(compute::ratingTableFlow(RatingTable{0, c.points}, c.v), c.expected);
    }
}

// The rule the binary search must match: the first point strictly deeper than v, by a walk from point 1.
double linearFlow(const std::vector<RatingPoint>& p, double v)
{
    // Needs two points or more, with rising depths.
    const std::size_t m = p.size();
    std::size_t k = 1;
    while (k <= m && !(v < p[k - 1].depth))
        ++k;
    // i1 counts from 1 and names the lower point of the segment: the first segment below all
    // points, the last one from the deepest point on. With depths 1, 2, 4 and v = 2, k stops at 3
    // and i1 is 2.
    std::size_t i1 = 1;
    if (k > 1 && k <= m)
        i1 = k - 1;
    if (k > m)
        i1 = m - 1;
    const RatingPoint a = p[i1 - 1];
    const RatingPoint b = p[i1];
    return a.flow + (v - a.depth) / (b.depth - a.depth) * (b.flow - a.flow);
}

TEST(RatingTableFlow, BinarySearchPicksThePointsOfTheLinearRule)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> depthStep(1, 3);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<RatingPoint> points;
        double depth = 0;
        const int count = 2 + trial % 9;
        for (int i = 0; i < count; ++i) {
            // Steps of at least 0.5 keep the depths distinct, and squared depths give each segment
            // its own slope, so a wrong segment shows in the flow.
            depth += depthStep(random) * 0.5;
            points.push_back({depth, depth * depth});
        }
        for (double v = -1; v <= depth + 1; v += 0.25) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << " v " << v);
            EXPECT_DOUBLE_EQ(compute::ratingTableFlow(RatingTable{0, points}, v), linearFlow(points, v));
        }
    }
}

class ApplyRatingTest : public ::testing::Test {
protected:
    // Equation q = v (before and at 100), table doubling (after 100 until 200), equation q = 3v after 200.
    ApplyRatingTest()
    {
        // The middle row has no coefficients; its 1.0 sends the lookup to the table dated 200.
        c.RatingRows = compute::framedBySentinels(
            std::vector<RatingRow>{equation(100, 0, 1, 1), {200, {}, {}, {}, 1.0}, equation(300, 0, 1, 3)});
        c.RatingTables = compute::framedBySentinels(std::vector<RatingTable>{{200, {{0, 0}, {1, 2}}}});
    }
    compute::Corrections c;
};

TEST_F(ApplyRatingTest, RatingInForceStartsStrictlyAfterItsDate)
{
    struct Step {
        double when;
        double expected; // flow of the value 10
    };
    // The first rating also serves before its date; each record at a rating date gets the rating before.
    for (const Step s : {Step{50, 10}, Step{100, 10}, Step{150, 10}, Step{200, 10}, Step{200.5, 20},
                         Step{300, 20}, Step{300.5, 30}, Step{compute::SentinelEnd + 1, 30}}) {
        SCOPED_TRACE(s.when);
        EXPECT_DOUBLE_EQ(*compute::ApplyRating(c, s.when, 10.0), s.expected);
    }
}

TEST_F(ApplyRatingTest, EmptyValueStaysEmptyInATableAndIsZeroByAnEquation)
{
    // Comparing optionals tells a flow of zero from no flow at all.
    EXPECT_EQ(compute::ApplyRating(c, 150, std::nullopt), std::optional<double>(0.0));
    EXPECT_EQ(compute::ApplyRating(c, 250, std::nullopt), std::nullopt);
}

TEST(ApplyRating, TableHeaderWithoutAnyPointUsesThePlaceholderLine)
{
    compute::Corrections c;
    c.RatingRows = compute::framedBySentinels(std::vector<RatingRow>{{100, {}, {}, {}, std::nullopt}});
    c.RatingTables = compute::placeholderTables();
    for (double when : {50.0, 150.0, compute::SentinelEnd + 1}) {
        SCOPED_TRACE(when);
        EXPECT_DOUBLE_EQ(*compute::ApplyRating(c, when, 4.5), 4.5);
    }
}

} // namespace
