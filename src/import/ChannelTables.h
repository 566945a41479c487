#pragma once

namespace store {
class Database;
}

namespace setup {

/// Brings Records and Information in line with a channel count, in one transaction: Records gets one
/// column per channel (missing ones added empty, surplus ones dropped with their readings) and Information
/// one row per channel (new rows hold a new channel's initial values, surplus rows are deleted from the
/// end), and the count stored in the first row follows. Throws store::DbError, and then nothing has changed.
void fitChannelTables(store::Database& db, int channels);

} // namespace setup
