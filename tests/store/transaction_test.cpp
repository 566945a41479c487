/*
 * Checks that a Transaction takes effect only through commit(): when one is destroyed without it,
 * at the end of a block or through an exception, its changes are undone.
 */
#include "Database.h"
#include "DbError.h"
#include "ResultSet.h"
#include "Statement.h"
#include "TestEnvironment.h"
#include "Transaction.h"

#include <gtest/gtest.h>

using store::Database;
using store::Transaction;

namespace {

int rowCount(Database& db) { return store::ResultSet(db, "SELECT x FROM t").rowCount(); }

// The primary key makes a repeated x fail, which the second test uses to break off a transaction.
Database tableFile(const QString& name)
{
    Database db = Database::create(testsupport::tempPath(name));
    db.exec("CREATE TABLE t (x REAL PRIMARY KEY)");
    return db;
}

} // namespace

TEST(Transaction, RollsBackUnlessCommitted)
{
    Database db = tableFile("tx.mdb");
    {
        Transaction t(db);
        db.exec("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(rowCount(db), 0);
    {
        Transaction t(db);
        db.exec("INSERT INTO t VALUES (2)");
        t.commit();
    }
    EXPECT_EQ(rowCount(db), 1);
}

TEST(Transaction, RollsBackWhenAStatementThrows)
{
    Database db = tableFile("txthrow.mdb");
    db.exec("INSERT INTO t VALUES (1)");
    try {
        // Declared inside the try block, so it is destroyed, and rolled back, before the handler
        // runs.
        Transaction t(db);
        db.exec("INSERT INTO t VALUES (2)");
        db.exec("INSERT INTO t VALUES (1)"); // duplicate
        t.commit();
    } catch (const store::DbError& e) {
        EXPECT_TRUE(e.isDuplicateKey());
    }
    // Only the row from before the transaction is left; the valid insert of 2 went with the failed
    // one.
    EXPECT_EQ(rowCount(db), 1);
    // The connection is out of the transaction: a new one can begin.
    Transaction again(db);
    again.commit();
}
