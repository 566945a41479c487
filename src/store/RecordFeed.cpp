/*
 * Lets SQL read the caller's arrays as a table by means of an SQLite virtual table module. The
 * constructor registers the module with the feed as its client data; connect hands that pointer to
 * the table and open hands it to each cursor, from where the callbacks reach the arrays. A scan
 * runs through filter, then eof, column and next for each row. No values are copied beforehand, so
 * the arrays and the feed itself must stay in place while a statement reads them.
 */
#include "RecordFeed.h"

#include "Check.h"
#include "Database.h"
#include "SqlNames.h"
#include "StationSchema.h"
#include "Statement.h"

#include <sqlite3.h>

#include <cmath>

namespace store {

namespace {

// SQLite sees only the address of base, and the callbacks cast it back to the whole struct. That
// works because base is the first member, so it has to stay first; the same goes for FeedCursor.
struct FeedTable {
    sqlite3_vtab base{};
    const RecordFeed* feed = nullptr;
};

struct FeedCursor {
    sqlite3_vtab_cursor base{};
    const RecordFeed* feed = nullptr;
    std::size_t row = 0;
};

FeedCursor& cursorOf(sqlite3_vtab_cursor* cursor) { return *reinterpret_cast<FeedCursor*>(cursor); }

int connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** table, char**)
{
    const auto* feed = static_cast<const RecordFeed*>(aux);
    QString sql = QStringLiteral("CREATE TABLE x (DateTime REAL");
    // The order declared here is what column() relies on: index 0 is DateTime and index k is
    // channel k.
    for (int k = 1; k <= feed->channels(); ++k)
        sql += QStringLiteral(", ") + quoteIdentifier(channelColumn(k)) + QStringLiteral(" REAL");
    sql += u')';
    if (const int rc = sqlite3_declare_vtab(db, sql.toUtf8().constData()); rc != SQLITE_OK)
        return rc;
    // Only statements of the program read it, never a view or trigger stored in a file.
    sqlite3_vtab_config(db, SQLITE_VTAB_DIRECTONLY);
    auto* t = new (std::nothrow) FeedTable;
    if (!t)
        return SQLITE_NOMEM;
    t->feed = feed;
    *table = &t->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* table)
{
    delete reinterpret_cast<FeedTable*>(table);
    return SQLITE_OK;
}

int bestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    // No constraint is taken over, so every scan runs through all rows and SQLite tests any WHERE
    // condition itself.
    info->estimatedCost = 1e6;
    return SQLITE_OK;
}

int open(sqlite3_vtab* table, sqlite3_vtab_cursor** cursor)
{
    auto* c = new (std::nothrow) FeedCursor;
    if (!c)
        return SQLITE_NOMEM;
    c->feed = reinterpret_cast<FeedTable*>(table)->feed;
    *cursor = &c->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor)
{
    delete &cursorOf(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**)
{
    // SQLite may start a scan again on the same cursor, for instance inside a join, so the
    // position is reset here and not only in open.
    cursorOf(cursor).row = 0;
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* cursor)
{
    ++cursorOf(cursor).row;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* cursor) { return cursorOf(cursor).row >= cursorOf(cursor).feed->rows(); }

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int i)
{
    const FeedCursor& c = cursorOf(cursor);
    if (i == 0) {
        sqlite3_result_double(context, c.feed->dateTimes()[c.row]);
        return SQLITE_OK;
    }
    // Values lie row after row. With 3 channels, column 2 of row 4 is element 4 * 3 + 1 = 13.
    const float value =
        c.feed->values()[c.row * static_cast<std::size_t>(c.feed->channels()) + static_cast<std::size_t>(i - 1)];
    if (std::isnan(value))
        sqlite3_result_null(context);
    else
        sqlite3_result_double(context, static_cast<double>(value));
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cursor, sqlite_int64* id)
{
    *id = static_cast<sqlite_int64>(cursorOf(cursor).row);
    return SQLITE_OK;
}

// An eponymous-only table (no xCreate): it exists on the connection as long as the module is
// registered, and no CREATE VIRTUAL TABLE can put it into a file.
sqlite3_module makeModule()
{
    sqlite3_module m{};
    m.xConnect = connect;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnect;
    m.xDestroy = disconnect;
    m.xOpen = open;
    m.xClose = close;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    return m;
}

// SQLite keeps the pointer to this struct while the module is registered, so it needs static
// storage.
const sqlite3_module feedModule = makeModule();

} // namespace

RecordFeed::RecordFeed(Database& db, int channels) : m_db(db), m_channels(channels)
{
    // A table of the same name in the file would be read in the feed's place.
    Statement same(db, QStringLiteral("SELECT count(*) FROM (SELECT name FROM sqlite_schema UNION ALL "
                                      "SELECT name FROM sqlite_temp_schema) WHERE name = ?1 COLLATE NOCASE"));
    same.bind(1, QString::fromLatin1(feedTable));
    same.step();
    if (same.columnInt(0) != 0)
        throw DbError(SQLITE_ERROR, SQLITE_ERROR, std::string("the station holds a table called ") + feedTable);
    detail::check(db.handle(), sqlite3_create_module_v2(db.handle(), feedTable, &feedModule, this, nullptr));
}

// A null module under the same name removes the registration, and with it SQLite's pointer to this
// object.
RecordFeed::~RecordFeed() { sqlite3_create_module_v2(m_db.handle(), feedTable, nullptr, nullptr, nullptr); }

void RecordFeed::show(const double* dateTimes, const float* values, std::size_t rows)
{
    m_dateTimes = dateTimes;
    m_values = values;
    m_rows = rows;
}

} // namespace store
