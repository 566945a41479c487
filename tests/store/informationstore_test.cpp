/*
 * Checks how station settings travel between the Information table and memory, with
 * loadStationInfo reading and saveStationInfo writing. Channel k belongs to the k-th row in rowid
 * order, and values that concern the whole station are taken from the first row. Most tests put
 * known values in memory, bend the table with plain SQL and then load, which shows whether a value
 * was replaced, emptied or kept. Numbers and texts follow different rules: a number that cannot be
 * read keeps what memory held, while an unreadable text becomes empty.
 */
#include "Database.h"
#include "InformationStore.h"
#include "ResultSet.h"
#include "SqlNames.h"
#include "StationSchema.h"
#include "Statement.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

using store::Database;
using store::ResultSet;
using store::StationPanelTexts;

namespace {

// A fresh station of `channels` channels in its own file, with the settings held in memory.
class InformationStoreTest : public ::testing::Test {
protected:
    // The counter gives each call a new file, as Database::create refuses one that exists. The
    // caller owns the returned connection.
    Database station(int channels)
    {
        static int n = 0;
        Database db = Database::create(testsupport::tempPath(QStringLiteral("info%1.mdb").arg(++n)));
        store::createStationSchema(db, channels);
        return db;
    }
    void load(Database& db) { store::loadStationInfo(db, panel, info, settings); }
    void save(Database& db) { store::saveStationInfo(db, panel, info, settings); }

    StationPanelTexts panel;
    StationInfoData info;
    ChannelSettingsData settings;
};

// Reads one value of the given row, counted from 1, so row 2 takes one moveNext. The row must
// exist. The column goes into the SQL as text because a name cannot be bound as a parameter.
QVariant cell(Database& db, const QString& column, int row)
{
    ResultSet rs(db, QStringLiteral("SELECT %1 FROM Information ORDER BY rowid").arg(column));
    for (int i = 1; i < row; ++i)
        rs.moveNext();
    return rs.value(0);
}

int rowCount(Database& db) { return ResultSet(db, QStringLiteral("SELECT * FROM Information")).rowCount(); }

} // namespace

TEST_F(InformationStoreTest, SavedSettingsLoadBackIntoFreshMemory)
{
    Database db = station(2);
    // Loading first fills memory with the template's values, so the save writes sensible data for
    // the settings this test leaves alone. The last check relies on that: channel 1 still has 2
    // digits.
    load(db);
    panel = {"Creek", "Gauge at the bridge", "ignored", "17", "1/2/2002", "3/4/2002"};
    info.ImportType = 3;
    info.ImportDtWidth = 20;
    info.ImportDir = "/data/loggers";
    info.OutputChannel = 2;
    info.TimeIncrement = 0.5;
    settings.UseRating[2] = 1;
    settings.DigitsOut[2] = 4;
    settings.GraphMax[2] = 12.5;
    settings.OutputSeries[2] = 10110;
    settings.OutputFactor[2] = 0.0864;
    settings.OutputFactorString[2] = "ML";
    settings.RecSta[1] = "Upper";
    settings.ConvDesc[2] = "Discharge";
    save(db);

    // Memory is wiped between saving and loading; otherwise a load that did nothing would pass.
    StationPanelTexts panelSaved = panel;
    panel = {};
    info = {};
    settings = {};
    load(db);
    EXPECT_EQ(panel.Name, panelSaved.Name);
    EXPECT_EQ(panel.Notes, panelSaved.Notes);
    EXPECT_EQ(panel.Channels, "2") << "the channel count comes from the table, not the label";
    EXPECT_EQ(panel.NOR, "17");
    EXPECT_EQ(panel.BDate, "1/2/2002");
    EXPECT_EQ(panel.EDate, "3/4/2002");
    EXPECT_EQ(info.NumChannels, 2);
    EXPECT_EQ(info.ImportType, 3);
    EXPECT_EQ(info.ImportDtWidth, 20);
    EXPECT_EQ(info.ImportDir, "/data/loggers");
    EXPECT_EQ(info.OutputChannel, 2);
    EXPECT_DOUBLE_EQ(info.TimeIncrement, 0.5);
    EXPECT_EQ(settings.UseRating[2], 1);
    EXPECT_EQ(settings.DigitsOut[2], 4);
    EXPECT_DOUBLE_EQ(settings.GraphMax[2], 12.5);
    EXPECT_EQ(settings.OutputSeries[2], 10110);
    EXPECT_DOUBLE_EQ(settings.OutputFactor[2], 0.0864);
    EXPECT_EQ(settings.OutputFactorString[2], "ML");
    EXPECT_EQ(settings.RecSta[1], "Upper");
    EXPECT_EQ(settings.ConvDesc[2], "Discharge");
    EXPECT_EQ(settings.DigitsOut[1], 2) << "channel 1 keeps the template's value";
}

TEST_F(InformationStoreTest, EmptyTextsAreStoredAsNullAndLoadBackEmpty)
{
    Database db = station(1);
    load(db);
    panel.Name.clear();
    panel.Notes.clear();
    settings.OutputFactorString[1].clear();
    settings.RecLabel[1].clear();
    save(db);
    // The last three columns are not set by this test and have to be Null as well.
    for (const char* column : {"Name", "notes", "outputfactorstring", "reclabel", "recdesc", "recsta", "convdesc"})
        EXPECT_TRUE(cell(db, column, 1).isNull()) << column;

    // With these leftovers in memory, a load that skipped Null texts would be noticed. A Null text
    // has to overwrite, unlike a Null number.
    panel.Name = "stale";
    panel.Notes = "stale";
    settings.OutputFactorString[1] = "stale";
    settings.ConvLabel[1] = "stale";
    load(db);
    EXPECT_EQ(panel.Name, "");
    EXPECT_EQ(panel.Notes, "");
    EXPECT_EQ(settings.OutputFactorString[1], "");
    EXPECT_EQ(settings.ConvLabel[1], "");
}

TEST_F(InformationStoreTest, ChannelsWithoutARowKeepTheirSettingsAndGetNoRow)
{
    Database db = station(3);
    // Two rows now serve three channels. The channel count is a stored value and not the number of
    // rows, so it stays 3.
    db.exec("DELETE FROM Information WHERE rowid = (SELECT max(rowid) FROM Information)");
    db.exec("UPDATE Information SET digitsout = 5, recdesc = 'Stage'");
    // Channel 3 has lost its row, so these two values must come through the load unchanged.
    settings.DigitsOut[3] = 7;
    settings.RecDesc[3] = "kept";
    load(db);
    EXPECT_EQ(info.NumChannels, 3);
    EXPECT_EQ(settings.DigitsOut[1], 5);
    EXPECT_EQ(settings.DigitsOut[2], 5);
    EXPECT_EQ(settings.RecDesc[2], "Stage");
    EXPECT_EQ(settings.DigitsOut[3], 7);
    EXPECT_EQ(settings.RecDesc[3], "kept");

    settings.DigitsOut[2] = 1;
    save(db);
    // Saving updates the rows that are there and adds none for channel 3.
    EXPECT_EQ(rowCount(db), 2);
    EXPECT_EQ(cell(db, "digitsout", 2).toInt(), 1);
}

TEST_F(InformationStoreTest, ValuesThatDoNotConvertKeepWhatMemoryHeld)
{
    Database db = station(2);
    db.exec("UPDATE Information SET graphmax = NULL WHERE rowid = (SELECT max(rowid) FROM Information)");
    // Three kinds of odd content in a numeric column: 40000 is above 32767, the highest signed
    // 16-bit value, 'abc' is no number, and '2.5' is text that does convert.
    db.exec("UPDATE Information SET importtype = 40000, importdtwidth = 'abc', graphmin = '2.5' "
            "WHERE rowid = (SELECT min(rowid) FROM Information)");
    db.exec("ALTER TABLE Information DROP COLUMN secondary");
    db.exec("ALTER TABLE Information DROP COLUMN reclabel");
    // Values unlike those in the table, so each check below can tell a kept value from a loaded
    // one.
    settings.GraphMax[2] = 99;
    settings.Secondary[1] = 4;
    settings.RecLabel[1] = "old";
    settings.RecLabel[2] = "old";
    info.ImportType = 2;
    info.ImportDtWidth = 11;
    load(db);
    EXPECT_DOUBLE_EQ(settings.GraphMax[2], 99) << "Null";
    EXPECT_DOUBLE_EQ(settings.GraphMax[1], 10);
    EXPECT_EQ(info.ImportType, 2) << "beyond 16 bits";
    EXPECT_EQ(info.ImportDtWidth, 11) << "not a number";
    EXPECT_DOUBLE_EQ(settings.GraphMin[1], 2.5) << "a number stored as text converts";
    EXPECT_EQ(settings.Secondary[1], 4) << "missing numeric column";
    EXPECT_EQ(settings.RecLabel[1], "") << "missing text column";
    EXPECT_EQ(settings.RecLabel[2], "");

    settings.DigitsOut[1] = 3;
    save(db);
    EXPECT_EQ(cell(db, "digitsout", 1).toInt(), 3) << "a missing column does not stop the saving";
}

TEST_F(InformationStoreTest, TableWithoutRowsEmptiesTextsAndKeepsNumbers)
{
    Database db = station(2);
    // With no first row, the station's texts and those of channel 1 come back empty, while channel
    // 2 keeps its texts and all numbers stay.
    db.exec("DELETE FROM Information");
    panel.Name = "old";
    info.ImportDir = "old";
    info.NumChannels = 2;
    info.OutputChannel = 2;
    settings.RecSta[1] = "old";
    settings.RecSta[2] = "old";
    settings.GraphMax[1] = 5;
    load(db);
    EXPECT_EQ(panel.Name, "");
    EXPECT_EQ(info.ImportDir, "");
    EXPECT_EQ(settings.RecSta[1], "");
    EXPECT_EQ(settings.RecSta[2], "old");
    EXPECT_EQ(info.NumChannels, 2);
    EXPECT_EQ(info.OutputChannel, 2);
    EXPECT_DOUBLE_EQ(settings.GraphMax[1], 5);
    // There is no row to update, and saving must not create one.
    save(db);
    EXPECT_EQ(rowCount(db), 0);
}

TEST_F(InformationStoreTest, OlderDatabaseGainsItsThreeColumnsOnceOnFirstLoad)
{
    Database db = station(1);
    for (const char* column : {"recdesc", "convdesc", "recsta"})
        db.exec(QStringLiteral("ALTER TABLE Information DROP COLUMN %1").arg(column));
    // New columns go to the end of a table, so the names from this position on are exactly those
    // the load added, in the order it added them.
    const int before = store::columnNames(db, store::informationTable).size();
    settings.RecDesc[1] = "old";
    load(db);
    const QStringList after = store::columnNames(db, store::informationTable);
    EXPECT_EQ(after.size(), before + 3);
    EXPECT_EQ(after.mid(before), QStringList({"RecDesc", "ConvDesc", "RecSta"}));
    // A column just added holds Null, so the text in memory is replaced by an empty one.
    EXPECT_EQ(settings.RecDesc[1], "");

    settings.RecSta[1] = "Lower";
    save(db);
    load(db);
    // The second load finds the columns in place; adding them again would fail or change the list.
    EXPECT_EQ(store::columnNames(db, store::informationTable), after);
    EXPECT_EQ(settings.RecSta[1], "Lower");
}

TEST_F(InformationStoreTest, SavingTellsOfALockedFileButNotOfAMissingColumn)
{
    Database db = station(1);
    load(db);
    panel.Name = QStringLiteral("Creek");
    db.exec("ALTER TABLE Information DROP COLUMN secondary");
    // An empty return value means success. The missing column is passed over, and the other
    // settings are still written.
    EXPECT_EQ(store::saveStationInfo(db, panel, info, settings), QString());
    EXPECT_EQ(cell(db, "Name", 1).toString(), "Creek");

    Database other = Database::open(db.path());
    other.exec("BEGIN EXCLUSIVE");
    panel.Name = QStringLiteral("Renamed");
    EXPECT_FALSE(store::saveStationInfo(db, panel, info, settings).isEmpty());
    // The lock has to go before the next check, since it shuts out readers too. The name is still
    // "Creek", so the failed save left nothing behind.
    other.exec("ROLLBACK");
    EXPECT_EQ(cell(db, "Name", 1).toString(), "Creek");
}

TEST_F(InformationStoreTest, StoredValuesNoWindowCouldUseAreBroughtIntoRange)
{
    // The channel count is brought into 1 to 99, the output channel into 1 to that count, and the
    // digits into 0 to 15. With 3 channels, output channel 7 becomes 3; with 150 channels, the
    // count and output channel 120 both become 99. The 32767 still fits 16 bits, so it is limited
    // and not ignored.
    const struct Case {
        int channels, outputChannel, digits;
        int wantChannels, wantOutput, wantDigits;
        const char* panel;
        const char* name;
    } cases[] = {
        {150, 120, 32767, 99, 99, 15, "99", "above"},
        {32767, 3, 16, 99, 3, 15, "99", "highest16Bit"},
        {-5, -2, -5, 1, 1, 0, "1", "negative"},
        {0, 0, 0, 1, 1, 0, "1", "zero"},
        {3, 7, 15, 3, 3, 15, "3", "outputBeyondTheCount"},
        {3, 2, 4, 3, 2, 4, "3", "inRange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database db = station(3);
        // The table has three rows whatever count is written here, so the result must follow from
        // the stored number and not from the rows.
        store::Statement set(db, "UPDATE Information SET channels = ?, outputchannel = ? "
                                 "WHERE rowid = (SELECT min(rowid) FROM Information)");
        set.bind(1, std::int64_t(c.channels));
        set.bind(2, std::int64_t(c.outputChannel));
        set.exec();
        store::Statement digits(db, "UPDATE Information SET digitsout = ?");
        digits.bind(1, std::int64_t(c.digits));
        digits.exec();
        // Reset so that nothing from the case before can stand in for a value the load failed to
        // set.
        info = {};
        load(db);
        EXPECT_EQ(info.NumChannels, c.wantChannels);
        EXPECT_EQ(info.OutputChannel, c.wantOutput);
        EXPECT_EQ(settings.DigitsOut[1], c.wantDigits);
        EXPECT_EQ(panel.Channels, QString::fromLatin1(c.panel));
    }
}
