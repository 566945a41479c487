#pragma once

namespace store {

class Database;

// Bring databases made by older templates up to date. Each may run any number of times: a
// column that is already there is skipped; every other failure throws DbError.

/// Adds the RecDesc, ConvDesc and RecSta text columns to Information, each on its own.
void upgradeInformationTable(Database& db);

/// Older databases had a narrow Calibration notes column; SQLite text has no width, so there is
/// nothing to change. Kept so that the journal window's upkeep step has its call.
void upgradeCalibrationTable(Database& db);

/// Adds ConversionEq.RatingTable (the notes widening needs nothing in SQLite).
void upgradeConversionEqTable(Database& db);

} // namespace store
