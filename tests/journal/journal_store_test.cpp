/*
 * Checks loading and saving a channel's calibration journal against a real station database. The
 * tests put raw rows into the file, call loadJournal or saveJournal for channel 1, and judge
 * either the returned entries or the rows read back. Rows of channel 2 show that another channel
 * is neither read nor replaced.
 */
#include "JournalFixture.h"

#include "Database.h"
#include "DbError.h"
#include "JournalStore.h"

using journal::JournalEntry;

using JournalStore = JournalFixture;

TEST_F(JournalStore, LoadsOneChannelInTimeOrderWithNullsRead)
{
    addRow({at(2002, 3, 16), 1, 1.25, 1.5, 1, 3.5, QStringLiteral("late")});
    // Everything but date and channel is Null here; loading must turn that into false, no value
    // and empty text instead of failing.
    addRow({at(2002, 3, 15, 9, 30), 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    addRow({at(2002, 3, 14), 2, 7, 8, 1, std::nullopt, std::nullopt});
    addRow({at(2002, 3, 17), 1, 2, 2, 0, std::nullopt, std::nullopt});

    const std::vector<JournalEntry> entries = journal::loadJournal(shared.StationConn.db(), 1);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_DOUBLE_EQ(entries[0].dateTime, at(2002, 3, 15, 9, 30));
    EXPECT_FALSE(entries[0].used);
    EXPECT_FALSE(entries[0].logger);
    EXPECT_TRUE(entries[0].notes.isEmpty());
    EXPECT_TRUE(entries[1].used);
    EXPECT_EQ(entries[1].discharge, 3.5);
    EXPECT_EQ(entries[1].notes, QStringLiteral("late"));
    EXPECT_FALSE(entries[2].used);
}

TEST_F(JournalStore, SaveReplacesOnlyThatChannel)
{
    addRow({at(2002, 3, 14), 2, 7, 8, 1, std::nullopt, std::nullopt});
    addRow({at(2002, 1, 1), 1, 1, 1, 1, std::nullopt, std::nullopt});
    const std::vector<JournalEntry> entries{{at(2002, 3, 15, 12, 0), true, 1.25, 1.5, std::nullopt, QStringLiteral("a")},
                                            {at(2002, 3, 16), false, std::nullopt, 2.0, 4.0, QString()}};
    journal::saveJournal(shared.StationConn.db(), 1, entries);

    const std::vector<StoredRow> expected{
        {at(2002, 3, 15, 12, 0), 1, 1.25, 1.5, 1, std::nullopt, QStringLiteral("a")},
        {at(2002, 3, 16), 1, std::nullopt, 2.0, 0, 4.0, QString()}, // empty notes, not Null
    };
    // The January row of channel 1 is gone: a save replaces the channel's whole journal and does
    // not merge by date.
    EXPECT_EQ(storedRows(1), expected);
    EXPECT_EQ(storedRows(2).size(), 1u);
}

TEST_F(JournalStore, FailedSaveLeavesTheStoredJournal)
{
    addRow({at(2002, 1, 1), 1, 1, 1, 1, std::nullopt, QStringLiteral("kept")});
    // The trigger aborts just the entry noted 'refused', so the save fails although 'new' is
    // acceptable by itself. Neither 'new' nor the loss of 'kept' may remain afterwards.
    shared.StationConn.db().exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Calibration WHEN NEW.notes = 'refused' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const std::vector<JournalEntry> entries{{at(2002, 3, 15), false, 1.0, 1.0, std::nullopt, QStringLiteral("new")},
                                            {at(2002, 3, 16), false, 1.0, 1.0, std::nullopt, QStringLiteral("refused")}};
    EXPECT_THROW(journal::saveJournal(shared.StationConn.db(), 1, entries), store::DbError);
    const std::vector<StoredRow> rows = storedRows(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].notes, QStringLiteral("kept"));
}
