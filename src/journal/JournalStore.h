#pragma once

#include "JournalRows.h"

#include <vector>

namespace store {
class Database;
}

namespace journal {

/// The channel's journal entries in ascending time; a Null use mark reads as not used, Null notes as
/// empty. Throws DbError.
std::vector<JournalEntry> loadJournal(store::Database& db, int channel);

/// Replaces the channel's journal with `entries` in one transaction, so a failure leaves the stored
/// journal as it was. Throws DbError.
void saveJournal(store::Database& db, int channel, const std::vector<JournalEntry>& entries);

} // namespace journal
