/*
 * Checks how a station file gets its tables: written whole as a template, created for a number of
 * channels, widened or narrowed by a channel, or brought up to date by the upgrade functions. The
 * tests keep to one rule throughout: column chanN stands at position N of Records, after DateTime,
 * and Information has one row per channel. Upgrades add only what is missing, so they can be run
 * on a file again.
 */
#include "Database.h"
#include "DbError.h"
#include "ResultSet.h"
#include "SchemaUpkeep.h"
#include "SqlNames.h"
#include "StationSchema.h"
#include "StationTemplate.h"
#include "Statement.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <stdexcept>

using store::Database;
using store::ResultSet;

namespace {

// Lets column names be compared without regard to case.
QStringList lower(QStringList names)
{
    for (QString& n : names)
        n = n.toLower();
    return names;
}

QStringList columns(Database& db, QLatin1StringView table) { return lower(store::columnNames(db, table)); }

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(StationTemplate, HoldsWhatANewStationNeeds)
{
    const QString path = testsupport::tempPath("template.mdb");
    store::writeStationTemplate(path);
    // No temporary file may stay behind once the template is written.
    EXPECT_FALSE(QFile::exists(path + ".tmp"));
    Database db = Database::open(path);

    EXPECT_EQ(columns(db, store::recordsTable), QStringList({"datetime", "chan1"}));
    EXPECT_EQ(columns(db, store::calibrationTable),
              QStringList({"datetime", "chan", "read1", "actual1", "read2", "discharge1", "notes"}));
    EXPECT_EQ(columns(db, store::conversionEqTable),
              QStringList({"datetime", "chan", "a", "r", "c", "notes", "ratingtable"}));
    // Sorted because only the set of columns matters here; for the three tables above the order is
    // checked too.
    QStringList conversionT = columns(db, store::conversionTTable);
    conversionT.sort();
    EXPECT_EQ(conversionT, QStringList({"chan", "datetime", "depth", "flow"}));
    const QStringList information = columns(db, store::informationTable);
    for (const char* c : {"name", "notes", "channels", "noofrec", "begdate", "enddate", "importdir", "importtype",
                          "importdtwidth", "outputchannel", "timeincrement", "conversion", "calibration",
                          "secondary", "digitsout", "importwidth", "graphmax", "graphmin", "outputseries",
                          "outputfactor", "outputfactorstring", "reclabel", "recdesc", "recsta", "convlabel",
                          "convdesc"})
        EXPECT_TRUE(information.contains(c)) << c;

    // Information is left out, as it alone has rows in a new station.
    for (QLatin1StringView table : {store::recordsTable, store::calibrationTable, store::conversionEqTable,
                                    store::conversionTTable})
        EXPECT_EQ(ResultSet(db, "SELECT * FROM " + QString(table)).rowCount(), 0) << table.data();

    // The result set starts on its first row, which holds the values for the whole station.
    ResultSet info(db, "SELECT * FROM Information ORDER BY rowid");
    ASSERT_GE(info.rowCount(), 1);
    const int channels = info.value("channels").toInt();
    // Three counts must agree: the channels field, the rows of Information and the channel columns
    // of Records.
    EXPECT_EQ(channels, info.rowCount());
    EXPECT_EQ(store::recordsChannelCount(db), channels);
    EXPECT_GE(info.value("outputchannel").toInt(), 1);
    EXPECT_LE(info.value("outputchannel").toInt(), channels);
    EXPECT_GE(info.value("importtype").toInt(), 0);
    EXPECT_LE(info.value("importtype").toInt(), 3);
    EXPECT_GT(info.value("timeincrement").toDouble(), 0.0);
    EXPECT_EQ(info.text("noofrec"), "Empty");
    // A 1 followed by exactly four digits of 0 or 1: 10000 passes, 1000 and 20000 do not.
    for (; !info.isEof(); info.moveNext())
        EXPECT_TRUE(QRegularExpression("^1[01]{4}$").match(info.text("outputseries")).hasMatch())
            << info.text("outputseries").toStdString();

    // A key on DateTime: a second row at the same time is refused.
    db.exec("INSERT INTO Records (DateTime) VALUES (37000)");
    EXPECT_THROW(db.exec("INSERT INTO Records (DateTime) VALUES (37000)"), store::DbError);
}

TEST(StationTemplate, UpkeepHasNothingToDoOnIt)
{
    const QString path = testsupport::tempPath("upkeep.mdb");
    store::writeStationTemplate(path);
    QByteArray before;
    {
        Database db = Database::open(path);
        // Taken after opening, so that only the upgrades lie between the two readings.
        before = fileBytes(path);
        store::upgradeInformationTable(db);
        store::upgradeCalibrationTable(db);
        store::upgradeConversionEqTable(db);
        // As many columns as the names looked for in the test above, so none was added.
        EXPECT_EQ(store::columnNames(db, store::informationTable).size(), 26);
        EXPECT_EQ(store::columnNames(db, store::conversionEqTable).size(), 7);
    }
    // Compared once the connection is closed, when anything it wrote has reached the file.
    EXPECT_EQ(fileBytes(path), before);
}

TEST(SchemaUpkeep, AddsMissingColumnsOnceAndKeepsOtherErrors)
{
    Database db = Database::create(testsupport::tempPath("older.mdb"));
    // Tables with columns lacking: RecDesc, ConvDesc and RecSta in Information, RatingTable in
    // ConversionEq. The reclabel column is there already and must not be added twice.
    db.exec("CREATE TABLE Information (Name TEXT, channels INTEGER, reclabel TEXT);"
            "INSERT INTO Information (Name, channels) VALUES ('Creek', 1);"
            "CREATE TABLE ConversionEq (DateTime REAL, chan INTEGER, A REAL, r REAL, c REAL, notes TEXT)");
    // The second pass finds every column in place and must neither fail nor add one.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        store::upgradeInformationTable(db);
        store::upgradeConversionEqTable(db);
        EXPECT_EQ(store::columnNames(db, store::informationTable),
                  QStringList({"Name", "channels", "reclabel", "RecDesc", "ConvDesc", "RecSta"}));
        // value() gives a default string when there is no seventh column, so a missing one fails
        // the comparison instead of reading out of range.
        EXPECT_EQ(store::columnNames(db, store::conversionEqTable).value(6), "RatingTable");
    }
    ResultSet rs(db, "SELECT * FROM Information");
    // The row from before the upgrade is kept, with NULL in the new columns.
    EXPECT_EQ(rs.text("Name"), "Creek");
    EXPECT_TRUE(rs.isNull("recsta"));

    // A missing table is a real error and must not pass for a column that already exists.
    db.exec("DROP TABLE ConversionEq");
    EXPECT_THROW(store::upgradeConversionEqTable(db), store::DbError);
}

TEST(StationSchema, ChannelColumnsKeepNameAndPositionInStep)
{
    Database db = Database::create(testsupport::tempPath("channels.mdb"));
    store::createStationSchema(db, 2);
    // Without column names the insert needs exactly three columns, which confirms the layout for
    // two channels.
    db.exec("INSERT INTO Records VALUES (37000, 1, 2)");
    store::addChannelColumn(db, 3);
    store::addChannelColumn(db, 4);
    // New columns go to the end, so callers can read channel N at index N.
    EXPECT_EQ(store::columnNames(db, store::recordsTable),
              QStringList({"DateTime", "chan1", "chan2", "chan3", "chan4"}));
    {
        ResultSet rs(db, "SELECT * FROM Records");
        EXPECT_EQ(rs.value(2).toDouble(), 2.0);
        EXPECT_TRUE(rs.isNull(3));
        EXPECT_TRUE(rs.isNull(4));
    }
    // Dropped from the last one down, so the numbers stay without gaps after each step.
    store::dropChannelColumn(db, 4);
    store::dropChannelColumn(db, 3);
    EXPECT_EQ(store::recordsChannelCount(db), 2);
    ResultSet rs(db, "SELECT * FROM Records");
    EXPECT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.value(1).toDouble(), 1.0);
    EXPECT_EQ(rs.value(2).toDouble(), 2.0);

    // chan2 exists already, and chan7 below does not exist.
    EXPECT_THROW(store::addChannelColumn(db, 2), store::DbError);
    EXPECT_THROW(store::dropChannelColumn(db, 7), store::DbError);
}

TEST(StationSchema, WritesOneInformationRowPerChannelAndRefusesBadCounts)
{
    Database db = Database::create(testsupport::tempPath("ninety-nine.mdb"));
    // Counts from 1 to 99 are accepted. A refused call leaves the database fit for the valid call
    // that follows.
    EXPECT_THROW(store::createStationSchema(db, 0), std::out_of_range);
    EXPECT_THROW(store::createStationSchema(db, 100), std::out_of_range);
    store::createStationSchema(db, store::maxChannels);
    EXPECT_EQ(store::recordsChannelCount(db), 99);
    EXPECT_EQ(store::columnNames(db, store::recordsTable).last(), "chan99");
    ResultSet rs(db, "SELECT channels, importwidth, outputchannel FROM Information ORDER BY rowid");
    ASSERT_EQ(rs.rowCount(), 99);
    EXPECT_EQ(rs.value("channels").toInt(), 99);
    rs.moveLast();
    // Filled in on the last row too, unlike the channels field.
    EXPECT_EQ(rs.value("importwidth").toInt(), 9);
    EXPECT_TRUE(rs.isNull("channels")); // station-wide columns live in row 1 only
}

TEST(SqlNames, QuotesIdentifiersAndNamesChannels)
{
    EXPECT_EQ(store::channelColumn(7), "chan7");
    EXPECT_EQ(store::quoteIdentifier("Records"), "\"Records\"");
    // A quote inside the name is doubled, so it cannot end the identifier early.
    EXPECT_EQ(store::quoteIdentifier("a\"b"), "\"a\"\"b\"");
}
