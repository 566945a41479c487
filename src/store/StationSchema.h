#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace store {

class Database;

// The five tables of a station database. Types: 16-bit settings INTEGER (their range is the
// caller's to check), doubles and date-times (day numbers) REAL, channel values REAL holding
// single-precision values, texts TEXT (Null for an empty text; no widths in SQLite).
//
// Column positions, counted from 0, where callers read "SELECT *" rows by position:
//   Information   by name only; kept in this order: Name, notes, channels, noofrec, begdate,
//                 EndDate, importdir, importtype, importdtwidth, outputchannel, timeincrement
//                 (station-wide, read and written in row 1 only), then per channel Conversion,
//                 calibration, secondary, digitsout, importwidth, graphmax, graphmin, outputseries,
//                 outputfactor, outputfactorstring, reclabel, recdesc, recsta, convlabel, convdesc.
//                 No key: row k (in stored, rowid order) belongs to channel k.
//   Records       DateTime 0 (primary key, not Null), chan1 .. chanN at 1 .. N. Stored WITHOUT
//                 ROWID, so rows sit in time order and there is one b-tree to write, not two.
//   Calibration   DateTime 0, chan 1, read1 2, actual1 3, read2 4, discharge1 5, notes 6.
//   ConversionEq  DateTime 0, chan 1, A 2, r 3, c 4, notes 5, RatingTable 6.
//   ConversionT   by name only: chan, DateTime, depth, flow.
//
// Initial Information values of a new station, the same in every channel row: Conversion,
// calibration and secondary 0; digitsout 2; importwidth 9 (the width Import Setup gives a new
// channel); graphmax 10, graphmin 0; outputseries 11000 (daily mean only); outputfactor 1; all
// per-channel texts empty. Row 1 also holds channels = the row count, noofrec "Empty", empty
// name, notes, dates and import folder, importtype 0 (CSV type 1), importdtwidth 14 (the width
// of "MM/DD/YY HH:MM"), outputchannel 1, timeincrement 1/24 (one hour). The station-wide
// columns of the other rows stay Null.

inline constexpr QLatin1StringView informationTable{"Information"};
inline constexpr QLatin1StringView recordsTable{"Records"};
inline constexpr QLatin1StringView calibrationTable{"Calibration"};
inline constexpr QLatin1StringView conversionEqTable{"ConversionEq"};
inline constexpr QLatin1StringView conversionTTable{"ConversionT"};

/// Highest channel count a station can have.
inline constexpr int maxChannels = 99;

/// Creates the five tables for `channels` channels (1 to 99) and writes the initial Information
/// rows, all in one transaction. Throws DbError (std::out_of_range for a bad count).
void createStationSchema(Database& db, int channels);

/// Appends `count` Information rows holding a new channel's initial values; throws DbError.
void appendChannelRows(Database& db, int count);

/// Adds channel k's column at the end of Records (Null in every existing row); throws DbError.
void addChannelColumn(Database& db, int k);

/// Drops channel k's column from Records with its values; throws DbError.
void dropChannelColumn(Database& db, int k);

/// Number of channel columns Records has now (its columns less DateTime); throws DbError.
int recordsChannelCount(Database& db);

/// The statement that appends one `Records` row of `channels` channels: the date-time, then one value each.
QString insertRecordSql(int channels);

/// Appends one `Records` row: the date-time, then one value per channel (nothing stored as Null);
/// throws DbError, with isDuplicateKey() for a date-time already there.
void appendRecord(Database& db, double when, const std::vector<std::optional<double>>& values);

} // namespace store
