/*
 * Creates the tables of a station, fills in their first Information rows, and later adds or drops
 * channel columns and appends records. Channel k is tied together by position and name: the k-th
 * Information row and the column named by channelColumn(k). Adding or dropping a column here
 * changes Records alone, so the caller has to keep the Information rows and the channel count in
 * step.
 */
#include "StationSchema.h"

#include "Database.h"
#include "SqlNames.h"
#include "Statement.h"
#include "Transaction.h"

#include <stdexcept>

namespace store {

namespace {

const char* const informationColumns = "Name TEXT, notes TEXT, channels INTEGER, noofrec TEXT, begdate TEXT, "
                                       "EndDate TEXT, importdir TEXT, importtype INTEGER, importdtwidth INTEGER, "
                                       "outputchannel INTEGER, timeincrement REAL, Conversion INTEGER, "
                                       "calibration INTEGER, secondary INTEGER, digitsout INTEGER, "
                                       "importwidth INTEGER, graphmax REAL, graphmin REAL, outputseries INTEGER, "
                                       "outputfactor REAL, outputfactorstring TEXT, reclabel TEXT, recdesc TEXT, "
                                       "recsta TEXT, convlabel TEXT, convdesc TEXT";

void createTables(Database& db, int channels)
{
    QString records = QStringLiteral("DateTime REAL NOT NULL PRIMARY KEY");
    // For 2 channels this adds: , "chan1" REAL, "chan2" REAL.
    for (int k = 1; k <= channels; ++k)
        records += QStringLiteral(", ") + quoteIdentifier(channelColumn(k)) + QStringLiteral(" REAL");
    const QString sql = QStringLiteral(
        "CREATE TABLE Information (%1);"
        "CREATE TABLE Records (%2) WITHOUT ROWID;"
        "CREATE TABLE Calibration (DateTime REAL, chan INTEGER, read1 REAL, actual1 REAL, read2 INTEGER, "
        "discharge1 REAL, notes TEXT);"
        "CREATE TABLE ConversionEq (DateTime REAL, chan INTEGER, A REAL, r REAL, c REAL, notes TEXT, "
        "RatingTable REAL);"
        "CREATE TABLE ConversionT (chan INTEGER, DateTime REAL, depth REAL, flow REAL);");
    db.exec(sql.arg(QString::fromLatin1(informationColumns), records));
}

void writeInformationRows(Database& db, int channels)
{
    // The rows have to exist first, because the UPDATE below changes the one with the lowest rowid
    // and would otherwise match none.
    appendChannelRows(db, channels);

    Statement station(db, QStringLiteral(
        "UPDATE Information SET channels = ?, noofrec = ?, importtype = 0, importdtwidth = 14, "
        "outputchannel = 1, timeincrement = ? WHERE rowid = (SELECT min(rowid) FROM Information)"));
    station.bind(1, channels);
    station.bindText(2, QStringLiteral("Empty"));
    // One hour is a whole 3600 seconds, so rounding to the second keeps the value.
    station.bindDateTime(3, 1.0 / 24.0);
    station.exec();
}

} // namespace

void createStationSchema(Database& db, int channels)
{
    if (channels < 1 || channels > maxChannels)
        throw std::out_of_range("channel count " + std::to_string(channels) + " out of range");
    // The commit comes last, so an exception from either step leaves before it.
    Transaction t(db);
    createTables(db, channels);
    writeInformationRows(db, channels);
    t.commit();
}

void appendChannelRows(Database& db, int count)
{
    Statement channel(db, QStringLiteral(
        "INSERT INTO Information (Conversion, calibration, secondary, digitsout, importwidth, graphmax, "
        "graphmin, outputseries, outputfactor) VALUES (0, 0, 0, 2, 9, 10.0, 0.0, 11000, 1.0)"));
    // One prepared statement serves all rows, as exec() resets it after each run. New rows get
    // higher rowids than those present, which keeps row order equal to channel order.
    for (int k = 1; k <= count; ++k)
        channel.exec();
}

void addChannelColumn(Database& db, int k)
{
    db.exec(QStringLiteral("ALTER TABLE Records ADD COLUMN %1 REAL").arg(quoteIdentifier(channelColumn(k))));
}

void dropChannelColumn(Database& db, int k)
{
    db.exec(QStringLiteral("ALTER TABLE Records DROP COLUMN %1").arg(quoteIdentifier(channelColumn(k))));
}

int recordsChannelCount(Database& db) { return static_cast<int>(columnNames(db, recordsTable).size()) - 1; }

QString insertRecordSql(int channels)
{
    // Without a column list the values go in by table position, so `channels` must equal the
    // columns Records has now. For 2 channels the text is INSERT INTO Records VALUES (?, ?, ?).
    QString sql = QStringLiteral("INSERT INTO Records VALUES (?");
    for (int k = 1; k <= channels; ++k)
        sql += QStringLiteral(", ?");
    return sql + QStringLiteral(")");
}

void appendRecord(Database& db, double when, const std::vector<std::optional<double>>& values)
{
    Statement q(db, insertRecordSql(static_cast<int>(values.size())));
    // Rounding happens before the key is compared, so two times that round to the same second
    // collide as duplicates.
    q.bindDateTime(1, when);
    for (std::size_t k = 0; k < values.size(); ++k) {
        // Parameter 1 is the date-time, so values[0], channel 1, goes to parameter 2.
        if (values[k])
            q.bindSingle(static_cast<int>(k) + 2, *values[k]);
        else
            q.bindNull(static_cast<int>(k) + 2);
    }
    q.exec();
}

} // namespace store
