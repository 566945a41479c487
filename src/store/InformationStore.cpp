/*
 * Moves a station's settings between the Information table and the program's structures, one
 * column at a time, so that one bad field doesn't stop the rest. Row k holds the settings of
 * channel k, and the first row holds the station-wide values as well; loading walks the rows in
 * rowid order, and saving finds the same rows through their rowids. Both first try to add missing
 * columns and go on if that fails. Loading answers a bad field with an empty text or the value
 * already held, while saving returns the text of the first failure worth reporting.
 */
#include "InformationStore.h"

#include "DateReading.h"
#include "Database.h"
#include "DbError.h"
#include "FieldUpdate.h"
#include "NumberReading.h"
#include "NumberWriting.h"
#include "ResultSet.h"
#include "SchemaUpkeep.h"
#include "StationSchema.h"
#include "Statement.h"
#include "Transaction.h"

#include <sqlite3.h>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace store {

namespace {

// A missing column and a missing row both throw out_of_range from the result set: one rule for both.
QVariant field(const ResultSet& rs, const char* column)
{
    try {
        return rs.value(QLatin1String(column));
    } catch (const std::out_of_range&) {
        // The invalid variant serves as "no value" further on: toString makes an empty text of it,
        // and number() returns nullopt.
        return {};
    }
}

QString textField(const ResultSet& rs, const char* column) { return field(rs, column).toString(); }

std::optional<double> number(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    // SQLite gives a type to each value rather than to the column, so a number can arrive as
    // integer, real or text. Other types, such as a blob, count as no number.
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return static_cast<double>(v.toLongLong());
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QString:
        return text::toNumber(v.toString());
    default:
        return std::nullopt;
    }
}

// Writes to target only when the value is there, is a number and passes toInt16; otherwise the
// caller's earlier value stays.
void readInt16(const ResultSet& rs, const char* column, std::int16_t& target)
{
    if (const auto d = number(field(rs, column)))
        if (const auto i = text::toInt16(*d))
            target = *i;
}

void readDouble(const ResultSet& rs, const char* column, double& target)
{
    if (const auto d = number(field(rs, column)))
        target = *d;
}

void readDateTime(const ResultSet& rs, const char* column, double& target)
{
    const QVariant v = field(rs, column);
    // The number is tried first, so a text that reads as a number is taken as a day number, and
    // only other texts are read as dates.
    if (const auto d = number(v))
        target = *d;
    else if (v.typeId() == QMetaType::QString)
        if (const auto date = text::toDate(v.toString()))
            target = *date;
}

// Writes the fields of one Information row, each on its own: a field that fails is passed over.
// A field that fails for want of its column (an older station) is passed over quietly; any other
// failure (a locked or read-only file, a full disk) is kept to be reported once.
void keepFailure(QString& failure, const DbError& error)
{
    // SQLite reports an unknown column with the general code SQLITE_ERROR, which is why that code
    // stays quiet. The isEmpty test keeps the first reason: a busy file followed by a full disk is
    // reported as busy.
    if (failure.isEmpty() && error.code() != SQLITE_ERROR)
        failure = QString::fromUtf8(error.what());
}

// Keeps references to the connection and to the failure text, so both must outlive it. The writers
// of one save share the same text, which makes the first failure across all rows the one that is
// reported.
class RowWriter {
public:
    RowWriter(Database& db, std::int64_t rowid, QString& failure) : m_db(db), m_rowid(rowid), m_failure(failure) {}

    void text(const char* column, const QString& value) { set(column, value); }
    void int16(const char* column, std::int16_t value) { set(column, QVariant(static_cast<qint64>(value))); }
    void real(const char* column, double value) { set(column, QVariant(value)); }

private:
    void set(const char* column, const QVariant& value)
    {
        try {
            updateField(m_db, informationTable, QLatin1String(column), m_rowid, value);
        } catch (const DbError& e) {
            keepFailure(m_failure, e);
        } catch (const std::out_of_range&) {
        }
    }

    Database& m_db;
    std::int64_t m_rowid;
    QString& m_failure;
};

} // namespace

void upgradeInformationTableQuietly(Database& db)
{
    try {
        upgradeInformationTable(db);
    } catch (const DbError&) {
        // A table that can't be altered (read-only file, no Information) fails in the reading later.
    }
}

void loadStationInfo(Database& db, StationPanelTexts& panel, StationInfoData& info, ChannelSettingsData& channels)
{
    upgradeInformationTableQuietly(db);
    // The optional lets the query throw inside the try block while the result set lives on after
    // it.
    std::optional<ResultSet> found;
    try {
        found.emplace(db, QStringLiteral("SELECT * FROM Information ORDER BY rowid"));
    } catch (const DbError&) {
    }
    // Without the table every field reads as missing: an empty result stands in for it.
    ResultSet& rs = found ? *found : found.emplace(db, QStringLiteral("SELECT 1 WHERE 0"));

    panel.Name = textField(rs, "Name");
    panel.Notes = textField(rs, "notes");
    panel.Channels = textField(rs, "channels");
    panel.NOR = textField(rs, "noofrec");
    panel.BDate = textField(rs, "begdate");
    panel.EDate = textField(rs, "EndDate");
    info.ImportDir = textField(rs, "importdir");
    readInt16(rs, "importtype", info.ImportType);
    readInt16(rs, "importdtwidth", info.ImportDtWidth);
    readInt16(rs, "outputchannel", info.OutputChannel);
    readDateTime(rs, "timeincrement", info.TimeIncrement);
    // The column is read a second time, now as a number; the panel got its text above. If it
    // doesn't convert, the count held before goes through the clamp instead.
    readInt16(rs, "channels", info.NumChannels);
    // Every window loops over the channels and indexes its per-channel arrays by them and by the output
    // channel, so a count or channel from a damaged or foreign file must not reach them as it stands.
    const std::int16_t storedCount = info.NumChannels;
    info.NumChannels = std::clamp<std::int16_t>(info.NumChannels, 1, maxChannels);
    // The panel text changes only when the clamp did: a stored 120 is used and shown as 99, a
    // stored 0 as 1.
    if (info.NumChannels != storedCount)
        panel.Channels = QString::number(info.NumChannels);
    // Must follow the clamp of the count, which is the upper bound here and has to be at least 1
    // for std::clamp. With 8 channels, an output channel of 12 becomes 8.
    info.OutputChannel = std::clamp<std::int16_t>(info.OutputChannel, 1, info.NumChannels);

    ChannelSettingsData& c = channels;
    for (int k = 1; k <= info.NumChannels; ++k) {
        readInt16(rs, "Conversion", c.UseRating[k]);
        readInt16(rs, "calibration", c.UseOffsets[k]);
        readInt16(rs, "secondary", c.Secondary[k]);
        readInt16(rs, "digitsout", c.DigitsOut[k]);
        // Outside the readInt16 call on purpose, since a value kept from before has to be in range
        // too.
        c.DigitsOut[k] = std::clamp<std::int16_t>(c.DigitsOut[k], 0, text::maxDecimals);
        readInt16(rs, "importwidth", c.ImportWidth[k]);
        readDouble(rs, "graphmax", c.GraphMax[k]);
        readDouble(rs, "graphmin", c.GraphMin[k]);
        readInt16(rs, "outputseries", c.OutputSeries[k]);
        readDouble(rs, "outputfactor", c.OutputFactor[k]);
        c.OutputFactorString[k] = textField(rs, "outputfactorstring");
        c.RecLabel[k] = textField(rs, "reclabel");
        c.RecDesc[k] = textField(rs, "recdesc");
        c.RecSta[k] = textField(rs, "recsta");
        c.ConvLabel[k] = textField(rs, "convlabel");
        c.ConvDesc[k] = textField(rs, "convdesc");
        // With 8 channels and 5 rows, the move after the fifth row reaches the end, and channels 6
        // to 8 keep what they held.
        rs.moveNext();
        if (rs.isEof())
            break;
    }
}

QString saveStationInfo(Database& db, const StationPanelTexts& panel, const StationInfoData& info,
                        const ChannelSettingsData& channels)
{
    QString failure;
    upgradeInformationTableQuietly(db);
    std::vector<std::int64_t> rows;
    try {
        rows = storedRowIds(db, informationTable);
    } catch (const DbError& e) {
        keepFailure(failure, e);
        return failure;
    }
    if (rows.empty())
        return failure;
    // One transaction: every row would otherwise pay its own synced commit.
    std::optional<Transaction> transaction;
    // If the transaction can't begin, the optional stays empty and the fields are still written,
    // without a common commit.
    try {
        transaction.emplace(db);
    } catch (const DbError& e) {
        keepFailure(failure, e);
    }

    // The first row is written twice, here with the station-wide values and in the loop below with
    // those of channel 1; the two sets of columns don't overlap.
    RowWriter first(db, rows.front(), failure);
    first.text("Name", panel.Name);
    first.text("notes", panel.Notes);
    first.text("noofrec", panel.NOR);
    first.text("begdate", panel.BDate);
    first.text("EndDate", panel.EDate);
    first.text("importdir", info.ImportDir);
    first.int16("importtype", info.ImportType);
    first.int16("importdtwidth", info.ImportDtWidth);
    first.int16("outputchannel", info.OutputChannel);
    first.real("timeincrement", roundToSecond(info.TimeIncrement));
    // Taken from the numeric setting, not from panel.Channels, which is only display text.
    first.int16("channels", info.NumChannels);

    const ChannelSettingsData& c = channels;
    // Three limits hold at once: the channels in use, the rows that exist and the highest index of
    // the arrays. With 8 channels and 5 rows, only channels 1 to 5 are saved.
    const int last = std::min({static_cast<int>(info.NumChannels), static_cast<int>(rows.size()), MaxChannelIndex});
    for (int k = 1; k <= last; ++k) {
        // Channels count from 1 and the rowids from 0, so channel 1 goes to rows[0].
        RowWriter row(db, rows[k - 1], failure);
        row.int16("Conversion", c.UseRating[k]);
        row.int16("calibration", c.UseOffsets[k]);
        row.int16("secondary", c.Secondary[k]);
        row.int16("digitsout", c.DigitsOut[k]);
        row.int16("importwidth", c.ImportWidth[k]);
        row.real("graphmax", c.GraphMax[k]);
        row.real("graphmin", c.GraphMin[k]);
        row.int16("outputseries", c.OutputSeries[k]);
        row.real("outputfactor", c.OutputFactor[k]);
        row.text("outputfactorstring", c.OutputFactorString[k]);
        row.text("reclabel", c.RecLabel[k]);
        row.text("recdesc", c.RecDesc[k]);
        row.text("recsta", c.RecSta[k]);
        row.text("convlabel", c.ConvLabel[k]);
        row.text("convdesc", c.ConvDesc[k]);
    }

    if (transaction) {
        // Commits even when a failure has been noted, so the fields that did go through are kept.
        try {
            transaction->commit();
        } catch (const DbError& e) {
            keepFailure(failure, e);
        }
    }
    return failure;
}

} // namespace store
