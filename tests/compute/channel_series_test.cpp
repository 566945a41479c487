/*
 * Checks how one channel's stored records become the series in shared.InstSeries. Each test fills
 * the station file, sets the channel's rating and offset switches, loads a period and compares the
 * values. Offsets are applied first and ratings convert the corrected value. When a needed
 * correction or all records are missing, the load shows one message and leaves the series empty.
 */
#include "ChannelSeries.h"
#include "StationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using runtime::Icon;

namespace {

using Values = std::vector<std::optional<double>>;

class LoadChannelDataTest : public StationFixture {
protected:
    void load(double start, double finish, int chan = 1) { compute::LoadChannelData(shared, start, finish, chan); }
    // The switches are stored per channel, so the channel given here must be the one loaded
    // afterwards.
    void switches(bool rating, bool offsets, int chan = 1)
    {
        shared.ChannelSettings.UseRating[chan] = rating ? 1 : 0;
        shared.ChannelSettings.UseOffsets[chan] = offsets ? 1 : 0;
    }
    // Returns the texts of all messages since the test began, not just those of the last load, and
    // checks on the way that each has the same icon, button and title.
    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const auto& m : script.messages()) {
            EXPECT_EQ(m.icon, Icon::Exclamation);
            EXPECT_EQ(m.buttons, runtime::Buttons::OK);
            EXPECT_EQ(m.title, runtime::effectiveTitle({}));
            texts.push_back(m.text);
        }
        return texts;
    }
};

TEST_F(LoadChannelDataTest, ReadsThePeriodBothEndsIncludedAndLeavesNullsOut)
{
    // The records of 1 and 4 January lie just outside the period, those of 2 and 3 January exactly
    // on its ends. The empty reading at noon is inside but gets no entry.
    addRecord(at(2020, 1, 1), 1.0);
    addRecord(at(2020, 1, 2), 2.25);
    addRecord(at(2020, 1, 2, 12), std::nullopt);
    addRecord(at(2020, 1, 3), 0.1);
    addRecord(at(2020, 1, 4), 4.0);
    load(at(2020, 1, 2), at(2020, 1, 3));

    EXPECT_EQ(shared.InstSeries.InstDate, (std::vector{at(2020, 1, 2), at(2020, 1, 3)}));
    // Uncorrected values are the stored single-precision numbers.
    EXPECT_EQ(instValues(), (Values{2.25, static_cast<double>(0.1f)}));
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(LoadChannelDataTest, ReadsTheChannelsOwnColumn)
{
    addChannel();
    // The second channel's only reading is 7; its empty one on 2 January is dropped although
    // channel 1 has a value in that row.
    addRecord(at(2020, 1, 1), Values{1.0, 7.0});
    addRecord(at(2020, 1, 2), Values{2.0, std::nullopt});
    load(at(2020, 1, 1), at(2020, 1, 3), 2);
    EXPECT_EQ(instValues(), (Values{7.0}));
}

TEST_F(LoadChannelDataTest, OffsetsComeFromMarkedEntriesOfTheChannel)
{
    addJournal(at(2020, 1, 1), 10.0, 11.0, true);      // +1
    addJournal(at(2020, 1, 5), 10.0, 50.0, false);     // not marked
    addJournal(at(2020, 1, 5), 10.0, -50.0, true, {}, 2); // another channel
    addJournal(at(2020, 1, 11), 10.0, 13.0, true);     // +3
    // Day 6 is halfway between the marked entries of days 1 and 11, so its offset is 1 + (3 - 1) /
    // 2 = 2. Day 20 comes after the last entry and keeps +3. Using the unmarked entry or the one
    // of channel 2 would change day 6.
    for (int day : {1, 6, 11, 20})
        addRecord(at(2020, 1, day), 100.0);
    switches(false, true);
    load(at(2020, 1, 1), at(2020, 1, 21));
    EXPECT_EQ(instValues(), (Values{101.0, 102.0, 103.0, 103.0}));
}

TEST_F(LoadChannelDataTest, OffsetWithoutAReadingLeavesAnEmptyEntry)
{
    addJournal(at(2020, 1, 1), std::nullopt, 11.0, true);
    addRecord(at(2020, 1, 2), 100.0);
    switches(false, true);
    load(at(2020, 1, 1), at(2020, 1, 3));
    // Unlike a record without a reading, a reading that cannot be corrected keeps its place in the
    // series, with an empty value.
    EXPECT_EQ(shared.InstSeries.InstCount(), 1);
    EXPECT_EQ(instValues(), (Values{std::nullopt}));
}

TEST_F(LoadChannelDataTest, RatingConvertsTheOffsetCorrectedValue)
{
    addJournal(at(2020, 1, 1), 1.0, 2.0, true); // +1
    addEquation(at(2019, 1, 1), 1, 2, 3);
    addRecord(at(2020, 1, 2), 3.0);
    addRecord(at(2020, 1, 3), -0.5);
    switches(true, true);
    load(at(2020, 1, 1), at(2020, 1, 4));
    // 3 + 1 = 4 gives 3 * (4 - 1)^2; -0.5 + 1 is not above A.
    EXPECT_EQ(instValues(), (Values{27.0, 0.0}));
}

TEST_F(LoadChannelDataTest, RatingsTakeEffectStrictlyAfterTheirDate)
{
    addEquation(at(2020, 1, 10), 0, 1, 2);                  // q = 2v
    addTable(at(2020, 1, 20), {{1, 10}, {2, 30}, {4, 50}}); // table
    addEquation(at(2020, 1, 30), 0, 1, 5);                  // q = 5v
    // Day 1 precedes all ratings and uses the first one, 2 * 3 = 6. Day 20 still uses that
    // equation because the table counts only after its date. Day 25 reads the table halfway
    // between depths 2 and 4, giving 40, and so does day 30. The February value uses the last
    // equation, 5 * 0.5 = 2.5.
    for (int day : {1, 10, 15, 20, 25, 30})
        addRecord(at(2020, 1, day), 3.0);
    addRecord(at(2020, 2, 15), 0.5);
    switches(true, false);
    load(at(2020, 1, 1), at(2020, 3, 1));
    EXPECT_EQ(instValues(), (Values{6.0, 6.0, 6.0, 6.0, 40.0, 40.0, 2.5}));
}

TEST_F(LoadChannelDataTest, MissingDataShowsItsOneMessageAndLeavesNoSeries)
{
    // The flags say which switches are on and which rows exist. The first two cases lack a rating,
    // and that message wins whether or not an offset is at hand.
    struct Case {
        std::string name;
        bool rating;
        bool offsets;
        bool records;
        bool journal;
        bool ratingHeader;
        const char* message;
    };
    const std::vector<Case> cases{
        {"NoRatingWhateverTheOffsets", true, true, true, false, false, compute::NoRatingMessage},
        {"NoRatingWithOffsetsAtHand", true, true, true, true, false, compute::NoRatingMessage},
        {"NoMarkedJournalEntry", false, true, true, false, false, compute::NoOffsetMessage},
        {"NoRecordInThePeriod", true, true, false, true, true, compute::NoDataMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one station file, so rows of the previous case have to go first.
        StationFixture::shared.StationConn.db().exec(
            QStringLiteral("DELETE FROM Records; DELETE FROM Calibration; DELETE FROM ConversionEq;"));
        addRecord(at(2020, 1, 1), 1.0);
        if (c.records)
            addRecord(at(2020, 2, 1), 1.0);
        // Without a marked entry an unmarked one is added, which shows that it does not count as
        // an offset.
        if (c.journal)
            addJournal(at(2020, 1, 1), 1.0, 1.0, true);
        else
            addJournal(at(2020, 1, 1), 1.0, 1.0, false);
        if (c.ratingHeader)
            addEquation(at(2020, 1, 1), 0, 1, 1);
        // A series of an earlier load must not survive a failed one.
        switches(false, false);
        // A period of a single instant still finds the record stored at that instant, as both ends
        // are included.
        load(at(2020, 1, 1), at(2020, 1, 1));
        ASSERT_EQ(shared.InstSeries.InstCount(), 1);

        const std::size_t before = script.messages().size();
        switches(c.rating, c.offsets);
        load(at(2020, 2, 1), at(2020, 2, 2));
        const std::vector<QString> texts = messages();
        // Messages pile up over the cases, so exactly one more than before is expected.
        ASSERT_EQ(texts.size(), before + 1);
        EXPECT_EQ(texts.back(), QString::fromLatin1(c.message));
        EXPECT_EQ(script.messages().back().icon, runtime::Icon::Exclamation);
        EXPECT_EQ(script.messages().back().buttons, runtime::Buttons::OK);
        EXPECT_EQ(script.messages().back().title, "Brindova");
        EXPECT_EQ(shared.InstSeries.InstCount(), 0);
    }
}

TEST_F(LoadChannelDataTest, PeriodWithOnlyNullReadingsIsEmptyWithoutMessage)
{
    // A record exists in the period, so this is not the case of missing data, even though no value
    // comes out of it.
    addRecord(at(2020, 1, 1), std::nullopt);
    load(at(2020, 1, 1), at(2020, 1, 2));
    EXPECT_EQ(shared.InstSeries.InstCount(), 0);
    EXPECT_TRUE(script.messages().empty());
}

} // namespace
