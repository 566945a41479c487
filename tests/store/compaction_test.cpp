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
#include <QStringList>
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

TEST(Compaction, KeepsTheStoredOrderOfInformationRows)
{
    // Row k of Information is channel k; the copy must not reorder rows that were removed and appended.
    const QString path = testsupport::tempPath("order.mdb");
    store::writeStationTemplate(path);
    {
        Database db = Database::open(path);
        store::Statement add(db, "INSERT INTO Information (reclabel) VALUES (?)");
        for (const char* label : {"two", "three", "gone"}) {
            add.bindText(1, label);
            add.exec();
        }
        db.exec("DELETE FROM Information WHERE reclabel = 'gone'");
        add.bindText(1, "four");
        add.exec();
        db.exec("UPDATE Information SET reclabel = 'one' WHERE reclabel IS NULL");
    }

    store::compactDatabase(path);

    Database db = Database::open(path);
    QStringList labels;
    for (store::ResultSet rs(db, "SELECT reclabel FROM Information"); !rs.isEof(); rs.moveNext())
        labels << rs.text(0);
    EXPECT_EQ(labels, QStringList({"one", "two", "three", "four"}));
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
