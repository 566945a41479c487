#include "Compaction.h"
#include "Database.h"
#include "DbError.h"
#include "ResultSet.h"
#include "StationTemplate.h"
#include "Statement.h"
#include "TestEnvironment.h"
#include "Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using store::Database;

namespace {

QString stationWithDeletedRows(const QString& name)
{
    const QString path = testsupport::tempPath(name);
    store::writeStationTemplate(path);
    Database db = Database::open(path);
    store::Transaction t(db);
    store::Statement q(db, "INSERT INTO Records VALUES (?, ?)");
    for (int i = 0; i < 5000; ++i) {
        q.bindDateTime(1, 37000 + i / 96.0);
        q.bindSingle(2, i * 0.5);
        q.exec();
    }
    db.exec("DELETE FROM Records WHERE DateTime >= 37010");
    t.commit();
    return path;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Compaction, KeepsTheDataShrinksTheFileAndRemovesTheCopy)
{
    const QString path = stationWithDeletedRows("compact.mdb");
    // A copy left by an earlier, interrupted attempt.
    testsupport::writeTempFile("compact.mdbzpw", "stale");
    const qint64 before = QFileInfo(path).size();

    store::compactDatabase(path);

    EXPECT_FALSE(QFile::exists(path + "zpw"));
    EXPECT_LT(QFileInfo(path).size(), before);
    Database db = Database::open(path);
    store::ResultSet rs(db, "SELECT DateTime, chan1 FROM Records ORDER BY DateTime");
    ASSERT_EQ(rs.rowCount(), 960);
    rs.moveLast();
    EXPECT_EQ(rs.value(1).toDouble(), 959 * 0.5);
    EXPECT_EQ(store::ResultSet(db, "SELECT channels FROM Information").value(0).toInt(), 1);
}

TEST(Compaction, FailureLeavesTheOriginalUntouched)
{
    const QString path = testsupport::writeTempFile("notadb.mdb", "not a database at all");
    try {
        store::compactDatabase(path);
        FAIL() << "compacted";
    } catch (const store::DbError& e) {
        EXPECT_TRUE(e.isCannotOpen());
    }
    EXPECT_EQ(fileBytes(path), QByteArray("not a database at all"));
    EXPECT_FALSE(QFile::exists(path + "zpw"));

    EXPECT_THROW(store::compactDatabase(testsupport::tempPath("missing.mdb")), store::DbError);
    EXPECT_FALSE(QFile::exists(testsupport::tempPath("missing.mdbzpw")));
}
