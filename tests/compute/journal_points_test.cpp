/*
 * Checks which journal entries become points for the graph. With the rating off a point takes the
 * hand value, with it on the discharge. Entries lacking the value in question are left out, and
 * the rest come in date order.
 */
#include "JournalPoints.h"
#include "StationFixture.h"

#include <gtest/gtest.h>

namespace {

class LoadJournalPointsTest : public StationFixture {};

TEST_F(LoadJournalPointsTest, HandValuesWithoutRatingAndDischargesWithIt)
{
    // Marked and unmarked entries are mixed, because the mark plays no part here.
    addJournal(at(2020, 3, 1), 1.0, 1.5, false, 20.0);
    addJournal(at(2020, 1, 1), 1.0, std::nullopt, true, 10.0);
    addJournal(at(2020, 2, 1), 1.0, 1.25, true, std::nullopt);
    addJournal(at(2020, 2, 15), 1.0, 9.0, true, 90.0, 2); // another channel

    struct Case {
        const char* name;
        std::int16_t useRating;
        std::vector<double> dates;
        std::vector<double> values;
    };
    for (const Case& c : {
             Case{"RatingOff", 0, {at(2020, 2, 1), at(2020, 3, 1)}, {1.25, 1.5}},
             Case{"RatingOn", 1, {at(2020, 1, 1), at(2020, 3, 1)}, {10.0, 20.0}},
             Case{"AnyOtherSwitchValueCountsAsOn", 2, {at(2020, 1, 1), at(2020, 3, 1)}, {10.0, 20.0}},
         }) {
        SCOPED_TRACE(c.name);
        shared.ChannelSettings.UseRating[1] = c.useRating;
        // The period passed lies a year after the entries, yet they are all considered: the points
        // are not limited to it.
        compute::LoadJournalPoints(shared, at(2021, 1, 1), at(2021, 2, 1), 1);
        EXPECT_EQ(shared.JournalPoints.JournalDates, c.dates);
        EXPECT_EQ(shared.JournalPoints.JournalValues, c.values);
    }
}

TEST_F(LoadJournalPointsTest, ChannelWithoutJournalHasNoPoints)
{
    addJournal(at(2020, 1, 1), 1.0, 2.0, true, 3.0, 2);
    // Leftovers of an earlier load are planted to show that they are cleared.
    shared.JournalPoints.JournalDates = {1.0};
    shared.JournalPoints.JournalValues = {1.0};
    compute::LoadJournalPoints(shared, 0, 0, 1);
    EXPECT_EQ(shared.JournalPoints.JournalCount(), 0);
    EXPECT_TRUE(script.messages().empty());
}

} // namespace
