/*
 * Exercises opening, creating and locking SQLite station files, both through Database directly and
 * through Connection, which can be opened, closed and asked for its database. Failures are told
 * apart by asking the thrown DbError whether the file could not be opened, is busy, or got a bad
 * statement. The lock test uses a second connection to the same file to play another program. Each
 * test uses file names of its own under the temporary path, so none depends on what another left
 * behind.
 */
#include "Connection.h"
#include "Database.h"
#include "DbError.h"
#include "StationFile.h"
#include "StationTemplate.h"
#include "TestEnvironment.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <thread>

using store::Database;
using store::DbError;

namespace {

struct CannotOpenCase {
    const char* name;
    QString (*makePath)();
};

// The lambdas capture nothing, so they convert to plain function pointers, and the files are made
// when the test calls them rather than at start-up. EmptyFile is a case of its own because SQLite
// accepts a zero-length file as a valid empty database.
const CannotOpenCase cannotOpenCases[] = {
    {"MissingFile", [] { return testsupport::tempPath("missing.mdb"); }},
    {"TextFile", [] { return testsupport::writeTempFile("text.mdb", "Date,Chan1\n01/02/03 10:00,1.5\n"); }},
    {"EmptyFile", [] { return testsupport::writeTempFile("empty.mdb", ""); }},
    {"Directory",
     [] {
         const QString path = testsupport::tempPath("folder.mdb");
         QDir().mkpath(path);
         return path;
     }},
};

} // namespace

TEST(Database, OpenFailsWithCannotOpenAndCreatesNothing)
{
    for (const CannotOpenCase& c : cannotOpenCases) {
        SCOPED_TRACE(c.name);
        const QString path = c.makePath();
        // Taken before the open: false for MissingFile, true for the other cases. Comparing again
        // afterwards catches an open that creates the file, which is what SQLite does by default.
        const bool existed = QFileInfo::exists(path);
        try {
            Database::open(path);
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isCannotOpen());
            EXPECT_NE(std::string(e.what()).find(path.toStdString()), std::string::npos) << e.what();
        }
        EXPECT_EQ(QFileInfo::exists(path), existed);
    }
}

TEST(Database, CreateRefusesAnExistingFileAndOpenFindsTheNewOne)
{
    const QString path = testsupport::tempPath("new.mdb");
    {
        Database db = Database::create(path);
        db.exec("CREATE TABLE t (x REAL)");
    }
    EXPECT_THROW(Database::create(path), DbError);
    Database db = Database::open(path);
    EXPECT_EQ(db.path(), path);
    db.exec("INSERT INTO t VALUES (1)");
    EXPECT_EQ(db.changes(), 1);
}

TEST(Database, StatementErrorIsNotCannotOpen)
{
    Database db = Database::create(testsupport::tempPath("syntax.mdb"));
    try {
        db.exec("SELEC 1");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_ERROR);
        EXPECT_FALSE(e.isCannotOpen());
        EXPECT_FALSE(e.isDuplicateKey());
        EXPECT_NE(std::string(e.what()).find("syntax error"), std::string::npos) << e.what();
    }
}

TEST(Database, KeepsTheRollbackJournal)
{
    const QString path = testsupport::tempPath("journal.mdb");
    store::writeStationTemplate(path);
    Database db = Database::open(path);
    db.exec("INSERT INTO Records (DateTime) VALUES (1)");
    // Checked while db is still open, since closing the last connection would remove a -wal file
    // and hide the wrong mode. In the rollback mode the -journal file is gone once the insert has
    // committed.
    EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
    EXPECT_FALSE(QFileInfo::exists(path + "-journal"));
}

TEST(Connection, OpensClosesAndRefusesUseWhenClosed)
{
    const QString first = testsupport::tempPath("first.mdb");
    store::writeStationTemplate(first);
    store::Connection conn;
    EXPECT_FALSE(conn.isOpen());
    EXPECT_THROW(conn.db(), std::logic_error);
    // Closing a connection that was never opened has to be harmless, as has the second of the two
    // closes further down.
    conn.close();

    conn.open(first);
    ASSERT_TRUE(conn.isOpen());
    EXPECT_EQ(conn.path(), first);
    conn.db().exec("SELECT 1");

    // A failed open leaves the station that was open as it was.
    EXPECT_THROW(conn.open(testsupport::tempPath("nowhere.mdb")), DbError);
    EXPECT_TRUE(conn.isOpen());
    EXPECT_EQ(conn.path(), first);

    conn.close();
    conn.close();
    EXPECT_FALSE(conn.isOpen());
    EXPECT_TRUE(conn.path().isEmpty());
    EXPECT_THROW(conn.db(), std::logic_error);
}

TEST(Database, WaitsForALockAndTellsALockFromAMissingFile)
{
    using namespace std::chrono_literals;
    const QString path = testsupport::tempPath("held.mdb");
    store::writeStationTemplate(path);
    Database holder = Database::open(path);

    // Another program that lets go within the wait is waited for.
    holder.exec("BEGIN EXCLUSIVE");
    // From here until the join only this thread may use holder. The 300 ms must stay shorter than
    // the time openStationFile is prepared to wait.
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        holder.exec("COMMIT");
    });
    store::Connection waited;
    EXPECT_NO_THROW(store::openStationFile(waited, path));
    // Joining first makes sure the COMMIT is done before holder begins its next transaction.
    release.join();
    EXPECT_TRUE(waited.isOpen());
    waited.close();

    // One that holds on is a station in use, not a missing or damaged file.
    holder.exec("BEGIN EXCLUSIVE");
    store::Connection refused;
    try {
        store::openStationFile(refused, path);
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isBusy()) << e.what();
        EXPECT_FALSE(e.isCannotOpen());
    }
    EXPECT_FALSE(refused.isOpen());
    holder.exec("COMMIT");
}
