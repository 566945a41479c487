#pragma once

namespace store {

class Database;

// Both deletions take their range with both ends included and run in one transaction, so a
// failure (a read-only file, a locked database) leaves every row as it was.

/// Deletes the Records rows from `from` to `to`; returns how many went. Throws DbError.
int deleteRecords(Database& db, double from, double to);

/// Sets channel k's value to Null in the Records rows from `from` to `to`, keeping the rows;
/// returns how many rows were touched. Throws DbError (also for a channel Records lacks).
int blankChannel(Database& db, int k, double from, double to);

} // namespace store
